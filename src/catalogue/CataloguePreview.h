#pragma once

// The catalogue as an editable rich-text document: the same content as the booklet,
// section by section and group by group, as running lines without pages, page breaks,
// continued headings or centring. Shown in the listing window, saved as RTF, printed by
// the rich-text printer.

#include <string>
#include <vector>

#include "print/RichDoc.h"

namespace bw {

class CatalogueSource;

class Tdmod;

struct PreviewOptions {
    int classLines = 1;   // "Individual Classes": blank lines before a class heading are this + 1
    int footerLines = 1;  // "Footer Lines"
    int entryLines = 1;   // "Each Entry"
    int groupLines = 1;   // "Catalog Groups"
    bool clubName = false;
    bool showDate = false;
    bool capsNames = true;
    bool certificates = true;
};

struct PreviewSection {
    std::string section;
    std::vector<std::string> groups;  // codes, in list order
};

constexpr const char* kNoGroupsMessage = "No Catalog Groups have been selected";

// Builds the document afresh from the compiled catalogue (Compile_Catalogue): Arial 10
// regular, tab stops at 150, 250 and 350 points, then each section (its own totals,
// header block and judges) after the other. A section without a catalogue format gets
// the message of the booklet once per group and no lines.
void Build_CataloguePreview(CatalogueSource& source, const PreviewOptions& options, const std::vector<PreviewSection>& sections,
                            print::RichDoc& doc);

// The file name the save dialog proposes: the section without trailing blanks + ".rtf".
std::string Preview_FileName(const std::string& section);

} // namespace bw
