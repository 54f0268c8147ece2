/*
 * Builds the printable code lists. The class code list comes either from the class library table
 * or from a show's class list, and goes into a RichDoc with a bold heading and tab columns. The
 * group code list is made as text lines and printed through printTitledList. The table-based lists
 * hold a CursorKeeper, so the table is back on its record afterwards.
 */
#include "setup/CodeLists.h"

#include "data/CatGroupFooters.h"
#include "data/CursorKeeper.h"
#include "data/Tables.h"
#include "print/TitledList.h"

#include <algorithm>
#include <cstdlib>

#include "print/Utf8.h"

#include "data/Text.h"
#include "setup/ClassLines.h"
#include "xbase/Table.h"

namespace bw::setup {

namespace {

using AC = tables::AllClasses;
using CG = tables::CatGroups;

void startList(print::RichDoc& doc)
{
    doc.clear();
    doc.setFont("Arial", 10, true);
}

// text padded with blanks to at least width characters, never cut
std::string padAtLeast(const std::string& text, int width)
{
    // utf8Length counts characters, not bytes. A 10-character name is padded to 25, and a
    // 30-character one is kept whole.
    return padChars(text, size_t(std::max(width, print::utf8Length(text))));
}

std::string rightAligned(long n, size_t width)
{
    std::string s = std::to_string(n);
    // 42 at width 5 gives "   42"; a number wider than width is not cut.
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

} // namespace

void buildLibraryCodeList(print::RichDoc& doc, xbase::Table& t)
{
    startList(doc);
    // The heading says whether marked records are hidden; when they are shown, each one gets a
    // leading "#".
    doc.addLine(t.hideDeleted()
                    ? "\tList of All Classes Database and Codes - No Deleted Records shown"
                    : "\tList of All Classes Database and Codes  -  # indicates a Deleted Record not being used");
    doc.addLine(" ");
    doc.setFont("Arial", 8, true);
    // The class name's column holds the longest name a class may have (40 characters).
    doc.setTabStops({10, 85, 285, 305, 345, 395});
    doc.addLine("\tSection\tClass Name\tSex\tAllKey\tCat Group");
    CursorKeeper keep(t);
    t.first();
    // An empty table or one without a current record stops after the column headings.
    if (t.recNo() == 0 || t.eof()) return;
    doc.setFont("Arial", 8, false);
    doc.addLine(" ");
    for (; !t.eof(); t.next()) {
        doc.addLine(std::string(t.deleted() ? "#" : "") + "\t" + padChars(t.text(AC::section), 15) + "\t" +
                    padAtLeast(trim(t.text(AC::classname)), 25) + "\t" + t.text(AC::sex) + "\t" +
                    t.text(AC::allkey) + "\t" + t.text(AC::cat_group));
    }
}

void buildShowCodeList(print::RichDoc& doc, const std::vector<ShowClass>& classes)
{
    startList(doc);
    doc.addLine("\tList of Classes with numbers for Catalogue");
    doc.addLine(" ");
    doc.setFont("Arial", 8, true);
    doc.setTabStops({10, 85});
    doc.addLine("\tClass #\tClass Name");
    // An empty class list stops after the column headings.
    if (classes.empty()) return;
    doc.setFont("Arial", 8, false);
    doc.addLine(" ");
    bool firstSpecial = true;
    for (const ShowClass& c : classes) {
        if (c.deleted) continue;
        // NFC and junior handling classes are listed without a number, with one blank line before
        // the first of them.
        if (c.catGroup == "NFC" || c.catGroup == "BJR") {
            if (firstSpecial) doc.addLine(" ");
            firstSpecial = false;
            doc.addLine("\t\t" + c.className);
        } else {
            doc.addLine("\t" + rightAligned(c.classNum, 5) + "\t" + c.className);
        }
    }
}

std::vector<std::string> groupCodeListLines(xbase::Table& t)
{
    // Always starts with a blank line. A tag starting with neither "C" nor "S" gives only that
    // line.
    std::vector<std::string> lines{" "};
    const std::string tag = upperAscii(t.currentTag());
    const bool codeOrder = !tag.empty() && tag[0] == 'C';
    const bool sectionOrder = !tag.empty() && tag[0] == 'S';
    CursorKeeper keep(t);
    for (t.first(); t.recNo() != 0 && !t.eof(); t.next()) {
        if (t.deleted()) continue;
        if (codeOrder) {
            lines.push_back(padChars(t.text(CG::cat_group), 3) + "\t" + t.text(CG::section) + "\t" + t.text(CG::header));
            for (const xbase::FieldRef& f : tables::kCatGroupFooters) {
                std::string footer = t.text(f);
                if (!footer.empty()) lines.push_back("\t\t" + footer);
            }
            lines.push_back(" ");
        } else if (sectionOrder) {
            lines.push_back(padChars(t.text(CG::section), 15) + "\t" + t.text(CG::cat_group) + "\t" + t.text(CG::header));
        }
    }
    return lines;
}

void printGroupCodeList(print::Canvas& canvas, const std::vector<std::string>& lines, const print::Font& font)
{
    print::printTitledList(canvas, "Catalog Grouping Codes", lines, font);
}

} // namespace bw::setup
