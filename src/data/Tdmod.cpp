#include "data/Tdmod.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>
#include <iterator>
#include <system_error>
#include <vector>

#include "data/DataRoot.h"
#include "data/Journal.h"
#include "data/Text.h"
#include "print/OutputFile.h"
#include "xbase/Error.h"
#include "xbase/Repair.h"

namespace fs = std::filesystem;

namespace bw {

Tdmod::Tdmod()
    : Dogs(layouts::Dogs().fields),
      Show(layouts::Show().fields),
      TzDbf1(layouts::Entries().fields),
      Breeds(layouts::Breeds().fields),
      Sections(layouts::Sections().fields),
      AllClasses(layouts::AllClasses().fields),
      ShowDates(layouts::ShowDates().fields),
      CatGroups(layouts::CatGroups().fields),
      Judges(layouts::Judges().fields),
      Salutations(layouts::Salutations().fields),
      ShowClasses(layouts::ShowClasses().fields),
      ShwJudges(layouts::ShwJudges().fields),
      Catalog(layouts::Catalog().fields),
      Mail(layouts::Mail().fields),
      Plan(layouts::JudgingPlan().fields),
      RingTimes(layouts::RingTimes().fields)
{
    // These tables hand every posted record to the disk at once; the others (template,
    // class library, catalogue, salutations) are rebuilt or rarely written.
    for (xbase::Table* t : {&Dogs, &TzDbf1, &Mail, &Breeds, &ShowDates, &ShwJudges, &ShowClasses,
                            &Sections, &Judges, &CatGroups, &Plan, &RingTimes})
        flushAfterPost(*t);
    for (xbase::Table* t : {&Dogs, &TzDbf1, &Mail, &Breeds, &ShowDates, &ShwJudges, &ShowClasses, &Sections,
                            &Judges, &CatGroups, &AllClasses, &Salutations, &Plan, &RingTimes})
        watchFirstWrite(*t);
}

void Tdmod::watchFirstWrite(xbase::Table& table)
{
    table.subscribeStateChange([this, &table] { beforeFirstWrite(table); });
}

namespace {
int today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year * 1000 + local.tm_yday;
}
} // namespace

void Tdmod::beforeBulkWrite(const std::string& command)
{
    writeDay_ = today();  // the day's backup is this one
    if (backupHook_) backupHook_(command);
}

// The first edit or insert of a record of the day asks for the day's backup, before the
// record is posted. A failing backup is told by the hook; the edit goes on.
void Tdmod::beforeFirstWrite(const xbase::Table& table)
{
    if (!backupHook_) return;
    const xbase::TableState state = table.state();
    if (state != xbase::TableState::Edit && state != xbase::TableState::Insert) return;
    if (writeDay_ == today()) return;
    writeDay_ = today();
    try {
        backupHook_("");
    } catch (...) {
    }
}

Tdmod::~Tdmod()
{
    // The tables close before their work copies go.
    for (xbase::Table* t : allTables()) {
        try {
            t->close();
        } catch (...) {
            // an index file that cannot be written is built again at the next open
        }
    }
    if (!workFolder_.empty()) {
        std::error_code ec;
        fs::remove_all(workFolder_, ec);
    }
}

std::vector<xbase::Table*> Tdmod::allTables()
{
    return {&Dogs,      &Show,        &TzDbf1,      &Breeds,    &Sections, &AllClasses, &ShowDates,
            &CatGroups, &Judges,      &Salutations, &ShowClasses, &ShwJudges, &Catalog,  &Mail,
            &Plan,      &RingTimes};
}

std::string Tdmod::WorkPath()
{
    if (!readOnly_) return PgmDataPath;
    if (workFolder_.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brindlewick-work-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw DataError("Cannot create " + pattern);
        workFolder_ = pattern;
    }
    return workFolder_;
}

void Tdmod::flushAfterPost(xbase::Table& table)
{
    table.subscribeAfterPost([&table] { table.flush(); });
}

void Tdmod::setDataRoot(const std::string& dataRoot)
{
    ProgramFolder = dataRoot;
    // No printout, listing or export may replace a file of the data root, whatever
    // second name (hard link) it is given.
    print::protectFolder(ProgramFolder);
    auto sub = [&](const char* name) { return ProgramFolder + "/" + name; };
    UserDataPath = sub(folders::kUserData);
    ShowsPath = sub(folders::kShows);
    IndexsPath = sub(folders::kIndexs);
    CatDataPath = sub(folders::kCatData);
    MailDataPath = sub(folders::kMailData);
    PgmDataPath = sub(folders::kPgmData);
}

