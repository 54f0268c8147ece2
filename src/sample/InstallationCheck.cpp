/*
 * Checks a data folder without writing to it, and gathers problems, a record count for each table
 * opened, and class-rule refusals the secretary chose to keep. Checker holds the root, a read-only
 * Tdmod set to that root, and the CheckResult it builds. run checks the folder and the settings
 * file, opens the shared tables, checks every show entries file in the shows folder in sorted
 * order, and then the mailing lists. Every table is opened through open, which checks that the
 * file exists and that its header's record count agrees before calling the data module's own
 * routine and counting the records. judgingPlan and classRules briefly set dm.show to the show
 * being checked and then put it back.
 */
#include "sample/InstallationCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "data/DataRoot.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "eligibility/Eligibility.h"
#include "eligibility/KeptEntries.h"
#include "entries/EntryRules.h"
#include "entries/ShowLifecycle.h"
#include "judging/JudgingPlan.h"
#include "xbase/Error.h"
#include "xbase/Repair.h"

namespace fs = std::filesystem;

namespace bw::sample {

namespace {

using CT = tables::Catalog;
using E = tables::Entries;
using SC = tables::ShowClasses;

// Used once: built with a root, then run, then its result is moved out.
struct Checker {
    const std::string root;
    Tdmod dm;
    CheckResult result;

    explicit Checker(std::string r) : root(std::move(r))
    {
        // Looking writes nothing: the check works on a data folder on read-only media.
        dm.setReadOnly(true);
        dm.setDataRoot(root);
    }

    // Gives the path relative to the root with forward slashes, for example "shows/X.dbf" under
    // root "/data"; if fs::relative fails, the path is returned as given.
    std::string relative(const std::string& path) const
    {
        std::error_code ec;
        const fs::path rel = fs::relative(path, root, ec);
        return ec ? path : rel.generic_string();
    }

    void problem(std::string text) { result.problems.push_back(std::move(text)); }

    // Counted under the file's name in the data root (a table the check writes to, such
    // as the show's classes, is open on a work copy of it).
    void count(const xbase::Table& t, const std::string& path)
    {
        // Record numbers start at 1; a record counts as deleted when its deletion flag (field 0)
        // is "*".
        TableCount c;
        c.table = relative(path);
        c.records = long(t.recordCount());
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (t.peek(0, r) == "*") ++c.deleted;
        result.counts.push_back(c);
    }

    // Opens a table with the data module's routine when its file is there; false (with a
    // problem when required) otherwise.
    template <class Open>
    bool open(const std::string& path, xbase::Table& table, Open&& openIt, bool required, const std::string& what)
    {
        std::error_code ec;
        // An error while looking is always reported; a missing table is reported only when it is
        // required, and a missing optional one is skipped silently.
        if (!fs::exists(path, ec)) {
            if (ec) problem("cannot look for " + relative(path) + ": " + ec.message());
            else if (required) problem("missing table " + relative(path) + (what.empty() ? "" : " (" + what + ")"));
            return false;
        }
        try {
            // Records the header does not count are hidden from every reader: told, with
            // the remedy. A header counting records the file lacks cannot be opened.
            const xbase::LengthCheck length = xbase::checkLength(path);
            // When the header counts fewer records than the file holds, the table is still opened
            // and only reported; when it counts more, it is reported and not opened.
            if (!length.agrees()) {
                problem(relative(path) + ": " + length.describe() + "; brindlewick-cli repair " + path + " mends it");
                if (length.headerCount > length.wholeRecords) return false;
            }
            openIt();
        } catch (const xbase::DbfError& e) {
            problem("cannot open " + relative(path) + ": " + e.what());
            return false;
        } catch (const DataError& e) {
            problem("cannot open " + relative(path) + ": " + e.what());
            return false;
        }
        // Only a table that opened is counted.
        count(table, path);
        return true;
    }

