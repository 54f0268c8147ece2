/*
 * Helpers behind the mailing list window. They derive a list's club and name from its file path,
 * open a list file or a club's list into the data module's Mail table, and decide which list to
 * open when the window is activated. They also read the deleted and stored counts and the order
 * wording from the table. The opening paths close Mail before they open, so only one list is open
 * at a time.
 */
#include "mail/MailList.h"

#include <filesystem>

#include "data/DataRoot.h"
#include "data/Prompter.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"

namespace fs = std::filesystem;

namespace bw::mail {

namespace {
using ML = tables::Mail;
} // namespace

std::string listClub(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    // The search is case-sensitive and uses the first match: "ABCMail.dbf" gives "ABC", while
    // "abcmail.dbf" stays whole.
    const size_t at = name.find("Mail.dbf");
    return at == std::string::npos ? name : name.substr(0, at);
}

std::string listName(const std::string& path)
{
    std::string name = fs::path(path).filename().string();
    // The extension is compared case-insensitively, so "Club.DBF" gives "Club"; names shorter than
    // four characters come back unchanged.
    if (name.size() >= 4 && equalsNoCase(name.substr(name.size() - 4), ".dbf")) name.resize(name.size() - 4);
    return name;
}

std::string listCaption(const std::string& path)
{
    return "Mailing List Database for " + listClub(path);
}

void Open_MailList(Tdmod& m, const std::string& path)
{
    m.Mail.close();
    const fs::path p(path);
    const std::string stem = p.stem().string();
    // The stem must pass requireSafeName because it forms the index file's name under IndexsPath.
    requireSafeName("mailing list", stem);
    // A bare file name is looked for in the current folder.
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    m.openTable(m.Mail, layouts::Mail(), findFile(folder, p.filename().string()), m.IndexsPath + "/" + stem + ".mdx");
}

void Open_ListFor(Tdmod& m, const std::string& file, const std::string& clubId)
{
    if (file.empty()) {
        m.Mail.close();
        m.Open_Mail(clubId);
        return;
    }
    // A name without '/' is looked up in MailDataPath; a path containing '/' is used as given.
    const std::string path = file.find('/') == std::string::npos ? findFile(m.MailDataPath, file) : file;
    if (!fs::exists(path)) throw DataError("No such mailing list: " + path);
    Open_MailList(m, path);
}

bool hasListFiles(const std::string& folder)
{
    std::error_code ec;
    // With an error code, a missing or unreadable folder leaves the iterator at its end, so the
    // function returns false instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file(ec) && equalsNoCase(ext, ".dbf")) return true;
    }
    return false;
}

bool Choose_MailList(Tdmod& m)
{
    FileRequest request;
    request.title = "Specialty Show Mailing Lists";
    request.filter = "Mailing List Databases  (*.dbf)|*.dbf";
    request.folder = m.MailDataPath;
    const std::string last = m.Get_LastMail();
    // When the last list is unknown, the dialog opens with no preset file name.
    if (last != ini::kUnknown) request.fileName = last;
    const std::optional<std::string> chosen = m.prompter().Ask_Open_File(request);
    if (!chosen) return false;
    // The chosen list replaces the open one, so that choosing another list always
    // shows the list chosen.
    Open_MailList(m, *chosen);
    // The list is remembered only after Open_MailList has returned without throwing.
    m.Set_LastMail(*chosen);
    return true;
}

bool Open_ListOnActivation(Tdmod& m, bool folderHadLists)
{
    // A show counts as open only when it has an entries path and its entries table is open.
    const bool showOpen = !m.show.entriesPath.empty() && m.TzDbf1.isOpen();
    auto showClub = [&m, showOpen] {
        if (showOpen) return m.show.clubId;
        // With no show open, club slot 1 of the settings file supplies the club.
        return readClub(IniFile(m.SettingsPath()), 1).clubId;
    };
    if (!folderHadLists) {
        if (!m.Mail.isOpen()) m.Open_Mail(showClub());
        return m.Mail.isOpen();
    }
    if (!showOpen) {
        Choose_MailList(m);
        return m.Mail.isOpen();
    }
    bool hadList = false;
    // A list of a club other than the show's is closed, and hadList records that, which decides
    // below between opening the show club's list and asking the user.
    if (m.Mail.isOpen() && listClub(m.Mail.fileName()) != m.show.clubId) {
        m.Mail.close();
        hadList = true;
    }
    if (m.Mail.isOpen()) return true;
    // The show club's list is opened when its file exists or when no other list had been open;
    // after another club's list was closed and this club has no file, the user chooses instead.
    if (fs::exists(m.Mail_Path(m.show.clubId)) || !hadList) m.Open_Mail(m.show.clubId);
    else Choose_MailList(m);
    return m.Mail.isOpen();
}

bool toggleStored(xbase::Table& mail)
{
    const bool stored = !mail.fieldBool(ML::stored);
    mail.setFieldBool(ML::stored, stored);
    // post writes the flipped mark back to the record.
    mail.post();
    return stored;
}

ListCounts countList(const xbase::Table& mail)
{
    ListCounts c;
    // When the table has no stored field (fieldNumber of 0 or less), only deleted records are
    // counted.
    const int stored = mail.fieldNumber(ML::stored);
    const uint32_t n = mail.recordCount();
    for (uint32_t r = 1; r <= n; ++r) {
        // Column 0 is the dBase deletion flag, and records are numbered from 1 to recordCount.
        if (mail.peek(0, r) == "*") ++c.deleted;
        if (stored > 0) {
            const std::string v = mail.peek(stored, r);
            // A stored value counts when it starts with T, t, Y or y, the dBase values for true.
            if (!v.empty() && (v[0] == 'T' || v[0] == 't' || v[0] == 'Y' || v[0] == 'y')) ++c.stored;
        }
    }
    return c;
}

const ListOrder& listOrderOf(const std::string& tag)
{
    static const ListOrder kOrders[] = {{"NAME", "Last Name", "Last Name"},
                                        {"ZIP", "Postal Code", "Zip Code"},
                                        {"emailsrt", "Email Address", "Email Address"}};
    // Only the first letter matters, in any case: "zip" gives ZIP, "E…" gives emailsrt, and an
    // empty tag or any other letter gives NAME.
    const char c = tag.empty() ? 'N' : static_cast<char>(std::toupper(static_cast<unsigned char>(tag[0])));
    if (c == 'Z') return kOrders[1];
    if (c == 'E') return kOrders[2];
    return kOrders[0];
}

std::string lastShowShown(const Tdmod& m)
{
    const std::string v = IniFile(m.SettingsPath()).readString(ini::kLastShow, ini::kLastShowNumber, "0");
    return v == ini::kUnknown ? "??" : v;
}

} // namespace bw::mail