void Tdmod::dmodCreate(const std::string& dataRoot)
{
    setDataRoot(dataRoot);
    // The data root stands where the program folder stood; unlike that one it may not
    // exist yet on a first start.
    std::error_code ec;
    if (readOnly_) {
        // Nothing is made: the folders and tables are there, or the command ends.
        if (!fs::is_directory(ProgramFolder, ec)) throw DataError("There is no data folder " + ProgramFolder + ".");
    } else {
        if (!fs::is_directory(ProgramFolder, ec)) {
            fs::create_directories(ProgramFolder, ec);
            if (!fs::is_directory(ProgramFolder, ec)) throw DataError("Cannot create " + ProgramFolder + "/");
        }
        for (const std::string& folder : {ShowsPath, UserDataPath, IndexsPath}) ensureFolder(folder);
    }
    // What an interrupted write left is finished first, also for a command that only
    // reads: it would read files that disagree. Nothing is written when nothing is left.
    const Recovery recovery = recoverDataRoot(ProgramFolder);
    if (const std::string told = recovery.text(ProgramFolder); !told.empty())
        prompter().Message_Box(BoxKind::Information, "", told);
    rootLock_.share(ProgramFolder);
    if (!readOnly_) requireSharedTables();

    for (xbase::Table* t : {&Dogs, &Breeds, &AllClasses, &ShowDates, &Show}) t->close();
    Open_Dogs();
    Open_Breeds();
    Open_Sections();
    Open_AllClasses();
    Open_ShowDates();
    Open_CatGroups();
    Open_ShowTemplate();
}

// A shared table missing from a data root in use is refused rather than made anew empty:
// a dog master lost to a crash or a pulled disk would otherwise come back empty, and
// every later check would pass. A data root is in use once it has its settings file and
// a shared table holding a record; any other is being made new (a first start, one cut
// short, tables brought in by hand) and gets its missing tables made.
void Tdmod::requireSharedTables()
{
    const TableLayout* shared[] = {&layouts::Dogs(),       &layouts::Breeds(),    &layouts::Sections(),
                                   &layouts::AllClasses(), &layouts::ShowDates(), &layouts::CatGroups(),
                                   &layouts::Judges(),     &layouts::Salutations()};
    const size_t openedAtStart = 6;  // the judges and the salutations are made when first needed
    std::vector<std::string> missing;
    bool inUse = false;
    for (size_t i = 0; i < std::size(shared); ++i) {
        const std::string path = findFile(UserDataPath, shared[i]->fileName);
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            if (i < openedAtStart) missing.push_back(std::string(folders::kUserData) + "/" + shared[i]->fileName);
            continue;
        }
        try {
            inUse = inUse || xbase::checkLength(path).headerCount > 0;
        } catch (const xbase::DbfError&) {
            inUse = true;  // a table there that cannot be read is for its opening to report
        }
    }
    std::error_code ec;
    if (missing.empty() || !inUse || !fs::exists(SettingsPath(), ec)) return;
    std::string names;
    for (const std::string& n : missing) names += (names.empty() ? "" : ", ") + n;
    throw DataError((missing.size() == 1 ? "The table " + names + " is" : "The tables " + names + " are") +
                    " missing from the data folder " + ProgramFolder +
                    ". The program does not make them anew empty, so that no data is lost without a word: put " +
                    (missing.size() == 1 ? "it" : "them") +
                    " back (a transfer from a disk keeps the files it replaced in transfer-backups/), then start "
                    "again.");
}

// ---- opening ---------------------------------------------------------------------------

std::string Tdmod::indexPath(const std::string& fileName) const
{
    return IndexsPath + "/" + fileName;
}

void Tdmod::openTable(xbase::Table& table, const TableLayout& layout, const std::string& dbfPath,
                      const std::string& mdxPath)
{
    if (table.isOpen()) return;
    // Reading only: a shared lock, which still keeps out every program that would write,
    // and the index in memory. A table the program makes when first needed (the judges,
    // the salutations, a show's judges) is, when missing, an empty one in the work
    // folder; a work copy there is the command's own.
    std::error_code ec;
    const std::string path = readOnly_ && !fs::exists(dbfPath, ec) ? workCopy(layout, dbfPath) : dbfPath;
    table.setFileName(path);
    const bool ownCopy = readOnly_ && !workFolder_.empty() && !pathInside(workFolder_, path).empty();
    const bool reading = readOnly_ && !ownCopy;
    table.setReadOnly(reading);
    table.setExclusive(!reading);
    table.open();  // a missing file is created from the field list (not when reading only)
    requireLayout(table, layout);  // before any key is built from the field widths
    if (!layout.tags.empty()) {
        table.makeIndex(readOnly_ ? std::string() : mdxPath, layout.tags);
        table.setOrder(layout.order);
    }
    table.first();
}