    void sharedTables()
    {
        // Pairs each of the module's tables with its layout, which gives the folder and file name,
        // and the member function that opens it.
        struct Shared {
            xbase::Table* table;
            const TableLayout& layout;
            void (Tdmod::*open)();
        };
        const Shared shared[] = {
            {&dm.Dogs, layouts::Dogs(), &Tdmod::Open_Dogs},
            {&dm.Breeds, layouts::Breeds(), &Tdmod::Open_Breeds},
            {&dm.Sections, layouts::Sections(), &Tdmod::Open_Sections},
            {&dm.AllClasses, layouts::AllClasses(), &Tdmod::Open_AllClasses},
            {&dm.ShowDates, layouts::ShowDates(), &Tdmod::Open_ShowDates},
            {&dm.CatGroups, layouts::CatGroups(), &Tdmod::Open_CatGroups},
            {&dm.Judges, layouts::Judges(), &Tdmod::Open_Judges},
            {&dm.Salutations, layouts::Salutations(), &Tdmod::Open_Salutations},
        };
        for (const Shared& s : shared) {
            const std::string path = findFile(root + "/" + s.layout.folder, s.layout.fileName);
            // Every shared table is required, so a missing one is a problem.
            open(path, *s.table, [&] { (dm.*s.open)(); }, true, "");
        }
        // The templates are made again when missing, so they are only counted when there
        // (opening the entries template would make a missing catalogue template).
        if (fs::exists(findFile(dm.PgmDataPath, layouts::CatalogTemplate().fileName)))
            open(findFile(dm.PgmDataPath, layouts::Show().fileName), dm.Show, [&] { dm.Open_ShowTemplate(); }, false, "");
    }

    // The mailing list of every configured club that has one.
    void mailingLists()
    {
        std::set<std::string> seen;
        // Clubs marked unknown, with an invalid ID, or already seen are skipped; Mail is closed
        // before each open so each club's list is opened on its own.
        for (const std::string& club : clubSlots(IniFile(dm.SettingsPath()))) {
            if (club == ini::kUnknown || !nameProblem("club ID", club).empty() || !seen.insert(club).second) continue;
            dm.Mail.close();
            open(dm.Mail_Path(club), dm.Mail, [&] { dm.Open_Mail(club); }, false, "");
        }
        dm.Mail.close();
    }

    void show(const std::string& path)
    {
        const std::string name = relative(path);
        const ShowFileName file = Parse_ShowFileName(path);
        const std::string label = "show " + file.clubId + " " + std::to_string(file.showNum) + " (" + name + ")";

        // A slot of 0 means the club is not among the configured clubs.
        if (clubSlotOf(IniFile(dm.SettingsPath()), file.clubId) == 0)
            problem(label + ": club " + file.clubId + " is not one of the configured clubs");
        // ShowDates is searched only if sharedTables managed to open it.
        if (dm.ShowDates.isOpen()) {
            dm.ShowDates.setOrder("SHOWNUM");
            if (!dm.ShowDates.seek(ShowDates_Key(file.clubId, file.showNum)))
                problem(label + ": no show-dates record in " + relative(dm.ShowDates.fileName()));
        }

        // Closes the tables of the show checked before, so this show's tables are opened fresh.
        dm.Close_ShowTables();
        if (!open(path, dm.TzDbf1, [&] { dm.Open_ShowEntries(path); }, true, "")) return;

        // The show's classes: the numbers an entry may name.
        const std::string nnnnn = Zero_Pad(file.showNum, 5);
        std::set<int> classNumbers;
        // The classes are opened only for a valid club ID; without them, class numbers are not
        // checked, and the judges, catalogue, class rules and judging plan are skipped.
        const bool haveClasses =
            !nameProblem("club ID", file.clubId).size() &&
            open(dm.ShowClasses_Path(file.clubId, nnnnn), dm.ShowClasses,
                 [&] { dm.Open_ShowClasses(file.clubId, nnnnn); }, true, "the classes of " + label);
        if (haveClasses) {
            const int field = dm.ShowClasses.fieldNumber(SC::classnum);
            for (uint32_t r = 1; r <= dm.ShowClasses.recordCount(); ++r)
                if (dm.ShowClasses.peek(0, r) != "*") classNumbers.insert(Lenient_Int(dm.ShowClasses.peek(field, r)));
            open(dm.ShwJudges_Path(file.clubId, nnnnn), dm.ShwJudges,
                 [&] { dm.Open_ShwJudges(file.clubId, nnnnn); }, false, "");
            open(dm.Catalog_Path(file.clubId, nnnnn), dm.Catalog,
                 [&] { dm.Open_Catalog(file.clubId, nnnnn); }, false, "");
        }
        if (dm.Catalog.isOpen()) catalogue(label, dm.Catalog_Path(file.clubId, nnnnn));

        const xbase::Table& t = dm.TzDbf1;
        const int dogField = t.fieldNumber(E::dog), classesField = t.fieldNumber(E::classes),
                  armField = t.fieldNumber(E::arm);
        // Holds the first record found for each exhibit number; a later record with the same
        // number reports both.
        std::map<std::string, uint32_t> armHolder;
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            if (t.peek(0, r) == "*") continue;
            const std::string entry = label + ": entry " + std::to_string(r) + " (" + trimRight(t.peek(dogField, r)) + ")";
            const std::string text = trimRight(t.peek(classesField, r));
            const ClassList classes = Parse_Classes(text);
            if (classes.tooMany())
                problem(entry + " names " + std::to_string(classes.given) + " classes (\"" + text + "\"); at most six");
            if (trim(text).empty()) {
                problem(entry + " names no class");
            } else if (haveClasses) {
                std::vector<int> missing;
                // A class named twice in one entry is reported only once; class 999 is shown as
                // NFC.
                for (int n : classes.numbers)
                    if (!classNumbers.count(n) && std::find(missing.begin(), missing.end(), n) == missing.end())
                        missing.push_back(n);
                for (int n : missing)
                    problem(entry + " names class " + (n == 999 ? std::string("NFC (999)") : std::to_string(n)) +
                            ", which the show does not have");
            }
            const std::string arm = trim(t.peek(armField, r));
            if (arm.empty()) continue;
            auto [at, fresh] = armHolder.emplace(arm, r);
            if (!fresh)
                problem(label + ": exhibit number " + arm + " is held by entry " + std::to_string(at->second) + " (" +
                        trimRight(t.peek(dogField, at->second)) + ") and entry " + std::to_string(r) + " (" +
                        trimRight(t.peek(dogField, r)) + ")");
        }
        ownerDetails(label);
        if (haveClasses) classRules(label, file);
        if (haveClasses) judgingPlan(label, file);
        dm.Close_ShowTables();
    }

