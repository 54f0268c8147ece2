// Label stocks as data: the shipped stocks, the A4 sheets among them, and a user's own
// stock kept in the data root.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/IniFile.h"
#include "data/LabelStocks.h"
#include "print/RecordingCanvas.h"
#include "support/TempDir.h"

using bw::print::LabelStock;

// Each expected corner is the first margin plus one pitch per label before it: for a4-21, x = 72 +
// 2 × 660 = 1392 and y = 152 + 6 × 381 = 2438.
TEST(LabelStocks, ShippedA4SheetsHaveTheirMakersGrids)
{
    struct Case {
        const char* name;
        int across, down;
        int lastX, lastY;  // top left corner of the last label, tenths of a millimetre at 254 dpi
    } cases[] = {
        {"a4-21", 3, 7, 72 + 2 * 660, 152 + 6 * 381},
        {"a4-14", 2, 7, 47 + 1016, 152 + 6 * 381},
        {"a4-65", 5, 13, 47 + 4 * 406, 107 + 12 * 212},
        {"address", 2, 7, 47 + 1016, 159 + 6 * 381},
        {"parcel", 2, 2, 102 + 1390, 47 + 1017},
    };
    // A root that does not exist contributes no stocks of its own, leaving only the shipped ones.
    const std::vector<LabelStock> stocks = bw::labels::labelStocks("/nonexistent");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto s = bw::labels::findStock(stocks, k.name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->across(), k.across);
        EXPECT_EQ(s->down(), k.down);
        // At 254 dpi one device unit is a tenth of a millimetre (25.4 mm to the inch), so
        // labelOrigin's result compares directly with the stock's fields.
        bw::print::RecordingCanvas c(254, s->paper());
        c.setOrientation(s->orientation);
        int x = 0, y = 0;
        // perSheet() − 1 is the index of the last label on the sheet, the one in the bottom right
        // corner.
        bw::print::LabelPrinter(*s, {}).labelOrigin(c, s->perSheet() - 1, false, x, y);
        EXPECT_EQ(x, k.lastX);
        EXPECT_EQ(y, k.lastY);
        // The bottom of the last label must stay on the paper, measured along the height the
        // stock's orientation gives.
        EXPECT_LE(y + s->labelHeight, s->orientation == bw::print::Orientation::Portrait ? s->paperHeight
                                                                                          : s->paperWidth);
    }
}

TEST(LabelStocks, UsersStockIsKeptInTheDataRootAndFoundByName)
{
    bwtest::TempDir dir;
    const std::string root = dir.path().string();
    std::filesystem::create_directories(root + "/userdata");
    // grid takes millimetres and the stock stores tenths: width 63.5 becomes 635, and height plus
    // row gap equals the 33.9 vertical pitch, giving 339.
    const LabelStock mine = LabelStock::grid("Club 24", bw::print::PaperSize::a4(), 3, 8, 63.5, 33.9, 66.0, 33.9, 7.2,
                                             13.1);
    // An empty string means the stock was accepted and written into the data root.
    EXPECT_EQ(bw::labels::addLabelStock(root, mine), "");
    // The name is looked up without regard to case: "club 24" finds the stock stored as "Club 24".
    const auto found = bw::labels::findStock(bw::labels::labelStocks(root), "club 24");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Club 24");
    EXPECT_EQ(found->across(), 3);
    EXPECT_EQ(found->down(), 8);
    EXPECT_EQ(found->labelWidth, 635);
    EXPECT_EQ(found->labelHeight + found->rowGap, 339);
    EXPECT_EQ(found->topMargin, 131);
    EXPECT_EQ(bw::labels::stockDescription(*found), "3 x 8 labels of 63.5 x 33.9 mm on A4");

    // replaced under the same name, listed once
    EXPECT_EQ(bw::labels::addLabelStock(root, LabelStock::grid("Club 24", bw::print::PaperSize::a4(), 3, 7, 63.5,
                                                                38.1, 66.0, 38.1, 7.2, 15.2)),
              "");
    const auto stocks = bw::labels::labelStocks(root);
    // A stock added under an existing name replaces the earlier one, so the list grows by one and
    // the later grid of 7 rows wins.
    EXPECT_EQ(stocks.size(), LabelStock::shipped().size() + 1);
    EXPECT_EQ(bw::labels::findStock(stocks, "Club 24")->down(), 7);
}

TEST(LabelStocks, StocksThatCannotBePrintedAreRefused)
{
    bwtest::TempDir dir;
    const std::string root = dir.path().string();
    std::filesystem::create_directories(root + "/userdata");
    const auto a4 = bw::print::PaperSize::a4();
    struct Case {
        LabelStock stock;
        const char* problem;
    } cases[] = {
        {LabelStock::grid("parcel", a4, 2, 2, 99, 38, 101, 38, 5, 5), "A label stock named parcel comes with the program."},
        {LabelStock::grid(" ", a4, 2, 7, 99, 38, 101, 38, 5, 5), "The label stock needs a name."},
        {LabelStock::grid("Wide", a4, 3, 7, 99, 38, 101, 38, 5, 5),
         "The labels do not fit on the sheet with these margins."},
        {LabelStock::grid("Close", a4, 2, 7, 99, 38, 90, 38, 5, 5),
         "The pitch is the distance from one label to the next: at least the label's size."},
        {LabelStock::grid("Bad [name]", a4, 2, 7, 99, 38, 101, 38, 5, 5), "A stock's name cannot hold [ ] or =."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stock.name);
        EXPECT_EQ(bw::labels::addLabelStock(root, k.stock), k.problem);
    }
    // None of the refused stocks was stored: only the shipped ones are listed.
    EXPECT_EQ(bw::labels::labelStocks(root).size(), LabelStock::shipped().size());
}
