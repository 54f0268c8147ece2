// Bulk writes killed at random moments: each leaves the previous table or the new one.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <filesystem>
#include <random>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// posix_spawn needs the environment passed explicitly; handing it environ lets the child inherit
// the test's environment.
extern char** environ;

namespace {

const std::string kCli = bwtest::cliProgram();
// Number of kill rounds in each test.
constexpr int kRounds = 20;

// Returns the first directory entry whose name ends with suffix and is longer than it, or an empty
// string when there is none. Directory order is unspecified, so the result is only determinate
// when exactly one such file exists.
std::string onlyFile(const std::string& folder, const std::string& suffix)
{
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return e.path().string();
    }
    return {};
}

// Starts the command line; killed after delay when delay is given, else waited for.
// Returns the microseconds the command ran.
long runCli(std::vector<std::string> args, std::optional<std::chrono::microseconds> killAfter)
{
    // argv[0] is the program path. The char pointers point into args, which lives until the
    // function returns, so they stay valid through the spawn.
    args.insert(args.begin(), kCli);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output goes to /dev/null so killed runs leave nothing in the test log.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so the measured time includes the program's startup.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, kCli.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // SIGKILL cannot be caught, so the program gets no chance to tidy up. Until waitpid reaps it,
    // the pid stays reserved, so a kill sent after an early exit reaches only the finished child.
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!killAfter) {
        // Only runs that were left to finish must exit with 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

// The exhibit numbers of the entries not marked deleted, in record order.
std::vector<std::string> numbers(const std::string& show)
{
    // Field 0 read through peek is the deletion mark, and record numbers start at 1.
    xbase::Table t;
    t.setFileName(show);
    t.setReadOnly(true);
    t.open();
    std::vector<std::string> out;
    const int arm = t.fieldNumber("arm");
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (t.peek(0, r) != "*") out.push_back(t.peek(arm, r));
    return out;
}

uint32_t recordsOf(const std::string& path)
{
    // A missing file counts as zero records, just like an empty catalogue.
    if (!std::filesystem::exists(path)) return 0;
    xbase::Table t;
    t.setFileName(path);
    t.setReadOnly(true);
    t.open();
    return t.recordCount();
}

struct BigShow : ::testing::Test {
    bwtest::TempDir dir;
    std::string root = dir.file("club");
    std::string show;
    // The fixed seed makes the kill moments repeat from one run of the test to the next.
    std::mt19937 random{20261212};

    void SetUp() override
    {
        // 12000 dogs and entries in 400 classes make each bulk write long enough to be killed
        // partway through.
        runCli({"sample", "--data", root, "--dogs", "12000", "--entries", "12000", "--classes", "400"}, std::nullopt);
        show = onlyFile(root + "/shows", ".dbf");
        ASSERT_FALSE(show.empty());
    }

    // A moment at which to kill a run that takes about full microseconds: mostly in its
    // second half, where the writing happens, sometimes just after it ends.
    std::chrono::microseconds moment(long full)
    {
        // With full = 8000 µs, the kill moment is uniform in [2000, 8800] µs; the range reaches
        // past full so that some runs finish first.
        std::uniform_int_distribution<long> d(full / 4, full + full / 10);
        return std::chrono::microseconds(d(random));
    }
};

} // namespace

TEST_F(BigShow, AutoAssignKilledLeavesTheOldNumbersOrTheNew)
{
    // One run left to finish measures the time and gives every entry a number starting at 101.
    long full = runCli({"number", "--data", root, "--show", show, "--start", "101"}, std::nullopt);
    int oldSeen = 0, newSeen = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::string> before = numbers(show);
        // Round 1 starts numbering at 1101, round 2 at 2101 and so on, so new numbers can never
        // equal the old ones.
        const long start = 101 + 1000 * round;
        // full keeps the longest time seen, so the kill moments grow with it if later runs are
        // slower.
        full = std::max(full, runCli({"number", "--data", root, "--show", show, "--start", std::to_string(start)},
                                     moment(full)));
        const std::vector<std::string> after = numbers(show);
        if (after == before) {
            ++oldSeen;
            continue;
        }
        ++newSeen;
        // The new state must hold every entry, with distinct numbers running contiguously from
        // start to start + size − 1.
        ASSERT_EQ(after.size(), before.size());
        std::set<long> given;
        for (const std::string& n : after) given.insert(std::stol(n));
        EXPECT_EQ(given.size(), after.size()) << "an exhibit number is held twice";
        EXPECT_EQ(*given.begin(), start);
        EXPECT_EQ(*given.rbegin(), start + long(after.size()) - 1);
    }
    std::cout << "Auto Assign: " << oldSeen << " runs killed before the numbers changed, " << newSeen << " after\n";
}

TEST_F(BigShow, CatalogueBuildKilledLeavesACompleteCatalogueOrNone)
{
    // The first run creates the catalogue. The second, with the catalogue already present, is the
    // one that sets the time to scale kills by.
    runCli({"counts", "--data", root, "--show", show}, std::nullopt);
    const std::string catalogue = onlyFile(root + "/catdata", "cat.dbf");
    ASSERT_FALSE(catalogue.empty());
    const uint32_t complete = recordsOf(catalogue);
    // A complete catalogue holds more than one record per entry.
    ASSERT_GT(complete, 12000u);
    long full = runCli({"counts", "--data", root, "--show", show}, std::nullopt);
    int none = 0, whole = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every other round starts without a catalogue.
        if (round % 2 == 0) std::filesystem::remove(catalogue);
        full = std::max(full, runCli({"counts", "--data", root, "--show", show}, moment(full)));
        const uint32_t held = recordsOf(catalogue);
        // Zero covers both an absent file and an empty one. Anything else must be exactly the
        // complete count.
        EXPECT_TRUE(held == 0 || held == complete) << held << " of " << complete << " catalogue records";
        (held == 0 ? none : whole)++;
    }
    std::cout << "Catalogue: " << none << " runs left none, " << whole << " a complete one\n";
}
