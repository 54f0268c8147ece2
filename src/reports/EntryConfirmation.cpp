/*
 * Builds one dog's entry confirmation into a RichDoc from the record the open show's entries table
 * (TzDbf1) stands on, and turns a built document into a mail message. The Build_Confirmation
 * overloads each fill in what the caller left out (settings read, a ClassNames made) and end in
 * the one that runs heading, dog block and close in that order; the heading clears the document
 * and the other two add to it. Confirmation_Mail reads the document's lines rather than the table,
 * so the body is the document as it stands.
 */
#include "reports/EntryConfirmation.h"

#include "data/Prompter.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/OwnerKey.h"
#include "print/RichDoc.h"
#include "xbase/Table.h"

namespace bw {

namespace {
using E = tables::Entries;
} // namespace

void Build_Confirmation(Tdmod& m, print::RichDoc& doc)
{
    // Reads the report settings afresh on every call; a caller building many confirmations passes
    // its own settings instead.
    Build_Confirmation(m, Read_ReportSettings(m), doc);
}

void Build_Confirmation(Tdmod& m, const ReportSettings& settings, print::RichDoc& doc)
{
    ClassNames names(m);
    // This ClassNames lives for one confirmation only; the overload taking names lets a run share
    // one.
    Build_Confirmation(m, settings, names, doc);
}

void Confirmation_Heading(Tdmod& m, const ReportSettings& settings, print::RichDoc& doc)
{
    const xbase::Table& e = m.TzDbf1;
    // Clearing here is what makes the dog block and the close add to a fresh confirmation, so this
    // part must run first.
    doc.clear();
    doc.setFont("Arial", 10, true);
    doc.addLine("Entry Confirmation - " + settings.clubName + "   " + m.Get_ShowDateText());
    doc.addLine(" ");
    doc.setFont("Arial", 8);
    doc.setTabStops({40, 250});
    // the country too, for an exhibitor abroad
    std::string address = Address_Text(e);
    // For example, address "12 High St, Town" and country "Canada" give "12 High St, Town,
    // Canada"; an empty address gives just "Canada", with no leading comma.
    if (const std::string country = e.text(E::country); !country.empty())
        address += (address.empty() ? "" : ", ") + country;
    const std::string owner2 = e.text(E::owner2);
    // With a second owner the names take the whole line, so the address goes on an indented line
    // of its own.
    if (!owner2.empty()) {
        doc.addLine("Owner:  " + Owner_Names(e) + " & " + owner2);
        doc.addLine("     " + address);
    } else {
        doc.addLine("Owner:  " + Owner_Names(e) + "    " + address);
    }
}

void Confirmation_Dog(Tdmod& m, const ReportSettings& settings, ClassNames& names, print::RichDoc& doc)
{
    const xbase::Table& e = m.TzDbf1;
    doc.setFont("Arial", 8);
    doc.setTabStops({40, 250});
    doc.addLine(" ");
    const std::string titles = e.text(E::titles);
    // The titles get their trailing blank only when there are titles, so a dog without them starts
    // at its name.
    doc.addLine("Dog Info: \t" + (titles.empty() ? "" : titles + " ") + e.text(E::dog) + "          " + "  Sex:  " +
                e.text(E::sex) + "          " + "Birthdate:  " + Shown_BirthDate(e, settings.dateFormat));
    // a parent not known is left out, not printed as a bare label
    if (const std::string sire = e.text(E::sire); !sire.empty()) doc.addLine("     \tSire: " + sire);
    if (const std::string dam = e.text(E::dam); !dam.empty()) doc.addLine("     \tDam: " + dam);
    doc.addLine(" ");
    std::string breeder = "Breeder:  " + e.text(E::breeder);
    if (const std::string agent = e.text(E::agent); !agent.empty()) breeder += "\t\tHandled By: " + agent;
    doc.addLine(breeder);
    if (const std::string jr = e.text(E::jr_name); !jr.empty()) {
        doc.addLine(" ");
        doc.addLine("Junior Handler: " + jr + "  " + e.text(E::jr_age) + " yrs");
    }
    doc.addLine(" ");
    doc.addLine("Classes Entered:                 Exhibitor #: " + e.text(E::arm));
    for (const std::string& line : Class_Lines(names, e.fieldText(E::classes)))
        if (!trimRight(line).empty()) doc.addLine("     " + line + "     ");
    if (const std::string note = e.text(E::note); !note.empty()) {
        doc.addLine(" ");
        doc.addLine("*** " + note + " ***");
    }
    if (e.fieldBool(E::prepaidcat)) {
        doc.addLine(" ");
        doc.addLine("++++ Pre-Paid Catalog = Yes ++++");
    }
}

void Confirmation_Close(Tdmod& m, const ReportSettings& settings, print::RichDoc& doc, OwedLines* owed)
{
    doc.setFont("Arial", 8);
    if (settings.printOwed) {
        std::optional<OwedLines> own;
        // With no shared OwedLines, one is made for this exhibitor alone; it lives only until the
        // end of this block, which is as long as owed is used.
        if (!owed) owed = &own.emplace(m, false);
        // An empty line means nothing to report for this owner, and then neither the blank spacer
        // nor the line is added.
        if (const std::string line = owed->line(Owner_Key(m.TzDbf1)); !line.empty()) {
            doc.addLine(" ");
            doc.addLine(line);
        }
    }
    doc.addLine(" ");
    doc.addLine(ErrorLine(settings, false));
    doc.addLine(SecretaryLine(settings.secretary));
    doc.addLine(SecretaryEmailLine(settings.secretary));
}

void Build_Confirmation(Tdmod& m, const ReportSettings& settings, ClassNames& names, print::RichDoc& doc,
                        OwedLines* owed)
{
    Confirmation_Heading(m, settings, doc);
    Confirmation_Dog(m, settings, names, doc);
    Confirmation_Close(m, settings, doc, owed);
}

std::optional<MailMessage> Confirmation_Mail(Tdmod& m, const ReportSettings& settings, const print::RichDoc& doc)
{
    // A secretary address equal to ini::kUnknown ends here with the prompt to fill in the
    // defaults; the owner's address is not looked at.
    if (settings.secretary.email == ini::kUnknown) {
        m.prompter().Show_Message("", "", kNoSecretaryEmail);
        return std::nullopt;
    }
    const std::string recipient = m.TzDbf1.text(E::email);
    if (recipient.empty()) {
        m.prompter().Show_Message("", "", kNoOwnerEmail);
        return std::nullopt;
    }
    MailMessage mail;
    mail.subject = "Entry Confirmation - " + settings.clubName;
    // The body keeps the document's line breaks as CR LF, with each line's trailing blanks
    // removed.
    for (const std::string& line : doc.lines()) mail.body += trimRight(line) + "\r\n";
    mail.senderName = settings.secretary.name;
    mail.senderAddress = settings.secretary.email;
    mail.recipient = recipient;
    return mail;
}

} // namespace bw
