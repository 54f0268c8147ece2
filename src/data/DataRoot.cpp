/*
 * Works out and checks paths under the data root: reading --data from argv, choosing the root from
 * the command line or the environment, matching file names without regard to case, refusing unsafe
 * name parts, creating one folder level and telling whether a file lies inside a folder. The
 * functions share no state.
 */
#include "data/DataRoot.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "data/Text.h"

namespace fs = std::filesystem;

namespace bw {

std::optional<std::string> dataOption(int argc, char** argv)
{
    std::optional<std::string> result;
    // The last --data wins. A "--data" that ends argv has no value and is skipped. "--data="
    // yields an empty string, which chooseDataRoot treats as no choice.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            result = argv[++i];
        else if (std::strncmp(argv[i], "--data=", 7) == 0)
            result = argv[i] + 7;
    }
    return result;
}

std::string chooseDataRoot(const std::optional<std::string>& commandLine)
{
    fs::path root;
    const char* env = nullptr;
    if (commandLine && !commandLine->empty())
        root = *commandLine;
    else if ((env = std::getenv("BRINDLEWICK_DATA")) && *env)
        root = env;
    else if ((env = std::getenv("XDG_DATA_HOME")) && *env)
        root = fs::path(env) / "brindlewick";
    else {
        const char* home = std::getenv("HOME");
        root = fs::path(home && *home ? home : ".") / ".local" / "share" / "brindlewick";
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    // If making the path absolute fails, the path as given is used. After normalising, trailing
    // slashes are dropped: "/srv/club/./" becomes "/srv/club", while "/" stays "/".
    std::string s = (ec ? root : absolute).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string findFile(const std::string& folder, const std::string& name)
{
    fs::path exact = fs::path(folder) / name;
    std::error_code ec;
    // An exact match wins. Otherwise the first entry matching without regard to case, in directory
    // order, is taken. An unreadable folder yields the exact spelling.
    if (fs::exists(exact, ec)) return exact.string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (equalsNoCase(it->path().filename().string(), name)) return it->path().string();
    return exact.string();
}

std::string nameProblem(std::string_view what, std::string_view text)
{
    const char* why = nullptr;
    // The checks come in this order, so "a/.." is refused for its "/" and not for "..".
    if (text.find('/') != std::string_view::npos || text.find('\\') != std::string_view::npos)
        why = "it may not contain \"/\" or \"\\\".";
    else if (text.find("..") != std::string_view::npos)
        why = "it may not contain \"..\".";
    else
        for (char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                why = "it may not contain control characters.";
                break;
            }
    if (!why) return {};
    std::string shown;
    // Control characters are shown as "?" so the message itself can be displayed.
    for (char c : text) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return "The " + std::string(what) + " \"" + shown + "\" cannot be used in a file name: " + why;
}

void requireSafeName(std::string_view what, std::string_view text)
{
    std::string problem = nameProblem(what, text);
    if (!problem.empty()) throw DataError(problem);
}

void ensureFolder(const std::string& folder)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    // create_directory returns false when the folder already exists. The second is_directory check
    // lets a folder made meanwhile pass, while a file in the way throws.
    if (!fs::create_directory(folder, ec) || ec) {
        if (!fs::is_directory(folder, ec)) throw DataError("Cannot create " + folder + "/");
    }
}

std::string pathInside(const std::string& folder, const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty() || file.empty()) return {};
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return {};
    const fs::path full = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (ec) return {};
    const fs::path rel = full.lexically_relative(base);
    // For example, folder "/d" and file "/d/shows/X.dbf" give "shows/X.dbf". A file "/e/x" gives
    // "../e/x", and the folder itself gives "."; both return empty.
    if (rel.empty() || rel == "." || *rel.begin() == "..") return {};
    return rel.generic_string();
}

} // namespace bw
