/*
 * Tests the code-list builders: the catalogue group list drawn from CatGroups in code or section
 * order, the printing of that list page by page onto a recording canvas, and the class lists built
 * into a RichDoc from a show's classes or from the AllClasses library. Most tests build their
 * records in a fresh data folder made by dmodCreate in a temporary directory, or build the class
 * vector by hand. Each expected line is compared whole, so tabs, padding and spacer lines all
 * count.
 */
#include <gtest/gtest.h>

#include "data/Tdmod.h"
#include "print/RecordingCanvas.h"
#include "setup/CodeLists.h"
#include "support/TempDir.h"

using namespace bw::setup;

namespace {

// Four groups are appended and the last one, OLD, is then deleted. None of the expected lists has
// an OLD line, so a deleted group is left out.
struct Groups {
    bwtest::TempDir dir;
    bw::Tdmod dm;
    Groups()
    {
        dm.dmodCreate(dir.path().string());
        // The empty middle footer does not appear in the expected output: only Best of Breed and
        // Best Puppy follow the B1 line.
        add("Breed", "B1", "Regular Classes", {"Best of Breed", "", "Best Puppy"});
        // A group with no footers gives just its own line, followed by the " " spacer.
        add("Breed", "NFC", "Not For Competition", {});
        add("Agility", "AG1", "Agility", {"Qualifiers"});
        add("Breed", "OLD", "Old group", {"x"});
        dm.CatGroups.deleteRecord();
    }
    void add(const std::string& section, const std::string& code, const std::string& header,
             std::vector<std::string> footers)
    {
        dm.CatGroups.append();
        dm.CatGroups.setField("section", section);
        dm.CatGroups.setField("cat_group", code);
        dm.CatGroups.setField("header", header);
        // Footers go into footer1, footer2 and so on, numbered from one. An empty string is still
        // written to its field.
        for (size_t k = 0; k < footers.size(); ++k) dm.CatGroups.setField("footer" + std::to_string(k + 1), footers[k]);
        dm.CatGroups.post();
    }
};

} // namespace

TEST(GroupCodeList, CodeOrderListsFootersAndSectionOrderOneLinePerGroup)
{
    Groups g;
    // In CODE order the list opens with a " " spacer and ends each group with one. The group line
    // is code, section and header. A code shorter than three characters is padded, so "B1 ". Each
    // non-empty footer follows on a "\t\t" line.
    g.dm.CatGroups.setOrder("CODE");
    EXPECT_EQ((std::vector<std::string>{" ", "AG1\tAgility\tAgility", "\t\tQualifiers", " ",
                                        "B1 \tBreed\tRegular Classes", "\t\tBest of Breed", "\t\tBest Puppy", " ",
                                        "NFC\tBreed\tNot For Competition", " "}),
              groupCodeListLines(g.dm.CatGroups));
    // Section order gives one line per group with no footers, and only the leading spacer. The
    // section is padded to 15 characters, so "Agility" gets eight spaces and "Breed" ten.
    g.dm.CatGroups.setOrder("Section");
    EXPECT_EQ((std::vector<std::string>{" ", "Agility        \tAG1\tAgility", "Breed          \tB1\tRegular Classes",
                                        "Breed          \tNFC\tNot For Competition"}),
              groupCodeListLines(g.dm.CatGroups));
}

// Three hundred identical lines are more than one page holds, so the title has to be repeated on
// each new page.
TEST(GroupCodeList, PrintsTheTitleOnEveryPage)
{
    std::vector<std::string> lines(300, "B1 \tBreed\tHeader");
    bw::print::RecordingCanvas canvas(72);
    printGroupCodeList(canvas, lines, bw::print::Font{});
    int titles = 0, pages = 1, firstLineY = -1;
    // Integer arithmetic: 12 * 4 / 10 is 4, so h is 16. That puts the title at y 48 and the first
    // list line at y 80.
    const int h = 12 + 12 * 4 / 10;  // 12 points at 72 dpi, plus four tenths
    for (const auto& op : canvas.ops()) {
        if (op.kind == bw::print::CanvasOp::NewPage) ++pages;
        if (op.kind != bw::print::CanvasOp::Text) continue;
        if (op.text == "Catalog Grouping Codes") {
            ++titles;
            EXPECT_EQ(250, op.x);
            EXPECT_EQ(3 * h, op.y);
        } else if (firstLineY < 0) {
            firstLineY = op.y;
            EXPECT_EQ(150, op.x);
            EXPECT_EQ("B1      Breed   Header", op.text);
        }
    }
    EXPECT_EQ(5 * h, firstLineY);
    // Pages start at one and rise with each NewPage op. Matching the number of titles means
    // exactly one title per page.
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pages, titles);
}

