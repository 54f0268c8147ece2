/*
 * Gives tests a temporary folder that one object owns, a shell runner that returns standard
 * output, and the location of the checkout and build folder. The folder is made in the constructor
 * and removed with its contents by the destructor. The checkout and build folder are found once
 * per process and cached. The command-line program path and the program check build on these.
 */
#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace bwtest {

TempDir::TempDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "bwtest-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's own writable buffer.
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = templ;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

std::string runCommand(const std::string& command, int* status)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status) *status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    int rc = pclose(pipe);
    // pclose gives a wait status; a child killed by a signal reports -1, like a failed popen.
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

namespace {

struct BuildPaths {
    std::string source;
    std::string binary;
};

const BuildPaths& buildPaths()
{
    // The lambda runs once, on first use; later calls return the cached result.
    static const BuildPaths paths = [] {
        BuildPaths p;
        if (const char* s = std::getenv("BW_SOURCE_DIR")) p.source = s;
        if (const char* b = std::getenv("BW_BINARY_DIR")) p.binary = b;
        if (p.source.empty() || p.binary.empty()) {
            std::error_code ec;
            std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
            for (; !ec && !dir.empty(); dir = dir.parent_path()) {
                std::ifstream cache(dir / "CMakeCache.txt");
                if (!cache) {
                    // The parent of the root is the root itself, so without this break the loop
                    // would never end.
                    if (dir == dir.root_path()) break;
                    continue;
                }
                // A value already taken from the environment is never overwritten.
                if (p.binary.empty()) p.binary = dir.string();
                const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
                for (std::string line; std::getline(cache, line);)
                    if (line.rfind(key, 0) == 0 && p.source.empty()) p.source = line.substr(key.size());
                // The search stops at the first folder holding CMakeCache.txt, even when it lacks
                // the source key.
                break;
            }
        }
        if (p.source.empty() || p.binary.empty()) {
            std::cerr << "cannot find the build folder of this test program: set BW_SOURCE_DIR and BW_BINARY_DIR\n";
            std::abort();
        }
        return p;
    }();
    return paths;
}

} // namespace

const std::string& sourceDir() { return buildPaths().source; }
const std::string& binaryDir() { return buildPaths().binary; }
std::string cliProgram() { return binaryDir() + "/src/brindlewick-cli"; }

bool haveProgram(const std::string& name)
{
    // A name starting with '/' is checked directly for execute permission; any other name is
    // looked up by the shell.
    if (!name.empty() && name[0] == '/')
        return access(name.c_str(), X_OK) == 0;
    int status = 0;
    runCommand("command -v '" + name + "' >/dev/null 2>&1", &status);
    return status == 0;
}

} // namespace bwtest
