/*
 * Builds the printed listings of a mailing list or of a show's entries into a RichDoc, plus the
 * line of e-mail addresses separated by commas. Each Build_ function clears the document, writes a
 * bold heading and a column heading with tab stops, then hands a row lambda to rows. rows walks
 * the table, passing over deleted records and empty rows. Names come from listedName, and repeated
 * names are dropped only where the same name directly follows. Every listing leaves its table on
 * its first record.
 */
#include "mail/MailListings.h"

#include "data/CursorKeeper.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "mail/MailList.h"
#include "print/RichDoc.h"
#include "print/Utf8.h"
#include "xbase/Table.h"

namespace bw::mail {

namespace {

using E = tables::Entries;
using ML = tables::Mail;

// Tab stops shared by the mailing-list listings; the show listing passes its own, with a wider
// first column.
const std::vector<double> kListTabs = {150, 200, 250, 300, 400, 450};

// Width is counted in decoded UTF-8 characters, not bytes; longer text is returned whole, never
// cut. For example, "Ann Lee" (7 characters) at width 10 gains 3 blanks.
std::string padded(const std::string& text, size_t width)
{
    const size_t n = print::utf8Decode(text).size();
    return n < width ? text + std::string(width - n, ' ') : text;
}

void heading(print::RichDoc& doc, const std::string& text)
{
    doc.setFont("Arial", 10, true);
    doc.addLine(text);
}

void columnHeading(print::RichDoc& doc, const std::vector<double>& tabs, const std::string& text)
{
    doc.setFont("Arial", 8, true);
    doc.setTabStops(tabs);
    doc.addLine(text);
}

// The rows of a listing: every record of the table's walk that the row function
// answers for (empty: no row), after an empty line; nothing when the table shows no
// record. The table stands on its first record afterwards.
template <class Row>
void rows(xbase::Table& t, print::RichDoc& doc, Row&& row)
{
    t.first();
    if (t.eof()) return;
    doc.setFont("Arial", 8);
    doc.addLine(" ");
    for (; !t.eof(); t.next()) {
        if (t.deleted()) continue;
        // The row lambda reads the record the table currently stands on.
        const std::string line = row();
        if (!line.empty()) doc.addLine(line);
    }
    t.first();
}

std::string phoneAndEmail(const xbase::Table& t)
{
    return t.text(ML::phone) + "   " + t.text(ML::email);
}

} // namespace

std::string listedName(const xbase::Table& t)
{
    return padded(trimRight(t.text(ML::first)) + " " + t.fieldText(ML::last), 10);
}

void Build_FullListing(xbase::Table& mail, print::RichDoc& doc)
{
    doc.clear();
    heading(doc, "Address Info for Individuals in " + listName(mail.fileName()) + " Database");
    doc.addLine(" ");
    doc.addLine(" ");
    columnHeading(doc, kListTabs, "Full Name\t" + padded("Address     Postal Code", 50) + "\tPhone\tEmail");
    rows(mail, doc, [&mail] {
        std::string address = mail.text(ML::address1) + ", " + mail.text(ML::address2);
        // Lines three and four are added only when they hold more than blanks.
        for (const xbase::FieldRef& more : {ML::address3, ML::address4})
            if (!trim(mail.text(more)).empty()) address += ", " + mail.text(more);
        return listedName(mail) + "\t" + padded(address + "   " + mail.text(ML::zip), 50) + "\t" + phoneAndEmail(mail);
    });
}

void Build_StoredListing(xbase::Table& mail, print::RichDoc& doc)
{
    doc.clear();
    heading(doc, "Info for STORED Records in Mailing Database");
    doc.addLine(" ");
    columnHeading(doc, kListTabs, "Full Name\t" + padded("Address   City, State  Zip", 50) + "\tPhone\tEmail");
    rows(mail, doc, [&mail]() -> std::string {
        // An empty string makes rows skip the record, so only stored records are listed.
        if (!mail.fieldBool(ML::stored)) return {};
        const std::string address = mail.text(ML::address1) + "   " + mail.text(ML::address2) + ", " +
                                    mail.text(ML::address3) + "   " + mail.text(ML::zip);
        return listedName(mail) + "\t" + padded(address, 50) + "\t" + phoneAndEmail(mail);
    });
}

void Build_ListEmailListing(xbase::Table& mail, print::RichDoc& doc)
{
    doc.clear();
    heading(doc, "Email Addresses in " + listName(mail.fileName()) + " Database");
    columnHeading(doc, kListTabs, "Full Name\tEmail Address");
    rows(mail, doc, [&mail]() -> std::string {
        const std::string email = trimRight(mail.text(ML::email));
        // Records whose e-mail is blank after trimming give no row.
        return email.empty() ? std::string() : listedName(mail) + "\t" + email;
    });
}

void Build_ShowEmailListing(Tdmod& m, print::RichDoc& doc)
{
    doc.clear();
    heading(doc, "Owner Email Addresses in Current Show");
    doc.addLine(" ");
    doc.addLine("   " + m.Get_ClubName() + "  --  " + m.Get_ShowDateText());
    doc.addLine(" ");
    columnHeading(doc, {200, 250, 275, 300, 400, 450}, "Full Name\tEmail Address");
    xbase::Table& e = m.TzDbf1;
    std::string previous;
    // previous is captured by reference and outlives each call, so a name is compared with the one
    // before it in the table's walk.
    rows(e, doc, [&]() -> std::string {
        const std::string name = listedName(e);
        if (name == previous) return {};
        previous = name;
        const std::string email = trimRight(e.text(E::email));
        // An owner without e-mail is still listed, by name alone.
        return email.empty() ? name : name + "\t" + email;
    });
}

std::string emailString(xbase::Table& source)
{
    std::string line;
    {
        CursorKeeper keep(source);
        source.setOrder("NAME");
        std::string previous;
        bool any = false;
        for (source.first(); !source.eof(); source.next()) {
            if (source.deleted()) continue;
            const std::string key = trim(source.text(ML::first)) + " " + trim(source.text(ML::last));
            // any keeps the first record from being compared with the empty starting key.
            if (any && key == previous) continue;
            const std::string email = trim(source.text(ML::email));
            // Every address gets a trailing comma, the last one included: "a@x,b@y,".
            if (!email.empty()) line += email + ",";
            // The key is remembered even when the e-mail is blank, so a following record of the
            // same person is passed over too.
            previous = key;
            any = true;
        }
    }
    source.first();
    return line;
}

void Build_EmailString(xbase::Table& source, print::RichDoc& doc)
{
    doc.clear();
    doc.addLine("EMail Addresses - separated by commas");
    doc.addLine(" ");
    // The whole address string goes into the document as a single line.
    doc.addLine(emailString(source));
}

} // namespace bw::mail
