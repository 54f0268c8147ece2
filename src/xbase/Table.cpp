/*
 * Implements Table as a cursor over one dBase table, with Impl holding the open DbfFile and
 * MemoFile, the current record number, an edit buffer, in-memory TagIndex orders saved to an .mdx
 * file, visibility rules and event subscribers. Field reads go through row(), which picks the edit
 * buffer, the current record or a blank record. Field writes are encoded into the edit buffer and
 * reach the file only at post, while peek, poke, pack and zap work on stored records directly.
 * Every write updates the tags in memory and marks the .mdx stale until close or a bulk rewrite
 * writes it. Most cursor moves first post a pending edit, and changes are announced through Move,
 * State, Post or Rows callbacks.
 */
#include "xbase/Table.h"

#include "xbase/DbfFile.h"
#include "xbase/Expression.h"
#include "xbase/FieldValue.h"
#include "xbase/Mdx.h"
#include "xbase/MemoFile.h"
#include "xbase/TagIndex.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace xbase {

namespace {

// Which kind of change a subscriber hears about; notify calls only the subscribers registered for
// the given one.
enum class Event { Move, State, Post, Rows };

// Folds only ASCII A-Z; any other byte, including those above 127, must match exactly.
bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string trimmed(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

// A sign, then digits with at most one point, and at least one digit: "-.5" and "3." pass, while
// ".", "1e3" and "1.2.3" do not.
bool isNumberText(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') digits = true;
        else if (s[i] == '.' && !point) point = true;
        else return false;
    }
    return digits;
}

} // namespace

struct Table::Impl {
    explicit Impl(Table& t) : self(t) {}

    Table& self;
    std::string path;
    // Passed to DbfFile::open; a change made while open takes effect through setExclusive's
    // reopen.
    bool exclusive = true;
    bool readOnly = false;
    FieldList givenFields;
    // Given to DbfFile::open with the fields, and what codePage() reports while no file is open.
    CodePage createCodePage = CodePage::CP850;

    DbfFile file;
    MemoFile memo;
    std::vector<std::string> notes; // the header's, and the memo file's when it is missing
    // One record of blanks, recordLength long, set at open; row() shows it when no record is
    // current, and append and clearRecord start from it.
    std::string blankRecord;

    // cursor
    uint32_t cur = 0;
    // eof and bof are both true when no record is current; a failed step forward sets only eof, a
    // failed step back only bof.
    bool eof = true;
    bool bof = true;
    bool peeking = false; // a predicate is looking at a record that is not the cursor's
    TableState state = TableState::Inactive;
    // The record being edited or inserted, empty in Browse; only post writes it to the file.
    std::string buffer;

    // indexes
    std::string indexPath;
    TagList tagDefs;
    std::vector<TagIndex> tags;
    // Index into tags of the order in use; -1 walks in record-number order.
    int order = -1;
    bool indexStale = false; // the .mdx on disk lags behind the records

    // visibility
    bool hideDeleted = false;
    Expression filterExpr;
    std::function<bool(const Table&)> filterPredicate;
    Expression whileExpr;
    std::function<bool(const Table&)> whilePredicate;

    struct Subscriber {
        int id;
        Event event;
        Callback callback;
    };
    std::vector<Subscriber> subscribers;
    int nextId = 1;

    // ---- helpers ------------------------------------------------------------------
    [[noreturn]] void fail(const std::string& message) const { throw DbfError(path, message); }

    void requireOpen() const
    {
        if (!file.isOpen()) fail("The table " + path + " is not open.");
    }

    // 0 while closed, so scans and record checks find no records.
    uint32_t count() const { return file.isOpen() ? file.header().recordCount : 0; }
    size_t recordLength() const { return file.header().recordLength; }
    const std::vector<FieldSlot>& slots() const { return file.header().slots; }

    const char* record(uint32_t recNo) const
    {
        return file.record(recNo);
    }

    // The bytes the field accessors read: the edit buffer while editing, else the
    // current record, else a blank record.
    const char* row() const
    {
        // While a predicate peeks, the stored record is read even during an edit, so filters judge
        // what is on file.
        if (!peeking && (state == TableState::Edit || state == TableState::Insert)) return buffer.data();
        if (cur > 0 && cur <= count()) return record(cur);
        return blankRecord.data();
    }

    const FieldSlot& slot(std::string_view name) const
    {
        requireOpen();
        // Callers mostly read a record's fields one after another, so the field after
        // the one found last is tried first; it saves the search on every field read.
        const std::vector<FieldSlot>& all = slots();
        // Example: with 5 fields and field 2 found last, field 3 is tried first; after the last
        // field the guess wraps to field 0. A miss falls back to the full scan.
        size_t guess = lastSlot + 1 < all.size() ? lastSlot + 1 : 0;
        if (guess < all.size() && sameNameIgnoringCase(all[guess].name, name)) return all[lastSlot = guess];
        for (size_t i = 0; i < all.size(); ++i)
            if (sameNameIgnoringCase(all[i].name, name)) return all[lastSlot = i];
        fail("The table " + path + " has no field named " + std::string(name) + ".");
    }
    // Mutable because the const lookups update it.
    mutable size_t lastSlot = 0;

    // The file's field numbers of the names of each list a FieldRef came from, by the
    // list's address: -1 not yet looked up, 0 missing. Emptied when the file opens or
    // closes, since another file may lay its fields out otherwise.
    struct Resolved {
        const char* const* names;
        std::vector<int> numbers;
    };
    // Looked up by the names array's address, so FieldRefs built from the same list share one
    // vector; the search is linear in the number of lists.
    mutable std::vector<Resolved> resolved;

    int numberOf(const FieldRef& f) const
    {
        requireOpen();
        Resolved* list = nullptr;
        for (Resolved& r : resolved)
            if (r.names == f.names) list = &r;
        if (!list) list = &resolved.emplace_back(Resolved{f.names, {}});
        const size_t i = size_t(f.index);
        // The vector grows to cover f.index, filling new entries with -1 (not yet looked up).
        if (i >= list->numbers.size()) list->numbers.resize(i + 1, -1);
        int& n = list->numbers[i];
        if (n < 0) {
            // Set to 0 before the search, so a name the file lacks is cached as missing and not
            // searched for again; a hit stores its 1-based number.
            n = 0;
            const std::vector<FieldSlot>& all = slots();
            for (size_t k = 0; k < all.size() && n == 0; ++k)
                if (sameNameIgnoringCase(all[k].name, f.name())) n = int(k + 1);
        }
        return n;
    }

    const FieldSlot& slot(const FieldRef& f) const
    {
        const int n = numberOf(f);
        if (n == 0) fail("The table " + path + " has no field named " + std::string(f.name()) + ".");
        return slots()[size_t(n - 1)];
    }

