#pragma once

// What the command-line tests share: running brindlewick-cli as the user runs it, and
// reading a file whole.
#include "support/TempDir.h"

#include <fstream>
#include <sstream>
#include <string>

namespace bwtest {

inline const std::string kCli = bwtest::cliProgram();

// Standard output and error together; the exit status in *status.
inline std::string runCli(const std::string& args, int* status)
{
    return runCommand(kCli + " " + args + " 2>&1", status);
}

// Makes the sample club in root, as `brindlewick-cli sample --data root`; false when it fails.
inline bool makeSample(const std::string& root)
{
    int status = -1;
    runCli("sample --data " + root, &status);
    return status == 0;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace bwtest
