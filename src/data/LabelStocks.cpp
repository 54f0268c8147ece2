/*
 * Keeps the user's own label stocks in an INI file of the data root and lists them after the
 * shipped ones. labelStocks builds each stock named in the index section from its own section and
 * keeps it only when stockProblem finds nothing. addLabelStock applies the same check before it
 * writes a section and saves the file. Sizes in a LabelStock are tenths of a millimetre, written
 * to the file as millimetres by mm.
 */
#include "data/LabelStocks.h"

#include <cmath>
#include <cstdio>

#include "data/DataRoot.h"
#include "data/IniFile.h"
#include "data/Text.h"

namespace bw::labels {

using print::LabelStock;

namespace {

constexpr const char* kIndex = "Stocks";

std::string sectionOf(const std::string& name) { return "Stock " + name; }

// Tenths of a millimetre as millimetres with one decimal: 635 gives "63.5", 2970 gives "297.0".
std::string mm(int tenths)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
    return buf;
}

// A missing key reads as "0", and text stod cannot read gives 0 too, so a damaged section yields
// zero sizes that stockProblem then refuses.
double readMm(const IniFile& f, const std::string& section, const char* key)
{
    try {
        return std::stod(f.readString(section, key, "0"));
    } catch (const std::exception&) {
        return 0;
    }
}

bool shippedName(std::string_view name)
{
    for (const LabelStock& s : LabelStock::shipped())
        if (equalsNoCase(s.name, name)) return true;
    return false;
}

} // namespace

std::string labelStocksPath(const std::string& dataRoot)
{
    return dataRoot + "/" + folders::kUserData + "/labelstocks.ini";
}

std::vector<LabelStock> labelStocks(const std::string& dataRoot)
{
    std::vector<LabelStock> stocks = LabelStock::shipped();
    const IniFile f(labelStocksPath(dataRoot));
    for (const std::string& key : f.keys(kIndex)) {
        const std::string name = trim(f.readString(kIndex, key, ""));
        // Skips blank entries and any name already in the list, shipped or added earlier, in any
        // letter case; of two such entries the first wins.
        if (name.empty() || findStock(stocks, name)) continue;
        const std::string s = sectionOf(name);
        const LabelStock stock = LabelStock::grid(
            name, {readMm(f, s, "PageWidth"), readMm(f, s, "PageHeight")}, int(f.readInteger(s, "Columns", 0)),
            int(f.readInteger(s, "Rows", 0)), readMm(f, s, "LabelWidth"), readMm(f, s, "LabelHeight"),
            readMm(f, s, "ColumnPitch"), readMm(f, s, "RowPitch"), readMm(f, s, "LeftMargin"),
            readMm(f, s, "TopMargin"), f.readBool(s, "Landscape", false) ? print::Orientation::Landscape
                                                                         : print::Orientation::Portrait);
        // A stock whose section does not describe a valid grid is left out without a message.
        if (stockProblem(stock).empty()) stocks.push_back(stock);
    }
    return stocks;
}

std::optional<LabelStock> findStock(const std::vector<LabelStock>& stocks, std::string_view name)
{
    for (const LabelStock& s : stocks)
        if (equalsNoCase(s.name, trim(name))) return s;
    return std::nullopt;
}

std::string stockProblem(const LabelStock& s)
{
    // The checks run in this order, and the first that fails gives the only sentence returned.
    if (trim(s.name).empty()) return "The label stock needs a name.";
    // These characters would break the section and key lines of the INI file the stock is written
    // to.
    if (s.name.find_first_of("[]=\r\n") != std::string::npos) return "A stock's name cannot hold [ ] or =.";
    if (s.paperWidth <= 0 || s.paperHeight <= 0) return "The sheet needs a width and a height.";
    if (s.across() < 1 || s.down() < 1) return "A sheet holds at least one label across and one down.";
    if (s.labelWidth <= 0 || s.labelHeight <= 0) return "The labels need a width and a height.";
    if (s.columnGap < 0 || s.rowGap < 0) return "The pitch is the distance from one label to the next: at least the label's size.";
    if (s.leftMargin < 0 || s.topMargin < 0 || s.rightMargin < 0 || s.bottomMargin < 0)
        return "The labels do not fit on the sheet with these margins.";
    return {};
}

std::string addLabelStock(const std::string& dataRoot, const LabelStock& stock)
{
    if (std::string problem = stockProblem(stock); !problem.empty()) return problem;
    if (shippedName(stock.name)) return "A label stock named " + stock.name + " comes with the program.";
    IniFile f(labelStocksPath(dataRoot));
    bool listed = false;
    // The index is searched in any letter case, so replacing a stock does not list it twice.
    for (const std::string& key : f.keys(kIndex)) listed = listed || equalsNoCase(f.readString(kIndex, key, ""), stock.name);
    // A new name takes the next number after the keys present: with keys 1 and 2 it is listed
    // under 3.
    if (!listed) f.writeString(kIndex, std::to_string(f.keys(kIndex).size() + 1), stock.name);
    const std::string s = sectionOf(stock.name);
    const bool turned = stock.orientation == print::Orientation::Landscape;
    f.writeString(s, "PageWidth", mm(stock.paperWidth));
    f.writeString(s, "PageHeight", mm(stock.paperHeight));
    f.writeInteger(s, "Columns", stock.across());
    f.writeInteger(s, "Rows", stock.down());
    f.writeString(s, "LabelWidth", mm(stock.labelWidth));
    f.writeString(s, "LabelHeight", mm(stock.labelHeight));
    // The pitch is stored as label size plus gap: a label 635 wide with a gap of 25 gives "66.0".
    f.writeString(s, "ColumnPitch", mm(stock.labelWidth + stock.columnGap));
    f.writeString(s, "RowPitch", mm(stock.labelHeight + stock.rowGap));
    f.writeString(s, "LeftMargin", mm(stock.leftMargin));
    f.writeString(s, "TopMargin", mm(stock.topMargin));
    f.writeBool(s, "Landscape", turned);
    f.save();
    return {};
}

std::string stockDescription(const LabelStock& s)
{
    // A sheet within 2 tenths (0.2 mm) of 210 x 297 mm is named A4, and one near 215.9 x 279.4 mm
    // Letter, width first; other sheets, including these two with width and height swapped, are
    // given in millimetres.
    const bool a4 = std::abs(s.paperWidth - 2100) <= 2 && std::abs(s.paperHeight - 2970) <= 2;
    const bool letter = std::abs(s.paperWidth - 2159) <= 2 && std::abs(s.paperHeight - 2794) <= 2;
    const std::string sheet = a4 ? "A4" : letter ? "Letter" : mm(s.paperWidth) + " x " + mm(s.paperHeight) + " mm";
    return std::to_string(s.across()) + " x " + std::to_string(s.down()) + " labels of " + mm(s.labelWidth) + " x " +
           mm(s.labelHeight) + " mm on " + sheet +
           (s.orientation == print::Orientation::Landscape ? " (landscape)" : "");
}

} // namespace bw::labels