    // The warnings of the show's judging plan, when it has one.
    void judgingPlan(const std::string& label, const ShowFileName& file)
    {
        // planWarnings reads the show from dm.show, so the module's show is saved, pointed at this
        // file's show, and always put back, even after an exception, which becomes a problem.
        const ShowState kept = dm.show;
        dm.show.clubId = file.clubId;
        dm.show.showNum = file.showNum;
        try {
            for (const std::string& w : judging::planWarnings(dm)) problem(label + ": " + w);
        } catch (const std::exception& e) {
            problem(label + ": the judging plan cannot be read: " + e.what());
        }
        dm.show = kept;
    }

    // Every class of an entry (not marked deleted) its dog may not enter by the club's
    // class rules: a problem, or, when the secretary kept it there, told with the reason.
    void classRules(const std::string& label, const ShowFileName& file)
    {
        const ShowState keptState = dm.show;
        dm.show.clubId = file.clubId;
        dm.show.showNum = file.showNum;
        try {
            // Preferences are read after dm.show is set, so the rules come from this show's
            // settings.
            dm.Read_Preferences();
            const ShowRules rules = ShowRules::forOpenShow(dm);
            if (rules.active()) {
                const KeptEntries kept = KeptEntries::read(dm, file.clubId, file.showNum);
                const xbase::Table& t = dm.TzDbf1;
                const int classesField = t.fieldNumber(E::classes);
                for (uint32_t r = 1; r <= t.recordCount(); ++r) {
                    if (t.peek(0, r) == "*") continue;
                    // An entry naming too many classes is told as that alone.
                    const ClassList classes = Parse_Classes(t.peek(classesField, r));
                    // Skipped because show() has already reported the entry for naming too many
                    // classes.
                    if (classes.tooMany()) continue;
                    const DogFacts dog = entryFacts(t, r);
                    const std::string entry = label + ": entry " + std::to_string(r) + " (" + dog.name + ") in class ";
                    for (const Refusal& no : rules.check(dog, classes.numbers)) {
                        const std::string line = entry + std::to_string(no.classNum) + ": " + no.sentence;
                        // A refusal the secretary kept for this record, dog and class goes to the
                        // kept list with its reason instead of the problems.
                        if (const KeptEntry* k = kept.find(r, dog.name, no.classNum))
                            result.kept.push_back(line + "; kept: " + k->reason);
                        else
                            problem(line);
                    }
                }
            }
        } catch (const std::exception& e) {
            problem(label + ": the class rules cannot be checked: " + e.what());
        }
        dm.show = keptState;
    }

    // An entry (not marked deleted) without the owner's last name or any address line
    // prints blank labels and an empty name in the index and the catalogue.
    void ownerDetails(const std::string& label)
    {
        const xbase::Table& t = dm.TzDbf1;
        const int dogField = t.fieldNumber(E::dog);
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            if (t.peek(0, r) == "*") continue;
            const std::string missing = Missing_OwnerDetails(t, r);
            if (!missing.empty())
                problem(label + ": entry " + std::to_string(r) + " (" + trimRight(t.peek(dogField, r)) + ") has " +
                        missing);
        }
    }