void Tdmod::openShared(xbase::Table& table, const TableLayout& layout)
{
    if (table.isOpen()) return;
    const std::string folder = ProgramFolder + "/" + layout.folder;
    openTable(table, layout, findFile(folder, layout.fileName),
              *layout.indexName ? indexPath(layout.indexName) : std::string());
}

void Tdmod::Open_Dogs() { openShared(Dogs, layouts::Dogs()); }
void Tdmod::Open_Breeds() { openShared(Breeds, layouts::Breeds()); }
void Tdmod::Open_Sections() { openShared(Sections, layouts::Sections()); }
void Tdmod::Open_AllClasses() { openShared(AllClasses, layouts::AllClasses()); }
void Tdmod::Open_ShowDates() { openShared(ShowDates, layouts::ShowDates()); }
void Tdmod::Open_CatGroups() { openShared(CatGroups, layouts::CatGroups()); }
void Tdmod::Open_Judges() { openShared(Judges, layouts::Judges()); }
void Tdmod::Open_Salutations() { openShared(Salutations, layouts::Salutations()); }

void Tdmod::Open_ShowTemplate()
{
    if (Show.isOpen()) return;
    if (readOnly_) {
        // Only a command that makes shows needs the template; it is not made here.
        std::error_code ec;
        const std::string path = findFile(PgmDataPath, layouts::Show().fileName);
        if (fs::exists(path, ec)) openShared(Show, layouts::Show());
        return;
    }
    // The template is installed with the program; on a fresh data root it is made from
    // its field list, so the program runs on an empty folder.
    ensureFolder(PgmDataPath);
    openShared(Show, layouts::Show());
    // The catalogue template too, so that every show's first catalogue has one to copy.
    const std::string catdb = findFile(PgmDataPath, layouts::CatalogTemplate().fileName);
    std::error_code ec;
    if (!fs::exists(catdb, ec)) {
        xbase::Table templ(layouts::CatalogTemplate().fields);
        templ.setFileName(catdb);
        templ.open();
        templ.close();
    }
}

std::string Tdmod::perShowFile(const TableLayout& layout, const std::string& clubId,
                               const std::string& nnnnn) const
{
    return findFile(CatDataPath, clubId + nnnnn + layout.fileName);
}

std::string Tdmod::ShowClasses_Path(const std::string& clubId, const std::string& nnnnn) const
{
    return perShowFile(layouts::ShowClasses(), clubId, nnnnn);
}

std::string Tdmod::ShwJudges_Path(const std::string& clubId, const std::string& nnnnn) const
{
    return perShowFile(layouts::ShwJudges(), clubId, nnnnn);
}

std::string Tdmod::Catalog_Path(const std::string& clubId, const std::string& nnnnn) const
{
    return perShowFile(layouts::Catalog(), clubId, nnnnn);
}

std::string Tdmod::Plan_Path(const std::string& clubId, const std::string& nnnnn) const
{
    return perShowFile(layouts::JudgingPlan(), clubId, nnnnn);
}

std::string Tdmod::RingTimes_Path(const std::string& clubId, const std::string& nnnnn) const
{
    return perShowFile(layouts::RingTimes(), clubId, nnnnn);
}

std::string Tdmod::Mail_Path(const std::string& clubId) const
{
    return findFile(MailDataPath, clubId + layouts::Mail().fileName);
}

std::string Tdmod::Show_FileKey(const std::string& clubId, int showNum, const std::string& dateText) const
{
    requireSafeName("club ID", clubId);
    std::string date = dateText;
    for (char& c : date)
        if (c == '/') c = '-';
    requireSafeName("show date", date);
    return clubId + "-" + Zero_Pad(showNum, 5) + "-" + date;
}

std::string Tdmod::Entries_Path(const std::string& fileKey) const
{
    requireSafeName("show file name", fileKey);
    return findFile(ShowsPath, fileKey + ".dbf");
}

