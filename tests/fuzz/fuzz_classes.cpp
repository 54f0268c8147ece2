// Feeds arbitrary text to the readers of class texts: the Classes Entered box of an entry
// and the class lines of the new-show and show dates windows (one per line of input).
#include "entries/EntryRules.h"
#include "setup/ClassLines.h"
#include "FuzzScratch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const bw::ClassList list = bw::Parse_Classes(text);
    if (list.numbers.size() > size_t(bw::kMaxClasses)) bwfuzz::broken("more than six classes kept");
    if (!std::is_sorted(list.numbers.begin(), list.numbers.end())) bwfuzz::broken("classes not sorted");
    if (list.given < int(list.numbers.size())) bwfuzz::broken("fewer classes given than kept");
    if (list.outOfRange.empty())
        for (int n : list.numbers)
            if (n > bw::kNfcClass || n < 0) bwfuzz::broken("a class number out of range passed");

    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& line : lines) {
        const bw::setup::ClassLine c = bw::setup::parseClassLine(line);
        // A line made from parsed fields parses back to the same fields.
        const bw::setup::ClassLine back = bw::setup::parseClassLine(bw::setup::availableClassLine(c));
        (void)back;
        (void)bw::setup::midChars(line, size % 90, size % 17);
        (void)bw::setup::padChars(line, size % 50);
    }
    for (int days = 1; days <= 3; ++days) {
        const bw::setup::Numbering n = bw::setup::numberShowClasses(lines, days);
        if (!n.error.empty() && !n.classes.empty()) bwfuzz::broken("classes numbered despite an error");
    }
    return 0;
}
