#include "mail/MailUpdate.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "data/CursorKeeper.h"
#include "data/DataRoot.h"
#include "data/IniFile.h"
#include "data/Prompter.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"
#include "mail/MailList.h"
#include "numbering/ExhibitNumbers.h"
#include "print/Utf8.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace bw::mail {

namespace {

using E = tables::Entries;
using ML = tables::Mail;

constexpr size_t kHistoryQuestionLength = 20;

size_t charCount(const std::string& s)
{
    return print::utf8Decode(s).size();
}

// text cut or padded with blanks to width characters
std::string fitted(const std::string& text, size_t width)
{
    std::u32string u = print::utf8Decode(text);
    u.resize(width, U' ');
    return print::utf8Encode(u);
}

std::vector<std::string> splitHistory(const std::string& history)
{
    std::vector<std::string> items;
    size_t at = 0;
    const std::string h = trim(history);
    while (!h.empty() && at <= h.size()) {
        size_t comma = h.find(',', at);
        if (comma == std::string::npos) comma = h.size();
        const std::string item = trim(h.substr(at, comma - at));
        if (!item.empty()) items.push_back(item);
        at = comma + 1;
    }
    return items;
}

// One record of the list as the update holds it: every field's text and the mark, and
// for a record the list held before the run, its second owner and first address line as
// they were (what the second-owner dialog shows as the list's).
struct ListRecord {
    std::vector<std::string> values;  // by field number - 1
    bool deleted = false;
    bool addedInRun = false;
    std::string listOwner2, listAddress1;
};

// The fields always taken from the entry: the list's and the entry's of the same name.
// The country goes with the rest of the address (the list's field is the narrower: a
// longer name is cut to it, as typed into the list).
constexpr std::pair<xbase::FieldRef, xbase::FieldRef> kCopied[] = {
    {ML::address2, E::address2}, {ML::address3, E::address3}, {ML::address4, E::address4},
    {ML::zip, E::zip},           {ML::country, E::country},   {ML::phone, E::phone},
    {ML::email, E::email},       {ML::salutation, E::salutation}};

// The list's fields the update reads and writes; 0 when the list has no such field.
struct ListFields {
    explicit ListFields(const xbase::Table& t)
        : first(t.fieldNumber(ML::first)), last(t.fieldNumber(ML::last)), owner2(t.fieldNumber(ML::owner2)),
          lastshow(t.fieldNumber(ML::lastshow)), address1(t.fieldNumber(ML::address1)),
          salutation(t.fieldNumber(ML::salutation))
    {
        for (const auto& [listField, entryField] : kCopied) copied.push_back(t.fieldNumber(listField));
    }
    int first, last, owner2, lastshow, address1, salutation;
    std::vector<int> copied;  // always taken from the entry, as kCopied lists them
};

// The open list's file, index and view, so that it can be opened again as it was.
struct ListView {
    explicit ListView(const xbase::Table& t)
        : path(t.fileName()), index(t.indexFile()), tags(t.tags()), view(CursorView::of(t))
    {
    }
    void reopen(xbase::Table& t) const
    {
        t.setFileName(path);
        t.setExclusive(true);
        t.open();
        if (!tags.empty()) t.makeIndex(index, tags);
        view.restoreView(t);
        t.first();
    }
    std::string path, index;
    xbase::TagList tags;
    CursorView view;
};

void writeList(const xbase::Table& structure, const std::string& path, const std::vector<ListRecord>& records)
{
    std::error_code ec;
    fs::remove(path, ec);
    structure.copyStructure(path);
    xbase::Table t;
    t.setFileName(path);
    t.setExclusive(true);
    t.open();
    const int fields = t.fieldCount();
    std::vector<std::string> names;
    for (int f = 1; f <= fields; ++f) names.push_back(t.fieldName(f));
    for (const ListRecord& r : records) {
        t.append();
        for (int f = 0; f < fields; ++f) t.setField(names[f], r.values[f]);
        t.post();
        if (r.deleted) t.poke("*", 0, t.recNo());
    }
    t.close();
}

} // namespace