// The per-show tables live in catdata/ as club ID + NNNNN + their suffix; both parts of
// the name come from the user and are checked before any file is touched.
void Tdmod::openPerShow(xbase::Table& table, const TableLayout& layout, const std::string& clubId,
                        const std::string& nnnnn)
{
    if (table.isOpen()) return;
    requireSafeName("club ID", clubId);
    requireSafeName("show number", nnnnn);
    if (readOnly_) {
        // The classes get their counts and the catalogue is rebuilt by the commands that
        // print from them: both are used as work copies, the judges as they are.
        const std::string path = perShowFile(layout, clubId, nnnnn);
        const bool written = &table == &ShowClasses || &table == &Catalog;
        openTable(table, layout, written ? workCopy(layout, path) : path, {});
        return;
    }
    ensureFolder(CatDataPath);
    const std::string path = perShowFile(layout, clubId, nnnnn);
    if (&table == &Catalog) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            // A show's first catalogue takes its structure from the template.
            ensureFolder(PgmDataPath);
            Catalog.setFileName(findFile(PgmDataPath, layouts::CatalogTemplate().fileName));
            Catalog.setExclusive(true);
            Catalog.open();
            requireLayout(Catalog, layouts::CatalogTemplate());
            Catalog.copyStructure(path);
            Catalog.close();
        }
    }
    openTable(table, layout, path, indexPath(clubId + nnnnn + layout.indexName));
}

std::string Tdmod::workCopy(const TableLayout& layout, const std::string& path)
{
    // Made once per module: a command that closes and opens the table again finds what
    // it wrote there.
    const std::string copy = WorkPath() + "/" + fs::path(path).filename().string();
    std::error_code ec;
    if (fs::exists(copy, ec)) return copy;
    if (fs::exists(path, ec)) {
        fs::copy_file(path, copy, ec);
        if (ec) throw DataError("Cannot copy " + path + " to " + copy + ": " + ec.message());
        // The copy is the command's to write, whatever the original's permissions.
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    } else {
        // A show's first catalogue, made from the layout the template has.
        xbase::Table made(layout.fields);
        made.setFileName(copy);
        made.open();
        made.close();
    }
    return copy;
}

void Tdmod::Open_ShowClasses(const std::string& clubId, const std::string& nnnnn)
{
    openPerShow(ShowClasses, layouts::ShowClasses(), clubId, nnnnn);
}

void Tdmod::Open_ShwJudges(const std::string& clubId, const std::string& nnnnn)
{
    openPerShow(ShwJudges, layouts::ShwJudges(), clubId, nnnnn);
}

void Tdmod::Open_Plan(const std::string& clubId, const std::string& nnnnn)
{
    openPerShow(Plan, layouts::JudgingPlan(), clubId, nnnnn);
}

void Tdmod::Open_RingTimes(const std::string& clubId, const std::string& nnnnn)
{
    openPerShow(RingTimes, layouts::RingTimes(), clubId, nnnnn);
}

void Tdmod::Open_Catalog(const std::string& clubId, const std::string& nnnnn)
{
    // Callers open the show's classes first, which makes catdata/; it is made anyway.
    openPerShow(Catalog, layouts::Catalog(), clubId, nnnnn);
}

void Tdmod::Open_Mail(const std::string& clubId)
{
    if (Mail.isOpen()) return;
    requireSafeName("club ID", clubId);
    if (!readOnly_) ensureFolder(MailDataPath);
    openTable(Mail, layouts::Mail(), Mail_Path(clubId), indexPath(clubId + layouts::Mail().indexName));
}

void Tdmod::Open_ShowEntries(const std::string& path)
{
    if (TzDbf1.isOpen()) return;
    const fs::path p(path);
    const std::string fileKey = p.stem().string();
    requireSafeName("show file name", fileKey);
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    openTable(TzDbf1, layouts::Entries(), findFile(folder, p.filename().string()),
              indexPath(fileKey + ".mdx"));
}

void Tdmod::Close_ShowTables()
{
    for (xbase::Table* t : {&TzDbf1, &ShowClasses, &ShwJudges, &Catalog, &Plan, &RingTimes}) t->close();
}

// ---- settings accessors ------------------------------------------------------------------

std::string Tdmod::Get_LastShow() const { return bw::Get_LastShow(ProgramFolder); }
void Tdmod::Set_LastShow(const std::string& path) const
{
    if (!readOnly_) bw::Set_LastShow(ProgramFolder, path);
}
std::string Tdmod::Get_LastMail() const { return bw::Get_LastMail(ProgramFolder); }
void Tdmod::Set_LastMail(const std::string& name) const
{
    if (!readOnly_) bw::Set_LastMail(ProgramFolder, name);
}
std::string Tdmod::Get_ClubName() const { return bw::Get_ClubName(ProgramFolder, show.clubSlot); }

void Tdmod::Read_Preferences() { prefs = readPreferences(IniFile(SettingsPath())); }

void Tdmod::Read_ClubSettings()
{
    const ClubSettings club = readClub(IniFile(SettingsPath()), show.clubSlot);
    show.clubId = club.clubId;
    show.defaultBreed = club.defaultBreed;
    show.useAgents = club.useAgents;
    show.oneBreed = club.oneBreed;
}

} // namespace bw
