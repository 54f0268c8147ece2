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
    // The formats, by the extension of --out (lower case, with the dot); a kind of one
    // format writes it whatever the name.
    std::vector<std::string> extensions;
    // Writes outPath (its extension one of the above) from the open show; says what was
    // written on out; returns the exit status.
    int (*run)(bw::Tdmod& m, const std::string& outPath, std::ostream& out);
};

int exportResults(bw::Tdmod& m, const std::string& outPath, std::ostream& out);
int exportFees(bw::Tdmod& m, const std::string& outPath, std::ostream& out);

} // namespace bwcli
