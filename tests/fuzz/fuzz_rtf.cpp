// Feeds arbitrary bytes to the RTF reader (listings saved by the program and edited
// elsewhere). A document it accepts must write as RTF that it reads again, to the same
// plain text.
#include "print/RichDoc.h"
#include "print/Rtf.h"
#include "FuzzScratch.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bw::print::RtfReadResult r = bw::print::readRtf(text);
    if (!r.doc) {
        if (r.error.empty()) bwfuzz::broken("a refused document gives no reason");
        return 0;
    }
    const bw::print::RtfReadResult again = bw::print::readRtf(bw::print::writeRtf(*r.doc));
    if (!again.doc) bwfuzz::broken("the reader refuses what the writer wrote");
    if (again.doc->plainText() != r.doc->plainText()) bwfuzz::broken("the text changes when written and read again");
    return 0;
}
