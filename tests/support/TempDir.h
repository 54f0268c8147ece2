#pragma once

#include <filesystem>
#include <cstdlib>
#include <string>

namespace bwtest {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Runs a shell command and returns what it printed on standard output; the exit
// status is stored in *status when given.
std::string runCommand(const std::string& command, int* status = nullptr);

// The checkout the tests were built from and its build folder, read when the test runs
// (compiled-in paths would make every checkout's test objects differ and miss the shared
// compiler cache). A test program finds its build folder above itself (the first folder
// holding CMakeCache.txt) and the checkout named in it; BW_SOURCE_DIR and BW_BINARY_DIR,
// when set, name them instead (a test program copied elsewhere).
const std::string& sourceDir();
const std::string& binaryDir();

// The command-line program of that build folder.
std::string cliProgram();

// True when a program is found on PATH (or as an absolute path).
bool haveProgram(const std::string& name);

// Interoperability tests call outside readers. On a developer's machine a missing
// reader skips the test; under CI (CI=true) it fails, so a missing install is seen.
#define BW_REQUIRE_PROGRAM(name)                                                   \
    do {                                                                           \
        if (!::bwtest::haveProgram(name)) {                                        \
            if (std::getenv("CI")) FAIL() << "missing program: " << (name);        \
            GTEST_SKIP() << "missing program: " << (name);                         \
        }                                                                          \
    } while (0)

} // namespace bwtest
