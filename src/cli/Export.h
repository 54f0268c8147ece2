#pragma once

// The kinds of brindlewick-cli export: each writes one kind of file from the open show.

#include <ostream>
#include <string>
#include <vector>

namespace bw {
class Tdmod;
}

namespace bwcli {

struct ExportKind {
    const char* name;
    std::vector<std::string> extensions;  // what --out may end in, lower case with the dot
    // Writes outPath (its extension one of the above) from the open show; says what was
    // written on out; returns the exit status.
    int (*run)(bw::Tdmod& m, const std::string& outPath, std::ostream& out);
};

int exportResults(bw::Tdmod& m, const std::string& outPath, std::ostream& out);

} // namespace bwcli
