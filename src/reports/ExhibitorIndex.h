#pragma once

// The exhibitor index that closes the catalogue: one entry per exhibitor (owner names)
// in name order, with the address, on request the phone number, and the exhibit numbers
// of all the exhibitor's dogs. Printed in the booklet format of the catalogue (two
// half-pages to a landscape sheet) or on portrait pages, or built as a rich-text document.

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {
class Table;
}

#include "print/Canvas.h"

namespace bw {

class Tdmod;

namespace print {
class Canvas;
class RichDoc;
}

// One exhibitor: consecutive entries (in name order) with the same key.
struct IndexExhibitor {
    std::string key;      // "Smith, Mrs Jane, John Smith"
    std::string address;  // of the first entry; empty when it has noprintadd set
    std::string phone;    // of the first entry
    std::vector<std::string> exhibits;  // exhibit texts, each once, in reading order

    std::string exhibitsText() const;   // "Exhibits: 12, 15, Swps (40)"
};

// last + ", " [+ salutation + " "] + first [+ ", " + owner2].
std::string Exhibitor_Key(const xbase::Table& entry);
// The exhibit text of an entry by the first letter of its section: "Agil 12",
// "JrShw 12", "Obed 12", "Rally 12", "Swps (12)", "Vet Swps (12)", otherwise "12".
std::string Exhibit_Text(std::string_view section, std::string_view arm);

// The letter an exhibitor's key is filed under, in capitals: its first character with
// the accent folded away ("Émile" -> "E", "Øster" -> "O", "Ærø" -> "A").
std::string Index_Letter(const std::string& key);

// The key the index orders exhibitors by: the tag NAME's key (upper(last + first +
// substr(owner2,1,10)), the fields padded to their widths) with accents folded away.
std::string Index_FilingKey(const std::string& last, const std::string& first, const std::string& owner2,
                            size_t lastWidth, size_t firstWidth);

// The exhibitors of the open show's entries, read in the order of tag NAME with marked
// records passed over, then filed by Index_FilingKey (names without accents keep the
// tag's order); each one's exhibits in the order of their numbers, and the country after
// the address of an exhibitor abroad (a country that is not homeCountry; none when
// homeCountry is not known). The table is left in order NAME; its hide-deleted setting
// is kept.
std::vector<IndexExhibitor> Collect_Exhibitors(xbase::Table& entries, const std::string& homeCountry = {});

// The English weekday of the show date + "  -  " + the show date as a long date.
std::string Show_DateLine(Tdmod& m);

enum class Separation { Alpha, BlankLine, None };

struct IndexOptions {
    bool booklet = false;      // booklet (landscape half-pages) or full page (portrait)
    int startPage = 1;
    bool armbands = true;      // the exhibits text
    bool boldNames = true;
    bool clubName = false;
    bool showDate = false;
    bool eachPage = false;     // club name and show date on every page, not the first only
    bool caps = false;         // names in capitals
    bool rightSide = false;    // booklet: the first page on the right half of the sheet
    bool phones = false;       // full page: the phone number after the address
    Separation style = Separation::Alpha;
    print::PaperSize paper = print::PaperSize::a4();  // the paper setting
};

struct IndexHeading {
    std::string clubName;
    std::string dateLine;
};

struct IndexPrintResult {
    int pages = 0;
    bool aborted = false;
};

inline constexpr const char* kIndexDone = "All Data sent to Printer";
inline constexpr const char* kIndexNotFinished = "The print job did not finish printing";

// Prints the index as one job on the canvas (its orientation set here). stop, when set
// during the run, aborts the job.
IndexPrintResult Print_ExhibitorIndex(print::Canvas& canvas, const std::vector<IndexExhibitor>& exhibitors,
                                      const IndexOptions& options, const IndexHeading& heading,
                                      const std::atomic<bool>* stop = nullptr);

// The preview document: no page numbers, page breaks, centring, phones or bold names.
// Of the options it reads armbands, caps, clubName, showDate and style.
void Build_ExhibitorIndexDoc(print::RichDoc& doc, const std::vector<IndexExhibitor>& exhibitors,
                             const IndexOptions& options, const IndexHeading& heading);

} // namespace bw
