// A process killed in the middle of a run of appends loses no posted record and leaves
// a table that opens.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace xbase;

namespace {

const FieldList kFields = {C("dog", 30), N("seq", 8)};

// Appends records "dog N" with seq N forever, writing N to the pipe after each post
// returned. Never returns.
[[noreturn]] void appendForever(const std::string& path, int progressFd)
{
    try {
        Table t(kFields);
        t.setFileName(path);
        t.open();
        t.makeIndex("", {{"DOG", "upper(dog)+str(recno(),8)"}}); // keeps the keys in step, as the program does
        for (uint32_t n = t.recordCount() + 1;; ++n) {
            t.append();
            t.setField("dog", "dog " + std::to_string(n));
            t.setFieldInt("seq", long(n));
            t.post();
            if (write(progressFd, &n, sizeof n) != sizeof n) _exit(2);
        }
    } catch (...) {
        _exit(1);
    }
}

} // namespace

TEST(Durability, KilledWriterLosesNoPostedRecord)
{
    bwtest::TempDir dir;
    const std::string path = dir.file("dogs.dbf");
    uint32_t confirmed = 0;

    // Several rounds, each killing the writer after a different number of posts, so the
    // kill lands at different points of the write sequence.
    for (uint32_t stopAfter : {50u, 333u, 1000u, 1717u}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            appendForever(path, fds[1]);
        }
        close(fds[1]);
        const uint32_t before = confirmed;
        uint32_t n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) {
            confirmed = n;
            if (n >= before + stopAfter) break;
        }
        kill(child, SIGKILL);
        // Posts that returned before the kill took effect are confirmed too.
        while (read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;

        // The killed writer never closed the table: its lock went with it, so the table
        // opens for exclusive use at once.
        Table t;
        t.setFileName(path);
        ASSERT_NO_THROW(t.open());
        ASSERT_GE(t.recordCount(), confirmed) << "after killing at " << stopAfter;
        // Every record is whole: record n holds "dog n".
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            t.go(r);
            ASSERT_EQ(t.text("dog"), "dog " + std::to_string(r));
            ASSERT_EQ(t.fieldInt("seq"), long(r));
        }
    }
}

TEST(Durability, WholeTableWritesKeepTheirTagsAndLeaveNothingBeside)
{
    bwtest::TempDir dir;
    const std::string path = dir.file("t.dbf");
    Table t(kFields);
    t.setFileName(path);
    t.open();
    t.makeIndex(dir.file("t.mdx"), {{"SEQ", "seq"}});
    for (long n = 1; n <= 5; ++n) {
        t.append();
        t.setField("dog", "dog " + std::to_string(n));
        t.setFieldInt("seq", n);
        t.post();
    }
    t.setOrder("SEQ");

    // Reversing seq in one change reverses the order too.
    t.pokeAll(t.fieldNumber("seq"), {{1, "50"}, {2, "40"}, {3, "30"}, {4, "20"}, {5, "10"}});
    t.first();
    EXPECT_EQ(t.text("dog"), "dog 5");

    // A rebuild whose filling fails leaves the table as it was; one that completes
    // replaces it, with its tags and order.
    EXPECT_THROW(rebuildTable(t, [](Table& fresh) {
                     fresh.append();
                     fresh.setField("dog", "half");
                     fresh.post();
                     throw DbfError("x", "stopped");
                 }),
                 DbfError);
    EXPECT_EQ(t.recordCount(), 5u);
    rebuildTable(t, [](Table& fresh) {
        for (long n : {3, 1, 2}) {
            fresh.append();
            fresh.setField("dog", "new " + std::to_string(n));
            fresh.setFieldInt("seq", n);
            fresh.post();
        }
    });
    EXPECT_EQ(t.recordCount(), 3u);
    EXPECT_EQ(t.currentTag(), "SEQ");
    EXPECT_EQ(t.text("dog"), "new 1");
    t.close();
    const auto files = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    EXPECT_EQ(files, 2);  // t.dbf and t.mdx
}
