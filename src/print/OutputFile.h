#pragma once

#include <string>

namespace bw::print {

// Empty when a printout, listing or export may be written to path; otherwise the message
// for the user. The program's own files are never written over by an output: no name
// ending in .dbf (tables), .mdx (indexes) or .ini (settings), in any letter case, nor a
// link leading to such a file. The message advises names ending in kinds.
std::string outputFileProblem(const std::string& path, const std::string& kinds = ".rtf, .txt or .pdf");

} // namespace bw::print