std::string appendShow(const std::string& history, int showNum)
{
    const std::string number = std::to_string(showNum);
    for (const std::string& item : splitHistory(history))
        if (item == number) return trimRight(history);
    const std::string h = trimRight(history);
    return h.empty() ? number : h + ", " + number;
}

std::string crunchHistory(const std::string& history, size_t limit)
{
    std::vector<std::string> items = splitHistory(history);
    auto joined = [&items] {
        std::string s;
        for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
        return s;
    };
    while (items.size() > 1 && charCount(joined()) > limit) items.erase(items.begin());
    return joined();
}

std::string personKey(const std::string& last, const std::string& first)
{
    return upperAscii(fitted(trimRight(last), 20) + fitted(trimRight(first), 25));
}

UpdateResult Update_MailList(Tdmod& m, xbase::Table& entries, int showNum, ReplaceChoices& choices,
                             const UpdateQuestions& questions)
{
    xbase::Table& list = m.Mail;
    const ListFields lf(list);
    const int fieldCount = list.fieldCount();

    // The list as it stands, and where each person is: the first record of a name,
    // one not marked deleted before a marked one.
    std::vector<ListRecord> records;
    records.reserve(list.recordCount() + entries.recordCount());
    std::unordered_map<std::string, size_t> byPerson;
    const uint32_t count = list.recordCount();
    for (uint32_t r = 1; r <= count; ++r) {
        ListRecord rec;
        rec.values.reserve(fieldCount);
        for (int f = 1; f <= fieldCount; ++f) rec.values.push_back(list.peek(f, r));
        rec.deleted = list.peek(0, r) == "*";
        if (lf.owner2) rec.listOwner2 = trimRight(rec.values[lf.owner2 - 1]);
        if (lf.address1) rec.listAddress1 = trimRight(rec.values[lf.address1 - 1]);
        const std::string key = personKey(lf.last ? rec.values[lf.last - 1] : "", lf.first ? rec.values[lf.first - 1] : "");
        auto [it, inserted] = byPerson.emplace(key, records.size());
        if (!inserted && records[it->second].deleted && !rec.deleted) it->second = records.size();
        records.push_back(std::move(rec));
    }
    auto value = [](ListRecord& rec, int field) -> std::string* { return field > 0 ? &rec.values[field - 1] : nullptr; };

    const int eLast = entries.fieldNumber(E::last), eFirst = entries.fieldNumber(E::first);
    const int eSalutation = entries.fieldNumber(E::salutation), eOwner2 = entries.fieldNumber(E::owner2);
    const int eAddress1 = entries.fieldNumber(E::address1);
    std::vector<int> eCopied;
    for (const auto& [listField, entryField] : kCopied) eCopied.push_back(entries.fieldNumber(entryField));
    auto entryText = [&entries](int field, uint32_t r) { return field > 0 ? entries.peek(field, r) : std::string(); };

    UpdateResult result;
    std::string previous;
    // The answers given for a person and a second owner of the show, so that an exhibitor
    // whose dogs are owned with several people in turn is asked once about each of them.
    std::unordered_map<std::string, ReplaceChoices> answered;
    bool asking = bool(questions.secondOwner);
    const std::vector<uint32_t> walk = entries.visibleRecords();
    size_t done = 0;
    for (uint32_t r : walk) {
        if (questions.stop && questions.stop(done++, walk.size())) {
            result.stopped = true;
            return result;
        }
        const std::string last = entryText(eLast, r), first = entryText(eFirst, r);
        const std::string owner2 = entryText(eOwner2, r);
        const std::string key = upperAscii(last + first + entryText(eSalutation, r)) + upperAscii(trimRight(owner2));
        if (key == previous) {
            ++result.repeated;
            continue;
        }
        previous = key;

        const std::string person = personKey(last, first);
        auto found = byPerson.find(person);
        if (found == byPerson.end()) {
            ListRecord rec;
            rec.addedInRun = true;
            rec.values.assign(fieldCount, std::string());
            auto set = [&](int field, const std::string& v) {
                if (std::string* p = value(rec, field)) *p = v;
            };
            set(lf.first, first);
            set(lf.last, trimRight(last));
            set(lf.owner2, owner2);
            set(lf.address1, entryText(eAddress1, r));
            for (size_t i = 0; i < lf.copied.size(); ++i) set(lf.copied[i], entryText(eCopied[i], r));
            set(lf.lastshow, std::to_string(showNum));
            byPerson.emplace(person, records.size());
            records.push_back(std::move(rec));
            ++result.added;
            continue;
        }

        ListRecord& rec = records[found->second];
        ReplaceChoices these = choices;
        const std::string recordOwner2 = lf.owner2 ? trimRight(rec.values[lf.owner2 - 1]) : "";
        if (rec.addedInRun) {
            // Both second owners come from this show: the first entry's stays, with its address.
            if (upperAscii(recordOwner2) != upperAscii(trimRight(owner2))) these = {false, false};
        } else if (upperAscii(rec.listOwner2) != upperAscii(trimRight(owner2))) {
            const std::string pair = person + "\n" + upperAscii(trimRight(owner2));
            if (const auto a = answered.find(pair); a != answered.end()) {
                these = a->second;
            } else if (asking) {
                const SecondOwnerCase c{trim(first) + " " + trim(last), rec.listOwner2, rec.listAddress1,
                                        trimRight(owner2), trimRight(entryText(eAddress1, r))};
                const SecondOwnerAnswer answer = questions.secondOwner(c, choices);
                if (answer.then == SecondOwnerAnswer::Then::Stop) {
                    result.stopped = result.keptPart = true;
                    result.stoppedAt = c.name;
                    break;
                }
                if (answer.then == SecondOwnerAnswer::Then::SameForTheRest) asking = false;
                choices = these = answer.choices;
                answered.emplace(pair, these);
            }
        }
        if (these.owner2)
            if (std::string* p = value(rec, lf.owner2)) *p = owner2;
        if (these.address1)
            if (std::string* p = value(rec, lf.address1)) *p = entryText(eAddress1, r);
        for (size_t i = 0; i < lf.copied.size(); ++i)
            if (std::string* p = value(rec, lf.copied[i])) *p = entryText(eCopied[i], r);
        if (std::string* history = value(rec, lf.lastshow)) {
            const std::string before = trimRight(*history);
            std::string after = appendShow(before, showNum);
            if (after != before && charCount(after) > kHistoryQuestionLength) {
                const std::string name = trim(first) + " " + trim(last);
                std::optional<std::string> edited =
                    questions.longHistory
                        ? questions.longHistory(name, after)
                        : m.prompter().Ask_Text("Too Much Data for this record", "Crunch Last Show Field", after, "?");
                if (edited) after = *edited;
            }
            *history = after;
        }
        ++result.updated;
    }

    // All or nothing: the new list beside the old, renamed over it.
    const ListView view(list);
    const std::string fresh = view.path + ".new";
    try {
        writeList(list, fresh, records);
    } catch (...) {
        std::error_code ec;
        fs::remove(fresh, ec);
        throw;
    }
    list.close();
    std::error_code ec;
    fs::rename(fresh, view.path, ec);
    if (ec) {
        fs::remove(fresh, ec);
        view.reopen(list);
        throw DataError("Cannot write " + view.path);
    }
    view.reopen(list);
    return result;
}