    long intOf(const FieldSlot& s) const;
    bool boolOf(const FieldSlot& s) const;
    void set(const FieldSlot& s, std::string_view value);
    void setInt(const FieldSlot& s, long value);

    const FieldSlot& slotNumber(int number) const
    {
        requireOpen();
        if (number < 1 || number > int(slots().size()))
            fail("The table " + path + " has no field number " + std::to_string(number) + ".");
        return slots()[size_t(number - 1)];
    }

    void checkRecNo(uint32_t recNo) const
    {
        requireOpen();
        if (recNo < 1 || recNo > count())
            fail("The table " + path + " has no record " + std::to_string(recNo) + ".");
    }

    std::string textOf(const char* rec, const FieldSlot& s) const
    {
        std::string_view raw(rec + s.offset, size_t(s.length));
        const dbf::Header& h = file.header();
        switch (s.coding) {
        case FieldCoding::Text:
        case FieldCoding::Number:
            // Some writers pad with NUL bytes where dBase pads with blanks.
            if (raw.back() == '\0') return toUtf8(withBlanks(raw), h.codePage);
            return toUtf8(raw, h.codePage);
        case FieldCoding::Date:
            raw = raw.substr(0, 8); // go-dbf writes dates 10 wide, the last two blank
            if (raw.find('\0') != std::string_view::npos) return toUtf8(withBlanks(raw), h.codePage);
            return toUtf8(raw, h.codePage);
        case FieldCoding::Logical:
            switch (fieldvalue::parseLogical(raw[0])) {
            case fieldvalue::Logical::True: return "T";
            case fieldvalue::Logical::False: return "F";
            case fieldvalue::Logical::Unset: return " ";
            }
            return " ";
        default:
            return foreignText(rec, s, raw);
        }
    }

    // Turns the trailing run of NULs and blanks into blanks: "AB" followed by two NULs gives "AB"
    // and two blanks, while a NUL followed by other text stays.
    static std::string withBlanks(std::string_view raw)
    {
        std::string t(raw);
        for (size_t i = t.size(); i > 0 && (t[i - 1] == '\0' || t[i - 1] == ' '); --i) t[i - 1] = ' ';
        return t;
    }

    bool flagSet(const char* rec, int bit) const
    {
        const dbf::Header& h = file.header();
        // A negative bit, or one beyond the record's null-flag bytes, reads as unset.
        if (bit < 0 || bit >= h.nullFlagsLength * 8) return false;
        // Bit 10 is in the flag byte at nullFlagsOffset + 1, at shift 2, counting from the least
        // significant bit.
        return ((unsigned char)rec[h.nullFlagsOffset + bit / 8] >> (bit % 8)) & 1;
    }

    // A 4-byte field holds the block number as a little-endian integer; wider fields hold it as
    // digits, and any other character among them is skipped.
    uint32_t memoBlock(std::string_view raw) const
    {
        if (raw.size() == 4) return uint32_t(little(raw, 4));
        uint64_t n = 0;
        for (char c : raw)
            if (c >= '0' && c <= '9' && n < 0xFFFFFFFFu) n = n * 10 + uint64_t(c - '0');
        return n > 0xFFFFFFFFu ? 0 : uint32_t(n);
    }

    static uint64_t little(std::string_view raw, size_t n)
    {
        uint64_t v = 0;
        // raw[n-1] is the most significant byte: bytes 01 02 give 0x0201.
        for (size_t i = n; i-- > 0;) v = (v << 8) | (unsigned char)raw[i];
        return v;
    }

    static uint64_t big(std::string_view raw, size_t n)
    {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v = (v << 8) | (unsigned char)raw[i];
        return v;
    }

