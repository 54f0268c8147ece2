#pragma once

// The booklet catalogue: each landscape sheet carries two catalogue pages side by side,
// drawn line by line on a canvas. One print run prints the ticked catalogue groups of
// one show section: class headings with their counts, a line (wrapped as needed) for
// every dog whose first class it is, a short line for every dog also entered, awards
// lines, group headers and footers, and on the first page the club, the show date, the
// section's totals and the judges.

#include <functional>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "print/BookletGeometry.h"
#include "print/Canvas.h"

namespace bw {

class CatalogueSource;

class Tdmod;
class CatalogueSource;

// Results printed into the catalogue (the marked catalogue): a class's placings in place
// of its blank awards line, a mark at the line of a dog absent from a class, lines after
// a class (the awards of a breed whose last class it is), and a group's footer lines as
// they print with their winners written in.
struct CatalogueMarks {
    std::unordered_map<long, std::string> placings;  // class → "1st 123   2nd 145   ..."
    std::set<std::pair<long, std::string>> absent;   // (class, exhibit number without blanks)
    std::unordered_map<long, std::vector<std::string>> afterClass;        // class → lines
    std::unordered_map<std::string, std::vector<std::string>> footers;    // group code → lines
};

struct BookletOptions {
    int firstPage = 1;            // "Start with Page Number: "
    bool pageNumbers = true;      // unchecked "Do NOT print Page Numbers"
    print::Side startSide = print::Side::Left;
    bool breakAfterGroup = false; // "Page Break AFTER each Catalog Group"
    int groupLines = 1;
    int classLines = 1;
    int footerLines = 1;
    int entryLines = 0;
    bool clubName = true;
    bool showDate = true;
    bool clubInfoEachPage = false;
    bool boldNames = true;
    bool capsNames = false;
    bool certificates = true;     // "Challenge Certificates Offered  "
    const CatalogueMarks* marks = nullptr;  // results to print in; none: blank awards lines
};

// One section of a print job and the group codes ticked in it, in list order.
struct BookletSection {
    std::string section;
    std::vector<std::string> groups;
};

// Told after every catalogue record drawn (done of total); returning false aborts the
// job, as Esc or Cancel do.
using PrintProgress = std::function<bool(size_t done, size_t total)>;

enum class PrintOutcome { Printed, Aborted, NoDevice };

// The heading of class n (fullName with its count, as Get_FullClassName gives it) in
// group: "Class n.   " + fullName, or fullName in capitals for a Not For Competition
// class and the classes of the junior handling group (BJR).
std::string Class_HeadingText(long n, const std::string& fullName, const std::string& group);
// The heading of a class drawn again after a page break: the count at its end removed
// and "  (Cont.)" added ("Class 8.   Belgian Shepherd Dog (Groenendael)   (Cont.)").
std::string Continued_HeadingText(const std::string& heading);

// The print job's title in the system's print queue.
std::string Booklet_JobTitle(const std::vector<BookletSection>& sections);

// Prints the sections of the compiled catalogue (Compile_Catalogue) as one job: the
// canvas is set to landscape, the document begun and ended here. Each section after the
// first starts on a new sheet, its page numbers following on. A section without a
// catalogue format gets the message kNoFormatMessage once per group and no lines.
PrintOutcome Print_Booklet(print::Canvas& canvas, CatalogueSource& source, const BookletOptions& options,
                           const std::vector<BookletSection>& sections, const PrintProgress& progress = {});

} // namespace bw