int lastShowProcessed(const Tdmod& m)
{
    return Lenient_Int(IniFile(m.SettingsPath()).readString(ini::kLastShow, ini::kLastShowNumber, "0"));
}

void setLastShowProcessed(const Tdmod& m, int showNum)
{
    IniFile ini(m.SettingsPath());
    ini.writeString(ini::kLastShow, ini::kLastShowNumber, std::to_string(showNum));
    ini.save();
}

std::string clubMismatch(const std::string& listClub, const std::string& showClub)
{
    if (listClub == showClub) return {};
    return "The current Mailing List is NOT VALID for the Current Show -;The Club Codes differ - " + listClub +
           " vs " + showClub + "; Aborting Update";
}

bool Process_Entries(Tdmod& m, xbase::Table& entries, int showNum, ReplaceChoices& choices,
                     const UpdateQuestions& questions, UpdateResult* result)
{
    if (lastShowProcessed(m) >= showNum &&
        m.prompter().Show_Message("", "?", "That show has already been processed.;; Do you really want to process it again?",
                                  "Yes No") == 'N')
        return false;
    m.beforeBulkWrite("Process A Show");
    const UpdateResult r = Update_MailList(m, entries, showNum, choices, questions);
    if (result) *result = r;
    // A run stopped at the dialog has written what it did, but the show is not marked as
    // processed: running it again brings in the rest without asking "already processed".
    if (r.stopped) return false;
    setLastShowProcessed(m, showNum);
    return true;
}