    // A built catalogue holds one record per class entered (and per junior handler) of
    // every entry not marked deleted; one that does not is out of date or was cut short.
    // An empty one has not been built yet.
    void catalogue(const std::string& label, const std::string& path)
    {
        const xbase::Table& cat = dm.Catalog;
        const xbase::Table& t = dm.TzDbf1;
        // An empty catalogue has not been built yet, so there is nothing to compare.
        if (cat.recordCount() == 0) return;
        // Counts the catalogue records that name each entry record number, leaving out deleted
        // ones.
        std::map<uint32_t, long> held;
        const int recField = cat.fieldNumber(CT::recnum);
        for (uint32_t r = 1; r <= cat.recordCount(); ++r)
            if (cat.peek(0, r) != "*") ++held[uint32_t(Lenient_Int(cat.peek(recField, r)))];
        const int classesField = t.fieldNumber(E::classes), jrField = t.fieldNumber(E::jr_name),
                  dogField = t.fieldNumber(E::dog);
        long expected = 0, missing = 0, extra = 0;
        std::string first;
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            long want = 0;
            // A deleted entry wants no records, so any it still holds count as extra.
            if (t.peek(0, r) != "*") {
                want = long(Parse_Classes(t.peek(classesField, r)).numbers.size());
                if (jrField && !trim(t.peek(jrField, r)).empty()) ++want;
            }
            expected += want;
            const auto it = held.find(r);
            const long has = it == held.end() ? 0 : it->second;
            // Each entry's count is removed once compared, so whatever is left after the loop
            // names record numbers the entries table does not reach.
            if (it != held.end()) held.erase(it);
            if (has == want) continue;
            (has < want ? missing : extra) += has < want ? want - has : has - want;
            if (first.empty())
                first = "entry " + std::to_string(r) + " (" + trimRight(t.peek(dogField, r)) + ") has " +
                        std::to_string(has) + " records for " + std::to_string(want) + " classes";
        }
        for (const auto& [recNo, n] : held) {  // records of entries the table does not have
            extra += n;
            if (first.empty()) first = "records name entry " + std::to_string(recNo) + ", which is not there";
        }
        // Only a catalogue that disagrees somewhere is reported, in one problem that gives the
        // totals.
        if (missing == 0 && extra == 0) return;
        problem(label + ": the catalogue " + relative(path) + " holds " + std::to_string(cat.recordCount()) +
                " records for " + std::to_string(expected) + " classes entered (" + first +
                "): it is out of date or was cut short; Class Counts or a catalogue printout builds it anew "
                "(brindlewick-cli counts)");
    }

    void run()
    {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            // A folder that is not there and one that cannot be read are told apart; without a
            // folder nothing else is checked.
            problem(ec && ec != std::errc::no_such_file_or_directory
                        ? "cannot read the data folder " + root + ": " + ec.message()
                        : "no data folder " + root);
            return;
        }
        if (!fs::exists(dm.SettingsPath(), ec))
            problem(ec ? "cannot look for the settings file: " + ec.message()
                       : "missing settings file " + std::string(kSettingsFileName));
        else if (const std::string bad = IniFile(dm.SettingsPath()).problem(); !bad.empty())
            problem(bad);
        sharedTables();

        std::vector<std::string> shows;
        // Construction can fail and set ec; then the loop below does not run.
        fs::directory_iterator it(dm.ShowsPath, ec);
        if (ec == std::errc::no_such_file_or_directory) problem("missing folder " + relative(dm.ShowsPath));
        else if (ec) problem("cannot read the folder " + relative(dm.ShowsPath) + ": " + ec.message());
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            // The extension is lowercased, so ".DBF" files are taken too.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            std::error_code typeError;
            // is_regular_file uses its own error code, so a bad entry is skipped without stopping
            // the listing.
            if (ext == ".dbf" && it->is_regular_file(typeError)) shows.push_back(it->path().string());
        }
        // A listing error after some shows were found is reported, and the shows found so far are
        // still checked.
        if (ec && !shows.empty()) problem("cannot read all of the folder " + relative(dm.ShowsPath) + ": " + ec.message());
        // Sorting makes the shows, and so their problems, come in a fixed order.
        std::sort(shows.begin(), shows.end());
        for (const std::string& s : shows) show(s);
        mailingLists();
    }
};

} // namespace

CheckResult checkInstallation(const std::string& dataRoot)
{
    Checker c(dataRoot);
    c.run();
    // The result is moved out of the Checker, which ends here.
    return std::move(c.result);
}

} // namespace bw::sample