TEST(ClassCodeList, ShowModeNumbersOrdinaryClassesAndListsSpecialOnesLast)
{
    std::vector<ShowClass> classes;
    // Twelve ordinary classes numbered 1 to 12, all in group B1.
    for (int n = 1; n <= 12; ++n) classes.push_back({"1", n, "Class " + std::to_string(n), "Breed", "B1", "B0", false});
    classes.push_back({"1", 901, "Junior Handling", "Junior", "BJR", "J901", false});
    classes.push_back({"1", 999, "Not For Competition", "Breed", "NFC", "N999", false});
    // The record whose last field is true, numbered 1000, is not among the expected lines.
    classes.push_back({"1", 1000, "Gone", "Breed", "B1", "B999", true});
    bw::print::RichDoc doc;
    buildShowCodeList(doc, classes);
    std::vector<std::string> lines = doc.lines();
    // The count is 4 heading lines, 12 numbered classes, then a spacer and the two special
    // classes. "Gone" adds nothing.
    ASSERT_EQ(4u + 12u + 3u, lines.size());
    EXPECT_EQ("\tClass #\tClass Name", lines[2]);
    // Class numbers are right-aligned in five characters: "    1", "   12".
    EXPECT_EQ("\t    1\tClass 1", lines[4]);
    EXPECT_EQ("\t   12\tClass 12", lines[15]);
    EXPECT_EQ(" ", lines[16]);
    // The special classes 901 and 999 come after the spacer with an empty number column.
    EXPECT_EQ("\t\tJunior Handling", lines[17]);
    EXPECT_EQ("\t\tNot For Competition", lines[18]);
}

TEST(ClassCodeList, LibraryMarksDeletedRecordsOnlyWhileShown)
{
    bwtest::TempDir dir;
    bw::Tdmod dm;
    dm.dmodCreate(dir.path().string());
    for (const char* key : {"B010", "B020"}) {
        dm.AllClasses.append();
        dm.AllClasses.setField("section", "Breed");
        dm.AllClasses.setField("classname", std::string("Class ") + key);
        dm.AllClasses.setField("allkey", key);
        dm.AllClasses.setField("cat_group", "B1");
        dm.AllClasses.post();
    }
    // This deletes the record last posted, B020, while deleted records are still shown.
    dm.AllClasses.deleteRecord();
    bw::print::RichDoc doc;
    buildLibraryCodeList(doc, dm.AllClasses);
    std::vector<std::string> shown = doc.lines();
    EXPECT_EQ("\tList of All Classes Database and Codes  -  # indicates a Deleted Record not being used", shown[0]);
    // The section is padded to 15 characters and the class name to 25. The first column holds "#"
    // for a deleted record and is empty otherwise.
    EXPECT_EQ("\tBreed          \tClass B010               \t\tB010\tB1", shown[4]);
    EXPECT_EQ("#\tBreed          \tClass B020               \t\tB020\tB1", shown[5]);
    dm.AllClasses.setHideDeleted(true);
    // Rebuilding into the same doc leaves five lines, so building replaces the earlier content
    // rather than adding to it.
    buildLibraryCodeList(doc, dm.AllClasses);
    EXPECT_EQ(5u, doc.lines().size());
    EXPECT_EQ("\tList of All Classes Database and Codes - No Deleted Records shown", doc.lines()[0]);
}

TEST(ClassCodeList, LibraryListShowsLongClassNamesWhole)
{
    bwtest::TempDir dir;
    bw::Tdmod dm;
    dm.dmodCreate(dir.path().string());
    // A 40-character name is neither padded nor cut. With no cat_group set, the last column stays
    // empty.
    const std::string name = "Belgian Shepherd Dog Post Graduate Bitch";  // 40 characters
    dm.AllClasses.append();
    dm.AllClasses.setField("section", "Breed");
    dm.AllClasses.setField("classname", name);
    dm.AllClasses.setField("allkey", "B030");
    dm.AllClasses.post();
    bw::print::RichDoc doc;
    buildLibraryCodeList(doc, dm.AllClasses);
    EXPECT_EQ("\tBreed          \t" + name + "\t\tB030\t", doc.lines()[4]);
}