    // dBase 7 stores doubles big-endian with the bits arranged so that the bytes sort
    // as the numbers do: a set top bit marks a positive number (cleared to read it),
    // negative numbers have every bit inverted.
    static double sortableDouble(std::string_view raw)
    {
        uint64_t bits = big(raw, 8);
        // Positive example: 1.0 is 0x3FF0000000000000 and is stored as 0xBFF0000000000000;
        // clearing the top bit gives it back. A stored value with the top bit clear is inverted
        // whole.
        bits = (bits >> 63) ? bits & ~(uint64_t(1) << 63) : ~bits;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

    static std::string binaryStandIn(size_t bytes) { return "<binary " + std::to_string(bytes) + " bytes>"; }

    // The types the program reads from other programs' tables but never writes.
    std::string foreignText(const char* rec, const FieldSlot& s, std::string_view raw) const
    {
        const dbf::Header& h = file.header();
        // A field whose null flag is set shows as empty before its bytes are looked at.
        if (flagSet(rec, s.nullBit)) return {};
        switch (s.coding) {
        case FieldCoding::MemoText:
        case FieldCoding::MemoBinary: {
            uint32_t block = memoBlock(raw);
            // Block 0, or a memo file that could not be opened at open, shows the memo empty.
            if (block == 0 || !memo.isOpen()) return {};
            MemoFile::Memo m = memo.read(block);
            // Binary content is never converted: an empty memo stays empty, and any other shows
            // its size, e.g. "<binary 1024 bytes>".
            if (m.binary || s.coding == FieldCoding::MemoBinary) return m.bytes.empty() ? "" : binaryStandIn(m.bytes.size());
            return toUtf8(m.bytes, h.codePage);
        }
        case FieldCoding::Int32: return std::to_string(int32_t(uint32_t(little(raw, 4))));
        // Big-endian with the sign bit flipped: stored 0x80000001 reads 1, and 0x7FFFFFFF reads
        // -1.
        case FieldCoding::Int32Sortable: return std::to_string(int32_t(uint32_t(big(raw, 4)) ^ 0x80000000u));
        case FieldCoding::Double: {
            uint64_t bits = little(raw, 8);
            double v;
            std::memcpy(&v, &bits, sizeof v);
            return fieldvalue::formatDouble(v);
        }
        case FieldCoding::DoubleSortable:
            // An all-zero field reads as empty rather than as a number.
            return raw.find_first_not_of('\0') == std::string_view::npos ? "" : fieldvalue::formatDouble(sortableDouble(raw));
        case FieldCoding::Currency: return fieldvalue::formatCurrency(int64_t(little(raw, 8)));
        case FieldCoding::DateTime:
            // All blanks is empty. Otherwise two little-endian 32-bit numbers, from bytes 0-3 and
            // bytes 4-7, go to formatDateTime.
            if (raw.find_first_not_of(' ') == std::string_view::npos) return {};
            return fieldvalue::formatDateTime(long(little(raw, 4)), long(little(raw.substr(4), 4)));
        case FieldCoding::Timestamp: {
            // Milliseconds since the start of Julian day 0.
            if (raw.find_first_not_of('\0') == std::string_view::npos) return {};
            double ms = sortableDouble(raw);
            // Written so that NaN also fails: negative, NaN or 1e15 and above show empty. Example:
            // 172805000 ms gives days 2 and 5000 ms into that day.
            if (!(ms >= 0 && ms < 1e15)) return {};
            long days = long(ms / 86400000.0);
            return fieldvalue::formatDateTime(days, long(ms - double(days) * 86400000.0));
        }
        case FieldCoding::Varchar: {
            // With the length bit set, the last byte holds the used length, capped at the field
            // width minus 1: width 10 with last byte 4 keeps the first 4 bytes.
            if (flagSet(rec, s.lengthBit)) raw = raw.substr(0, std::min<size_t>((unsigned char)raw.back(), raw.size() - 1));
            if (!raw.empty() && raw.back() == '\0') return toUtf8(withBlanks(raw), h.codePage);
            return toUtf8(raw, h.codePage);
        }
        case FieldCoding::Binary: {
            size_t n = raw.size();
            if (flagSet(rec, s.lengthBit)) n = std::min<size_t>((unsigned char)raw.back(), n - 1);
            return binaryStandIn(n);
        }
        default: return {};
        }
    }

    // Turns a UTF-8 value into the field's bytes at dest, by the field's type.
    void encode(const FieldSlot& s, std::string_view value, char* dest) const
    {
        // Throws DbfError naming the value, the field and the table; dest is untouched when it
        // does, since the copy into it is the last step.
        auto refuse = [&](const std::string& why) {
            fail("The value \"" + std::string(value) + "\" does not fit field " + s.name + " of the table " +
                 path + ": " + why + ".");
        };
        std::string bytes;
        switch (s.type) {
        case FieldType::Character:
            bytes = fromUtf8(value, file.header().codePage);
            bytes.resize(size_t(s.length), ' '); // cut to the width, or pad
            break;
        case FieldType::Numeric:
        case FieldType::Float: {
            // Written as dBase writes numbers: right-aligned with the field's decimals.
            std::string t = trimmed(value);
            // A blank value is accepted and stores an all-blank field.
            bytes.assign(size_t(s.length), ' ');
            if (t.empty()) break;
            if (!isNumberText(t)) refuse("it is not a number");
            // formatNumber reports false when the number does not fit the width with its decimals.
            if (!fieldvalue::formatNumber(fieldvalue::parseNumber(t), s.length, s.decimals, bytes.data()))
                refuse("it is wider than " + std::to_string(s.length) + " characters");
            break;
        }
        case FieldType::Date: {
            std::string t = trimmed(value);
            int y, m, d;
            // Empty stores 8 blanks; anything parseDate refuses is rejected.
            if (t.empty()) bytes = std::string(8, ' ');
            else if (fieldvalue::parseDate(t, y, m, d)) bytes = t;
            else refuse("a date is written YYYYMMDD");
            break;
        }
        case FieldType::Logical: {
            std::string t = trimmed(value);
            auto v = t.empty() ? fieldvalue::Logical::Unset : fieldvalue::parseLogical(t[0]);
            // Only the first character counts; whatever parseLogical reads as neither true nor
            // false stores a blank.
            bytes = v == fieldvalue::Logical::True ? "T" : v == fieldvalue::Logical::False ? "F" : " ";
            break;
        }
        default:
            // Other types are read but never written, so any change to them is refused.
            refuse("the program does not change fields of type " + std::string(1, char(s.type)));
        }
        std::memcpy(dest, bytes.data(), size_t(s.length));
    }

    void notify(Event e)
    {
        if (subscribers.empty()) return;
        // A callback may subscribe or unsubscribe: walk a copy of the ids.
        std::vector<int> ids;
        for (const Subscriber& s : subscribers)
            if (s.event == e) ids.push_back(s.id);
        for (int id : ids) {
            auto it = std::find_if(subscribers.begin(), subscribers.end(), [&](const Subscriber& s) { return s.id == id; });
            if (it != subscribers.end()) {
                // The callback is copied before the call, so one that unsubscribes itself does not
                // destroy the function it is running in.
                Callback cb = it->callback;
                cb();
            }
        }
    }

    void setState(TableState s)
    {
        // No notification when the state does not change.
        if (state == s) return;
        state = s;
        notify(Event::State);
    }

    // ---- visibility and order ------------------------------------------------------
    bool runPredicate(const std::function<bool(const Table&)>& pred, uint32_t recNo)
    {
        // The record is made current and peeking is set for the predicate's field reads; both are
        // restored whether the predicate returns or throws.
        uint32_t savedCur = cur;
        bool savedPeek = peeking;
        cur = recNo;
        peeking = true;
        bool ok;
        try {
            ok = pred(self);
        } catch (...) {
            cur = savedCur;
            peeking = savedPeek;
            throw;
        }
        cur = savedCur;
        peeking = savedPeek;
        return ok;
    }

    bool visible(uint32_t recNo)
    {
        const char* rec = record(recNo);
        // Tests the stored record, not the edit buffer. A record must pass the deleted test when
        // hiding is on, then the filter expression, then the filter predicate.
        if (hideDeleted && rec[0] == dbf::kDeleted) return false;
        if (!filterExpr.empty() && !filterExpr.evalLogical(rec, recNo)) return false;
        if (filterPredicate && !runPredicate(filterPredicate, recNo)) return false;
        return true;
    }

    bool whileHolds(uint32_t recNo)
    {
        if (!whileExpr.empty() && !whileExpr.evalLogical(record(recNo), recNo)) return false;
        if (whilePredicate && !runPredicate(whilePredicate, recNo)) return false;
        return true;
    }

    // Without an order, position p is record p + 1.
    uint32_t atPosition(size_t pos) const { return order >= 0 ? tags[size_t(order)].recordAt(pos) : uint32_t(pos + 1); }
    size_t positionOf(uint32_t recNo) const { return order >= 0 ? tags[size_t(order)].positionOf(recNo) : recNo - 1; }

    // The first visible record from pos in direction dir (+1/-1); 0 when none.
    uint32_t scan(long pos, int dir)
    {
        // pos is signed so that a backward scan ends at -1; each record is tested in turn, so a
        // long run of hidden records costs one test each.
        long n = long(count());
        for (; pos >= 0 && pos < n; pos += dir) {
            uint32_t r = atPosition(size_t(pos));
            if (visible(r)) return r;
        }
        return 0;
    }

    // Every record number may now name another record or none: no record is current
    // until the caller moves, and whoever lists the rows reads them again.
    void rowsReplaced()
    {
        cur = 0;
        eof = bof = true;
        notify(Event::Rows);
    }

    void goEnd(int dir)
    {
        // Scans forward from position 0 or backward from the last. A first visible record that
        // fails the while condition stays current but sets both eof and bof.
        uint32_t r = scan(dir > 0 ? 0 : long(count()) - 1, dir);
        cur = r;
        eof = bof = (r == 0);
        if (r && !whileHolds(r)) eof = bof = true;
        notify(Event::Move);
    }

    // One step; false when the walk ends (the cursor then stays where it was).
    bool step(int dir)
    {
        if (cur == 0) return false;
        // Resumes from the current record's position in the order, not from its record number.
        uint32_t r = scan(long(positionOf(cur)) + dir, dir);
        if (r == 0 || !whileHolds(r)) return false;
        cur = r;
        return true;
    }

    void skip(long n)
    {
        // skip(0) only clears eof and bof. Example: skip(3) with one more visible record ahead
        // steps once, then the second step fails, so the cursor stays on that record and eof is
        // set.
        int dir = n >= 0 ? 1 : -1;
        if (cur == 0) {
            eof = bof = true;
        } else if (n == 0) {
            eof = bof = false;
        } else {
            bool moved = true;
            for (long i = 0; i < (n < 0 ? -n : n) && moved; ++i) moved = step(dir);
            eof = dir > 0 && !moved;
            bof = dir < 0 && !moved;
        }
        notify(Event::Move);
    }

    // After a change of what is visible: stay when the current record still shows,
    // else move to the next one that does (or the one before).
    void resync()
    {
        if (!file.isOpen()) return;
        // Nothing moves and no Move notice goes out while the current record still passes.
        if (cur && visible(cur)) return;
        uint32_t r = 0;
        if (cur) {
            long pos = long(positionOf(cur));
            // Searches after the position, else before it; with no current record the search
            // starts at the top.
            r = scan(pos + 1, 1);
            if (!r) r = scan(pos - 1, -1);
        } else {
            r = scan(0, 1);
        }
        cur = r;
        eof = bof = (r == 0);
        notify(Event::Move);
    }

    // ---- writing -------------------------------------------------------------------
    void recordChanged(uint32_t recNo)
    {
        // Every tag takes the record's new key, and the .mdx on disk is marked stale until it is
        // written again.
        for (TagIndex& t : tags) t.update(record(recNo), recNo);
        if (!tags.empty()) indexStale = true;
    }

    void replace(uint32_t recNo, const char* bytes)
    {
        file.replaceRecord(recNo, bytes);
        recordChanged(recNo);
        notify(Event::Rows);  // its keys or its mark may have moved or hidden it
    }

    void appendRecord(const char* bytes)
    {
        file.appendRecord(bytes);
        // After the append the new record is the last by number, so count() is its number.
        uint32_t r = count();
        for (TagIndex& t : tags) t.append(record(r), r);
        if (!tags.empty()) indexStale = true;
        cur = r;
        eof = bof = false;
        notify(Event::Rows);
    }

    void postIfEditing()
    {
        // Goes through the public post, so Post, State and Rows subscribers hear of it.
        if (state == TableState::Edit || state == TableState::Insert) self.post();
    }

    void startEdit()
    {
        requireOpen();
        file.requireWritable();
        // An edit already under way keeps its buffer.
        if (state == TableState::Edit || state == TableState::Insert) return;
        // With no current record, editing starts an insert from a blank record; otherwise it edits
        // a copy of the current record.
        if (cur == 0) {
            buffer = blankRecord;
            setState(TableState::Insert);
        } else {
            buffer.assign(record(cur), recordLength());
            setState(TableState::Edit);
        }
    }

    // A filter or while condition; empty text gives the empty expression (none).
    Expression compileCondition(const std::string& expression, const std::string& role) const
    {
        Expression compiled;
        // Empty text gives no condition, even on a closed table; any other text needs the open
        // file's fields to compile.
        if (expression.empty()) return compiled;
        requireOpen();
        try {
            compiled = Expression::compile(expression, slots(), file.header().codePage);
        } catch (const ExpressionError& e) {
            fail("The " + role + " of the table " + path + " cannot be used. " + e.what());
        }
        if (compiled.type() != ValueType::Logical)
            fail("The " + role + " \"" + expression + "\" of the table " + path + " is not a condition.");
        return compiled;
    }

    // ---- indexes -------------------------------------------------------------------
    void buildTags(const TagList& defs)
    {
        // Checks and builds every tag in a local list first, so a failure leaves the tags in use
        // and their definitions as they were. Names must have 1 to 10 characters and differ
        // ignoring case.
        std::vector<TagIndex> built;
        for (const TagDef& def : defs) {
            if (def.name.empty() || def.name.size() > 10)
                fail("The tag name \"" + def.name + "\" of the table " + path + " must have 1 to 10 characters.");
            for (const TagIndex& t : built)
                if (sameNameIgnoringCase(t.def().name, def.name))
                    fail("The tag " + def.name + " of the table " + path + " is listed twice.");
            try {
                built.emplace_back(def, slots(), file.header().codePage);
            } catch (const ExpressionError& e) {
                fail("The tag " + def.name + " of the table " + path + " cannot be made. " + e.what());
            }
        }
        // All tags are filled from every stored record.
        TagIndex::buildAll(built, file.records(), count(), recordLength());
        tags = std::move(built);
        tagDefs = defs;
    }

    void writeIndexFile()
    {
        if (indexPath.empty() || !file.isOpen()) return;
        std::vector<MdxTagImage> images;
        images.reserve(tags.size());
        for (const TagIndex& t : tags) images.push_back(t.image());
        writeMdx(indexPath, std::filesystem::path(path).stem().string(), images);
        // The stale mark is cleared only after writeMdx returns, so a failed write leaves it set.
        indexStale = false;
    }

    void rebuildTags()
    {
        // Used after a bulk rewrite or truncation, where every record number may have changed.
        TagIndex::buildAll(tags, file.records(), count(), recordLength());
        if (!tags.empty()) indexStale = true;
    }
};

// ---------------------------------------------------------------------------------

Table::Table(FieldList fields) : d(std::make_unique<Impl>(*this))
{
    d->givenFields = std::move(fields);
}

Table::~Table()
{
    try {
        close();
    } catch (...) {
        // close() only throws when the index file cannot be written; a destructor
        // has nobody to tell, and the index is rebuilt at the next open anyway.
    }
}

// ---- file --------------------------------------------------------------------------

void Table::setFileName(const std::string& path) { d->path = path; }
const std::string& Table::fileName() const { return d->path; }

void Table::setExclusive(bool on)
{
    // Only a change reopens. The file is opened again under the new mode, the tags are rebuilt in
    // memory from their remembered definitions, and the order is restored by name; the .mdx is not
    // rewritten here, though a stale one is written by the close.
    if (d->exclusive == on) return;
    d->exclusive = on;
    if (isOpen()) {
        TagList defs = d->tagDefs;
        std::string index = d->indexPath;
        std::string tag = currentTag();
        close();
        open();
        if (!defs.empty()) {
            d->buildTags(defs);
            d->indexPath = index;
            setOrder(tag);
        }
    }
}

bool Table::exclusive() const { return d->exclusive; }
void Table::setFields(FieldList fields) { d->givenFields = std::move(fields); }
const FieldList& Table::fields() const { return d->file.isOpen() ? d->file.header().fields : d->givenFields; }
void Table::setCodePage(CodePage cp) { d->createCodePage = cp; }
CodePage Table::codePage() const { return d->file.isOpen() ? d->file.header().codePage : d->createCodePage; }
void Table::setReadOnly(bool on) { d->readOnly = on; }
bool Table::readOnly() const { return d->readOnly; }

void Table::open()
{
    if (isOpen()) return;
    d->file.open(d->path, d->exclusive, d->readOnly, true, d->givenFields, d->createCodePage);
    d->resolved.clear();
    const dbf::Header& h = d->file.header();
    d->notes = h.notes;
    // A missing memo file does not stop the open.
    if (h.memo != dbf::MemoLayout::None && !d->memo.open(d->path, h.memo))
        d->notes.push_back("has no memo file " + MemoFile::expectedPath(d->path, h.memo) +
                           "; its memo fields are shown empty");
    d->blankRecord.assign(h.recordLength, ' ');
    // Indexes start empty at every open; only makeIndex, or setExclusive's rebuild, brings tags
    // back.
    d->tags.clear();
    d->tagDefs.clear();
    d->indexPath.clear();
    d->order = -1;
    d->indexStale = false;
    // State is set directly and announced even if unchanged, then Rows goes out, then first()
    // moves and announces Move.
    d->state = TableState::Browse;
    d->notify(Event::State);
    d->notify(Event::Rows);
    first();
}

void Table::close()
{
    if (!isOpen()) return;
    // A pending edit or insert is dropped, not posted.
    d->buffer.clear();
    bool writeIndex = d->indexStale && !d->indexPath.empty();
    // A failed index write is held until the file, memo and cursor are reset, so the table always
    // ends closed before the error reaches the caller.
    std::exception_ptr failure;
    if (writeIndex) {
        try {
            d->writeIndexFile();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    d->file.close();
    d->resolved.clear();
    d->memo.close();
    d->notes.clear();
    d->tags.clear();
    d->order = -1;
    d->cur = 0;
    d->eof = d->bof = true;
    d->setState(TableState::Inactive);
    d->notify(Event::Rows);
    if (failure) std::rethrow_exception(failure);
}

bool Table::isOpen() const { return d->file.isOpen(); }

const std::vector<std::string>& Table::notes() const { return d->notes; }

std::string Table::description() const
{
    d->requireOpen();
    const dbf::Header& h = d->file.header();
    char version[8], driver[8];
    // The version and language driver bytes show as hex, e.g. 3 shows as 0x03.
    std::snprintf(version, sizeof version, "0x%02X", unsigned(h.version));
    std::snprintf(driver, sizeof driver, "0x%02X", unsigned(h.languageDriver));
    std::string text = std::string(dbf::formatName(h.format)) + " table (version " + version + ")";
    if (h.memo != dbf::MemoLayout::None)
        text += ", memo file " + (d->memo.isOpen() ? d->memo.path() : MemoFile::expectedPath(d->path, h.memo) + " (missing)");
    std::string named = h.languageDriverName.empty() ? std::string(driver) : h.languageDriverName;
    text += ", code page " + std::string(codePageName(h.codePage)) + " (language driver " + named +
            (h.codePageKnown ? ")" : " unknown, read as CP850)");
    return text;
}

void Table::copyStructure(const std::string& path) const
{
    const FieldList& f = fields();
    dbf::checkFields(f, path);
    // Refuses to overwrite the open table's own file; equivalent is only asked when the target
    // exists.
    if (isOpen() && std::filesystem::exists(path) &&
        std::filesystem::equivalent(path, d->path))
        throw DbfError(path, "Could not create the table " + path + ": it is the table being copied.");
    // The new table holds the header for zero records and the end-of-file mark.
    std::string bytes = dbf::buildHeader(f, codePage(), 0, false);
    bytes += dbf::kEndOfFile;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw DbfError(path, "Could not create the table " + path + ": " + std::strerror(errno) + ".");
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose runs even after a short fwrite, and either failure makes ok false.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) throw DbfError(path, "Could not write the table " + path + ".");
}

void Table::flush()
{
    // Every post is written with pwrite before it returns; the OS has it already.
    // What may lag is the index file, which is written when the table closes.
    d->requireOpen();
}

// ---- indexes -----------------------------------------------------------------------

void Table::makeIndex(const std::string& indexPath, const TagList& tags)
{
    d->requireOpen();
    d->postIfEditing();
    // The old index file goes first. Order and path are cleared before building, so a failed build
    // leaves the table in record order with no index file to write.
    if (!indexPath.empty()) std::remove(indexPath.c_str());
    d->order = -1;
    d->indexPath.clear();
    d->buildTags(tags);
    d->indexPath = indexPath;
    if (!indexPath.empty()) {
        // Other programs open a production index by themselves when the header says
        // so; that only works when it sits beside the table under the same name.
        namespace fs = std::filesystem;
        fs::path table(d->path), index(indexPath);
        // Example: data/Orders.dbf and data/ORDERS.mdx count as beside; an index in another
        // directory or under another name has the flag cleared.
        bool beside = table.parent_path() == index.parent_path() &&
                      sameNameIgnoringCase(table.stem().string(), index.stem().string());
        d->file.setMdxFlag(beside);
        d->writeIndexFile();
    }
    d->notify(Event::Rows);
}

const std::string& Table::indexFile() const { return d->indexPath; }
const TagList& Table::tags() const { return d->tagDefs; }

void Table::setOrder(const std::string& tagName)
{
    d->requireOpen();
    // An empty name returns to record-number order. The cursor keeps its record in either case,
    // and Rows goes out only when the order really changes.
    if (tagName.empty()) {
        if (d->order != -1) {
            d->order = -1;
            d->notify(Event::Rows);
        }
        return;
    }
    for (size_t i = 0; i < d->tags.size(); ++i) {
        if (sameNameIgnoringCase(d->tags[i].def().name, tagName)) {
            if (d->order != int(i)) {
                d->order = int(i);
                d->notify(Event::Rows);
            }
            return;
        }
    }
    // An unknown name throws and leaves the order in use.
    d->fail("The table " + d->path + " has no index tag named " + tagName + ".");
}

std::string Table::currentTag() const
{
    return d->order >= 0 ? d->tags[size_t(d->order)].def().name : std::string();
}

bool Table::seek(std::string_view keyPrefix)
{
    d->requireOpen();
    if (d->order < 0) d->fail("The table " + d->path + " cannot seek without an index order.");
    d->postIfEditing();
    const TagIndex& tag = d->tags[size_t(d->order)];
    // A character key is converted to the table's code page before probing; other key types are
    // probed with the text as given.
    TagIndex::Probe probe = tag.probe(tag.keyType() == 'C' ? fromUtf8(keyPrefix, codePage()) : std::string(keyPrefix));
    // Walks the keys matching the prefix from the first one and takes the first visible record;
    // the while condition is not tested here.
    for (size_t pos = tag.lowerBound(probe); tag.matches(pos, probe); ++pos) {
        uint32_t r = tag.recordAt(pos);
        if (d->visible(r)) {
            d->cur = r;
            d->eof = d->bof = false;
            d->notify(Event::Move);
            return true;
        }
    }
    // On a miss the cursor stays where it was, and only eof is set.
    d->eof = true;
    d->notify(Event::Move);
    return false;
}

std::string Table::currentKey() const
{
    if (d->order < 0 || d->cur == 0) return {};
    const TagIndex& tag = d->tags[size_t(d->order)];
    std::string key = tag.keyText(d->cur);
    return tag.keyType() == 'C' ? toUtf8(key, codePage()) : key;
}

// ---- cursor --------------------------------------------------------------------------

void Table::first()
{
    d->requireOpen();
    d->postIfEditing();
    d->goEnd(1);
}

void Table::last()
{
    d->requireOpen();
    d->postIfEditing();
    d->goEnd(-1);
}

void Table::next() { skip(1); }
void Table::prior() { skip(-1); }

void Table::skip(long count)
{
    d->requireOpen();
    d->postIfEditing();
    d->skip(count);
}

void Table::go(uint32_t recNo)
{
    // go reaches any stored record, hidden or not, and does not test the while condition.
    d->checkRecNo(recNo);
    d->postIfEditing();
    d->cur = recNo;
    d->eof = d->bof = false;
    d->notify(Event::Move);
}

void Table::goVisible(uint32_t recNo)
{
    d->checkRecNo(recNo);
    d->postIfEditing();
    d->cur = recNo;
    d->eof = d->bof = false;
    if (d->visible(recNo)) {
        d->notify(Event::Move);
        return;
    }
    d->resync();   // the next visible record in the order, else the one before
}

bool Table::eof() const { return d->eof; }
bool Table::bof() const { return d->bof; }
uint32_t Table::recNo() const { return d->cur; }
uint32_t Table::recordCount() const { return d->count(); }

// ---- fields --------------------------------------------------------------------------

int Table::fieldCount() const { return isOpen() ? int(d->slots().size()) : int(d->givenFields.size()); }

std::string Table::fieldName(int number) const { return d->slotNumber(number).name; }

int Table::fieldNumber(std::string_view name) const
{
    // Returns 0 for a closed table or an unknown name; numbers are 1-based.
    if (!isOpen()) return 0;
    const auto& s = d->slots();
    for (size_t i = 0; i < s.size(); ++i)
        if (sameNameIgnoringCase(s[i].name, name)) return int(i + 1);
    return 0;
}

std::string Table::fieldText(std::string_view name) const { return d->textOf(d->row(), d->slot(name)); }
std::string Table::fieldText(const FieldRef& field) const { return d->textOf(d->row(), d->slot(field)); }

namespace {
// Unlike the trimmed above, this strips trailing blanks only, so text() keeps leading blanks.
std::string trimmed(std::string t)
{
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}
} // namespace

std::string Table::text(std::string_view name) const { return trimmed(fieldText(name)); }
std::string Table::text(const FieldRef& field) const { return trimmed(fieldText(field)); }

long Table::Impl::intOf(const FieldSlot& s) const
{
    // Text and number fields are parsed from their raw bytes, other codings from their display
    // text.
    double v = s.coding == FieldCoding::Text || s.coding == FieldCoding::Number
                   ? fieldvalue::parseNumber(std::string_view(row() + s.offset, size_t(s.length)))
                   : fieldvalue::parseNumber(textOf(row(), s));
    // A text field may hold more digits than a long takes: held to its range.
    constexpr double kLimit = 9.2e18;
    // Example: a 20-digit field reading 1e19 gives LONG_MAX.
    return v >= kLimit ? LONG_MAX : v <= -kLimit ? LONG_MIN : long(v);
}

bool Table::Impl::boolOf(const FieldSlot& s) const
{
    // Only a logical field can read true; any other type gives false.
    return s.coding == FieldCoding::Logical && fieldvalue::parseLogical(row()[s.offset]) == fieldvalue::Logical::True;
}

void Table::Impl::set(const FieldSlot& s, std::string_view value)
{
    // Fields up to 256 bytes are encoded on the stack, wider ones in a string.
    char small[256];
    std::string large;
    char* bytes = small;
    if (s.length > int(sizeof small)) {
        large.resize(size_t(s.length));
        bytes = large.data();
    }
    encode(s, value, bytes); // refuses before any state change
    // startEdit enters Insert when no record is current, so setting a field with no record starts
    // a new one.
    startEdit();
    std::memcpy(buffer.data() + s.offset, bytes, size_t(s.length));
}

void Table::Impl::setInt(const FieldSlot& s, long value)
{
    // Only numeric fields are formatted directly; others, Float included, take the number as text
    // through encode.
    if (s.type != FieldType::Numeric) return set(s, std::to_string(value));
    char bytes[32];
    if (!fieldvalue::formatNumber(double(value), s.length, s.decimals, bytes))
        fail("The value " + std::to_string(value) + " does not fit field " + s.name + " of the table " + path +
             ": it is wider than " + std::to_string(s.length) + " characters.");
    startEdit();
    std::memcpy(buffer.data() + s.offset, bytes, size_t(s.length));
}

long Table::fieldInt(std::string_view name) const { return d->intOf(d->slot(name)); }
long Table::fieldInt(const FieldRef& field) const { return d->intOf(d->slot(field)); }
bool Table::fieldBool(std::string_view name) const { return d->boolOf(d->slot(name)); }
bool Table::fieldBool(const FieldRef& field) const { return d->boolOf(d->slot(field)); }
void Table::setField(std::string_view name, std::string_view value) { d->set(d->slot(name), value); }
void Table::setField(const FieldRef& field, std::string_view value) { d->set(d->slot(field), value); }
void Table::setFieldInt(std::string_view name, long value) { d->setInt(d->slot(name), value); }
void Table::setFieldInt(const FieldRef& field, long value) { d->setInt(d->slot(field), value); }
// Passes "T" or "F" through encode, so a character field stores that letter padded with blanks.
void Table::setFieldBool(std::string_view name, bool value) { d->set(d->slot(name), value ? "T" : "F"); }
void Table::setFieldBool(const FieldRef& field, bool value) { d->set(d->slot(field), value ? "T" : "F"); }
int Table::fieldNumber(const FieldRef& field) const { return isOpen() ? d->numberOf(field) : 0; }

std::string Table::peek(int fieldNumber, uint32_t recNo) const
{
    d->checkRecNo(recNo);
    const char* rec = d->record(recNo);
    // Field 0 is the deletion mark: "*" for deleted, else a blank. Reads the stored record, never
    // the edit buffer.
    if (fieldNumber == 0) return rec[0] == dbf::kDeleted ? "*" : " ";
    return d->textOf(rec, d->slotNumber(fieldNumber));
}

void Table::poke(std::string_view value, int fieldNumber, uint32_t recNo)
{
    d->checkRecNo(recNo);
    // poke writes the stored record at once, without the edit buffer or post; a refused value
    // throws before anything is written.
    std::string rec(d->record(recNo), d->recordLength());
    int offset = 0, length = 1;
    if (fieldNumber == 0) {
        rec[0] = (!value.empty() && value[0] == '*') ? dbf::kDeleted : dbf::kLive;
    } else {
        const FieldSlot& s = d->slotNumber(fieldNumber);
        d->encode(s, value, rec.data() + s.offset);
        offset = s.offset;
        length = s.length;
    }
    // replace updates the record's tags and announces Rows; an insert's buffer is left alone.
    d->replace(recNo, rec.data());
    // A poke into the record being edited shows in the edit buffer too.
    if (recNo == d->cur && d->state == TableState::Edit)
        std::memcpy(d->buffer.data() + offset, rec.data() + offset, size_t(length));
}

void Table::pokeAll(int fieldNumber, const std::vector<std::pair<uint32_t, std::string>>& values)
{
    d->requireOpen();
    d->postIfEditing();
    d->file.requireWritable();
    const FieldSlot& s = d->slotNumber(fieldNumber);
    const size_t len = d->recordLength();
    // Works on a copy of all records and hands it to rewrite once. A bad record number throws
    // before the rewrite, so then nothing is written. A record listed twice takes its last value.
    std::vector<char> records(d->file.records(), d->file.records() + size_t(d->count()) * len);
    for (const auto& [recNo, value] : values) {
        d->checkRecNo(recNo);
        d->encode(s, value, records.data() + size_t(recNo - 1) * len + s.offset);
    }
    d->file.rewrite(std::move(records));
    // Record numbers are unchanged, but every tag is rebuilt and the index written.
    d->rebuildTags();
    if (!d->indexPath.empty()) d->writeIndexFile();
    d->notify(Event::Rows);
    d->notify(Event::Move);  // the current record's fields may show new values
}

// ---- editing -------------------------------------------------------------------------

TableState Table::state() const { return d->state; }

void Table::edit()
{
    d->requireOpen();
    // Only from Browse; edit during an edit or insert does nothing.
    if (d->state != TableState::Browse) return;
    if (d->cur == 0) d->fail("The table " + d->path + " has no record to edit.");
    d->startEdit();
}

void Table::append()
{
    d->requireOpen();
    d->postIfEditing();
    d->file.requireWritable();
    // Nothing reaches the file until post; the cursor keeps its record meanwhile.
    d->buffer = d->blankRecord;
    d->setState(TableState::Insert);
}

void Table::appendBlank()
{
    d->requireOpen();
    d->postIfEditing();
    // Written at once; appendRecord makes the new record current, and Move follows Rows.
    d->appendRecord(d->blankRecord.data());
    d->notify(Event::Move);
}

void Table::post()
{
    d->requireOpen();
    // Insert appends the buffer and leaves the cursor on the new record. Edit writes only when the
    // bytes differ, so an unchanged post sends no Rows notice. Both send State then Post, and in
    // Browse nothing happens.
    if (d->state == TableState::Insert) {
        d->appendRecord(d->buffer.data());
        d->buffer.clear();
        d->setState(TableState::Browse);
        d->notify(Event::Post);
        d->notify(Event::Move);
    } else if (d->state == TableState::Edit) {
        if (std::memcmp(d->buffer.data(), d->record(d->cur), d->recordLength()) != 0)
            d->replace(d->cur, d->buffer.data());
        d->buffer.clear();
        d->setState(TableState::Browse);
        d->notify(Event::Post);
    }
}

void Table::cancel()
{
    if (d->state != TableState::Edit && d->state != TableState::Insert) return;
    d->buffer.clear();
    d->setState(TableState::Browse);
    d->notify(Event::Move); // the fields show the record again
}

void Table::clearRecord()
{
    // In Browse with no current record, this starts an insert.
    d->startEdit();
    // The deletion mark belongs to the record, not to its fields.
    char mark = d->buffer[0];
    d->buffer = d->blankRecord;
    d->buffer[0] = mark;
}

bool Table::modified() const
{
    // An insert counts as modified once it differs from the blank record, its deletion mark
    // included.
    if (d->state == TableState::Insert) return d->buffer != d->blankRecord;
    if (d->state == TableState::Edit)
        return std::memcmp(d->buffer.data(), d->record(d->cur), d->recordLength()) != 0;
    return false;
}

// ---- deletion mark ---------------------------------------------------------------------

bool Table::deleted() const
{
    // Reads through row(), so during an edit it shows the buffer's mark.
    return isOpen() && d->row()[0] == dbf::kDeleted;
}

void Table::deleteRecord()
{
    d->requireOpen();
    if (d->state == TableState::Edit || d->state == TableState::Insert) {
        // During an edit only the buffer's mark changes; it reaches the file at post, or is lost
        // at cancel.
        d->buffer[0] = dbf::kDeleted;
        return;
    }
    if (d->cur == 0) d->fail("The table " + d->path + " has no record to delete.");
    // In Browse the mark is written at once through poke.
    poke("*", 0, d->cur);
}

void Table::recall()
{
    d->requireOpen();
    if (d->state == TableState::Edit || d->state == TableState::Insert) {
        d->buffer[0] = dbf::kLive;
        return;
    }
    if (d->cur == 0) d->fail("The table " + d->path + " has no record to recall.");
    poke(" ", 0, d->cur);
}

void Table::setHideDeleted(bool on)
{
    if (d->hideDeleted == on) return;
    d->hideDeleted = on;
    // Rows goes out whenever the table is open; the cursor moves to a visible record only in
    // Browse, so an edit keeps its record.
    if (isOpen()) d->notify(Event::Rows);
    if (isOpen() && d->state == TableState::Browse) d->resync();
}

bool Table::hideDeleted() const { return d->hideDeleted; }

void Table::pack()
{
    d->requireOpen();
    d->postIfEditing();
    size_t len = d->recordLength();
    std::vector<char> kept;
    // Records are copied in order, skipping deleted ones, so numbers close up: of records 1 to 5
    // with 2 and 4 deleted, 3 becomes 2 and 5 becomes 3. No copy of the deleted records is kept.
    kept.reserve(d->count() * len);
    for (uint32_t r = 1; r <= d->count(); ++r) {
        const char* rec = d->record(r);
        if (rec[0] != dbf::kDeleted) kept.insert(kept.end(), rec, rec + len);
    }
    d->file.rewrite(std::move(kept));
    d->rebuildTags();
    if (!d->indexPath.empty()) d->writeIndexFile();
    // Since old record numbers are void, the cursor is cleared and then set on the first visible
    // record.
    d->rowsReplaced();
    d->goEnd(1);
}

void Table::zap()
{
    d->requireOpen();
    // A pending edit is cancelled rather than posted, since every record is about to go.
    if (d->state == TableState::Edit || d->state == TableState::Insert) cancel();
    d->file.truncate();
    d->rebuildTags();
    if (!d->indexPath.empty()) d->writeIndexFile();
    d->rowsReplaced();
    d->goEnd(1);
}

// ---- filter and while -----------------------------------------------------------------

void Table::setFilter(const std::string& expression)
{
    // Compiled first, so a condition that does not compile throws and the old filter stays. A text
    // filter replaces any predicate.
    d->filterExpr = d->compileCondition(expression, "filter");
    d->filterPredicate = nullptr;
    if (isOpen()) d->notify(Event::Rows);
    if (isOpen() && d->state == TableState::Browse) d->resync();
}

void Table::setFilter(std::function<bool(const Table&)> predicate)
{
    d->filterExpr = Expression();
    // A predicate replaces any text filter.
    d->filterPredicate = std::move(predicate);
    if (isOpen()) d->notify(Event::Rows);
    if (isOpen() && d->state == TableState::Browse) d->resync();
}

std::string Table::filter() const { return d->filterExpr.text(); }

const std::function<bool(const Table&)>& Table::filterPredicate() const { return d->filterPredicate; }

void Table::setWhile(const std::string& expression)
{
    // No notice and no move: the while condition takes effect at the next movement or listing.
    d->whileExpr = d->compileCondition(expression, "while condition");
    d->whilePredicate = nullptr;
}

void Table::setWhile(std::function<bool(const Table&)> predicate)
{
    d->whileExpr = Expression();
    d->whilePredicate = std::move(predicate);
}

// ---- notifications ---------------------------------------------------------------------

int Table::subscribeAfterMove(Callback cb)
{
    // Ids start at 1 and only grow, so no id is given out twice by one table.
    d->subscribers.push_back({d->nextId, Event::Move, std::move(cb)});
    return d->nextId++;
}

int Table::subscribeStateChange(Callback cb)
{
    d->subscribers.push_back({d->nextId, Event::State, std::move(cb)});
    return d->nextId++;
}

int Table::subscribeAfterPost(Callback cb)
{
    d->subscribers.push_back({d->nextId, Event::Post, std::move(cb)});
    return d->nextId++;
}

int Table::subscribeRowsChanged(Callback cb)
{
    d->subscribers.push_back({d->nextId, Event::Rows, std::move(cb)});
    return d->nextId++;
}

std::vector<uint32_t> Table::visibleRecords() const
{
    std::vector<uint32_t> rows;
    if (!isOpen()) return rows;
    const long n = long(d->count());
    // Lists in the order in use; a visible record that fails the while condition ends the list, as
    // it ends a walk.
    for (long pos = 0; pos < n; ++pos) {
        const uint32_t r = d->atPosition(size_t(pos));
        if (!d->visible(r)) continue;
        if (!d->whileHolds(r)) break;
        rows.push_back(r);
    }
    return rows;
}

void Table::unsubscribe(int id)
{
    // An unknown id is ignored. Removing during notify is allowed, since notify looks each id up
    // again before calling it.
    std::erase_if(d->subscribers, [&](const Impl::Subscriber& s) { return s.id == id; });
}

// ---- rebuilding a whole table ------------------------------------------------------------

void writeFreshTable(const Table& table, const std::string& path, const std::function<void(Table& fresh)>& fill)
{
    // copyStructure writes an empty table at path first. The fresh table is then opened
    // exclusively, fill writes its records, and close writes them out. Any failure after
    // copyStructure removes the file at path before the error goes on.
    table.copyStructure(path);
    try {
        Table fresh;
        fresh.setFileName(path);
        fresh.setExclusive(true);
        fresh.open();
        fill(fresh);
        fresh.close();
        // On the disk before it takes the table's name, so a power cut cannot leave an
        // empty file in its place.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        // errno is saved before close can change it.
        const int err = errno;
        if (fd >= 0) ::close(fd);
        if (!synced) throw DbfError(path, "Could not write the table " + path + ": " + std::strerror(err) + ".");
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

void rebuildTable(Table& table, const std::function<void(Table& fresh)>& fill)
{
    // The index file, tags and order are remembered because close and open drop them.
    const std::string path = table.fileName();
    const std::string indexPath = table.indexFile();
    const TagList tags = table.tags();
    const std::string order = table.currentTag();
    // The new table is written beside the old one as path + ".new" and renamed over it, so the old
    // file stays whole until the new one is complete on disk.
    const std::string temp = path + ".new";
    writeFreshTable(table, temp, fill);
    table.close();
    // When the rename fails, the old table is reopened with its index and order before the error
    // is thrown.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        table.open();
        table.makeIndex(indexPath, tags);
        table.setOrder(order);
        throw DbfError(path, "Could not replace the table " + path + ": " + std::strerror(err) + ".");
    }
    table.open();
    // makeIndex rebuilds the tags from the new records and writes the index file when there is
    // one.
    table.makeIndex(indexPath, tags);
    table.setOrder(order);
    table.first();
}

} // namespace xbase