std::string stoppedPartMessage(const UpdateResult& result)
{
    return "Processing stopped at " + result.stoppedAt + ".;;The exhibitors before are in the mailing list (" +
           std::to_string(result.added) + " added, " + std::to_string(result.updated) +
           " brought up to date); the rest of the show is not. The show is not marked as processed: "
           "process it again to bring in the rest (nobody is listed twice).";
}

ProcessOutcome Process_Show(Tdmod& m, ReplaceChoices& choices, const UpdateQuestions& questions,
                            UpdateResult* outResult)
{
    UpdateResult ignored;
    UpdateResult& result = outResult ? *outResult : ignored;
    Prompter& p = m.prompter();
    const bool showOpen = !m.show.entriesPath.empty() && m.TzDbf1.isOpen();
    if (showOpen) {
        const char answer = p.Show_Message("", "?", "Process the current show?", "Yes No Cancel");
        if (answer == 'C') return ProcessOutcome::Cancelled;
        if (answer == 'Y') {
            const std::string mismatch = clubMismatch(listClub(m.Mail.fileName()), m.show.clubId);
            if (!mismatch.empty()) {
                p.Show_Message("", "", mismatch);
                return ProcessOutcome::ClubMismatch;
            }
            if (!Process_Entries(m, m.TzDbf1, Parse_ShowFileName(m.show.entriesPath).showNum, choices, questions,
                                 &result))
                return result.stopped ? ProcessOutcome::Stopped : ProcessOutcome::NotAgain;
            p.Show_Message("", "", "All Done!");
            return ProcessOutcome::Done;
        }
    }

    // Another show: the open one is closed meanwhile and opened again however this ends.
    const std::string reopen = showOpen ? m.TzDbf1.fileName() : std::string();
    struct Reopen {
        Tdmod& m;
        const std::string& path;
        ~Reopen()
        {
            if (path.empty()) return;
            try {
                m.TzDbf1.close();
                m.Open_ShowEntries(path);
            } catch (...) {
            }
        }
    } restore{m, reopen};
    if (showOpen) m.TzDbf1.close();

    FileRequest request;
    request.title = "Brindlewick Manager Databases";
    request.filter = "Show Databases  (*.dbf)|*.dbf";
    request.defaultExt = "dbf";
    request.folder = m.ShowsPath;
    // Preset with the show opened last as a whole path, as Open Existing Show does: the
    // setting holds it relative to the data root.
    const std::string last = m.Get_LastShow();
    if (!last.empty() && last != ini::kUnknown) request.fileName = last;
    const std::optional<std::string> chosen = p.Ask_Open_File(request);
    if (!chosen) return ProcessOutcome::Cancelled;

    m.TzDbf1.close();
    m.Open_ShowEntries(*chosen);
    const bool done = Process_Entries(m, m.TzDbf1, Parse_ShowFileName(*chosen).showNum, choices, questions, &result);
    m.TzDbf1.close();
    if (!done) return result.stopped ? ProcessOutcome::Stopped : ProcessOutcome::NotAgain;
    p.Show_Message("", "", "All Done!");
    return ProcessOutcome::Done;
}

} // namespace bw::mail
