#include "print/OutputFile.h"

#include <filesystem>
#include <system_error>

namespace bw::print {

namespace {

bool programFileName(const std::filesystem::path& p)
{
    std::string ext = p.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return ext == ".dbf" || ext == ".mdx" || ext == ".ini";
}

} // namespace

std::string outputFileProblem(const std::string& path, const std::string& kinds)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
    if (programFileName(path) || (!ec && programFileName(resolved)))
        return "Cannot write " + path + ": tables (.dbf), indexes (.mdx) and settings files (.ini) are never "
               "written over by an output. Choose a name ending in " + kinds + ".";
    return {};
}

} // namespace bw::print
