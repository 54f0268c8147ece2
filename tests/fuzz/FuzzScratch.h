#pragma once

// What the fuzz targets share: a scratch folder of their own per process (in memory where
// possible, removed when the process ends normally), and a stop that every fuzzer and the
// replay in the test suite report.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bwfuzz {

// A file in this process's scratch folder.
inline std::string scratchFile(const std::string& name)
{
    static const std::string folder = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        const std::string f = std::string(dir) + "/bwfuzz_" + std::to_string(getpid());
        std::filesystem::create_directories(f);
        static const std::string removed = f;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removed, ec);
        });
        return f;
    }();
    return folder + "/" + name;
}

inline void writeFile(const std::string& path, const void* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// A property of the code under test does not hold for this input.
[[noreturn]] inline void broken(const char* what)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace bwfuzz
