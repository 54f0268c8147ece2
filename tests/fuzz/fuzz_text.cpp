// Feeds arbitrary text to the small readers of typed and stored text: lenient whole
// numbers, stored dates and their shown forms, the field value readers of the table
// engine, and the file-name rules (names from user text, show file names, output files).
#include "data/DataRoot.h"
#include "data/Dates.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"
#include "print/OutputFile.h"
#include "xbase/FieldValue.h"
#include "FuzzScratch.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const int n = bw::Lenient_Int(text);
    if (n > 32767 || n < -32768) bwfuzz::broken("a lenient number out of its range");
    (void)bw::Zero_Pad(n, int(size % 12));
    (void)bw::Double_Ampersands(text);
    (void)bw::trim(text);

    (void)bw::dateFormatFrom(text);
    (void)bw::Long_Date(text, bw::DateFormat::British);
    (void)bw::Long_Date(text, bw::DateFormat::American);
    (void)bw::Short_Date(text, "B");
    (void)bw::Short_Date(text.substr(0, 8), text.size() > 8 ? text.substr(8) : "A");

    (void)xbase::fieldvalue::parseNumber(text);
    if (!text.empty()) (void)xbase::fieldvalue::parseLogical(text[0]);
    int year = 0, month = 0, day = 0;
    if (xbase::fieldvalue::parseDate(text, year, month, day)) {
        if (month < 1 || month > 12 || day < 1 || day > 31) bwfuzz::broken("an impossible date was read");
        (void)xbase::fieldvalue::julianDayNumber(year, month, day);
    }
    (void)xbase::fieldvalue::dateKey(text);
    char out[32];
    const int width = int(size % 21);
    (void)xbase::fieldvalue::formatInteger(long(n) * 1000003L, width, out);
    (void)xbase::fieldvalue::formatNumber(double(n) / 7.0, width, width > 2 ? int(size % 3) : 0, out);

    const std::string problem = bw::nameProblem("club ID", text);
    if (problem.empty() && (text.find('/') != std::string::npos || text.find("..") != std::string::npos))
        bwfuzz::broken("a name leaving its folder was accepted");
    (void)bw::Parse_ShowFileName(text);
    (void)bw::Parse_ShowFileName("/data/shows/" + text);
    if (text.find('\0') == std::string::npos) {
        (void)bw::print::outputFileProblem(text);
        (void)bw::pathInside("/data", text);
    }
    return 0;
}
