// Runs a fuzz target without the fuzzer, for the test suite: every file of the corpus
// folders given, and a fixed number of seeded mutations of each (bytes flipped, cut,
// repeated), so a change that breaks a parser on its known inputs is caught in seconds.
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int kMutationsPerFile = 200;

// The input being run, kept where a failing run writes it out for the developer.
const std::vector<uint8_t>* current = nullptr;

void keepFailingInput(int signal)
{
    const char name[] = "fuzz-replay-failed-input";
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && current) {
        (void)!::write(fd, current->data(), current->size());
        ::close(fd);
        const char told[] = "the failing input is in fuzz-replay-failed-input\n";
        (void)!::write(2, told, sizeof told - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void runOne(const std::vector<uint8_t>& input)
{
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

std::vector<uint8_t> mutate(std::vector<uint8_t> in, std::mt19937& random)
{
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (random() % 4) {
        case 0:
            if (!in.empty()) in[random() % in.size()] ^= uint8_t(1u << (random() % 8));
            break;
        case 1:
            if (!in.empty()) in[random() % in.size()] = uint8_t(random());
            break;
        case 2:
            if (!in.empty()) in.resize(random() % in.size());
            break;
        default: {
            if (in.empty()) break;
            const size_t from = random() % in.size();
            const size_t n = std::min<size_t>(in.size() - from, 1 + random() % 16);
            in.insert(in.begin() + long(random() % in.size()), in.begin() + long(from), in.begin() + long(from + n));
        }
        }
    }
    return in;
}

} // namespace

int main(int argc, char** argv)
{
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, keepFailingInput);
    std::mt19937 random(12345);
    long runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::directory_iterator(argv[i]))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(argv[i]);
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            runOne(bytes);
            for (int m = 0; m < kMutationsPerFile; ++m) runOne(mutate(bytes, random));
            runs += 1 + kMutationsPerFile;
        }
    }
    std::printf("%ld inputs run\n", runs);
    return runs > 0 ? 0 : 1;
}
