#pragma once

#include <array>
#include <functional>
#include <vector>
#include <map>
#include <string>

#include "data/DataRootLock.h"
#include "data/Prompter.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "xbase/Table.h"

namespace bw {

// The open show and the settings read with it: the program-wide state every window
// reads. Set when a show is opened or created, cleared when it is closed.
struct ShowState {
    std::string clubId;         // up to 8 capitals
    int showNum = 0;
    std::string showDateText;   // as typed, "/" already written "-" in file names
    int clubSlot = 1;           // 1..9; slot 1 until a show is opened
    std::string entriesPath;    // full path of the open entries file; "" when none is open
    std::string defaultBreed;   // the club's default breed
    bool useAgents = false;     // the handler field is shown
    bool oneBreed = false;      // the breed cannot be changed
};

// The data module: owns a table object for every table of the program for the whole
// run, the program-wide state beside them, and the small services many windows share.
// main() makes the one instance; windows receive it by reference from their openers.
//
// Table errors of the engine (xbase::DbfError) and the module's own (DataError: a
// folder that cannot be created, a name that would leave its folder) are thrown to the
// command that called; the program shows them with its default error display.
class Tdmod {
public:
    Tdmod();
    ~Tdmod();
    Tdmod(const Tdmod&) = delete;
    Tdmod& operator=(const Tdmod&) = delete;

    // ---- the tables --------------------------------------------------------------
    xbase::Table Dogs;          // the dog master
    xbase::Table Show;          // the entries template
    xbase::Table TzDbf1;        // the open show's entries
    xbase::Table Breeds;
    xbase::Table Sections;
    xbase::Table AllClasses;    // the class library
    xbase::Table ShowDates;
    xbase::Table CatGroups;
    xbase::Table Judges;        // the judges register
    xbase::Table Salutations;
    xbase::Table ShowClasses;   // the open show's classes
    xbase::Table ShwJudges;     // the open show's judge assignment
    xbase::Table Catalog;       // the open show's catalogue
    xbase::Table Mail;          // one club's mailing list
    xbase::Table Plan;          // the open show's judging plan
    xbase::Table RingTimes;     // the open show's ring start times and judging speeds

    // Every table above, for what works on all of them (closing them around a restore).
    std::vector<xbase::Table*> allTables();

    // ---- program-wide state --------------------------------------------------------
    std::string ProgramFolder;  // the data root
    std::string UserDataPath, ShowsPath, IndexsPath, CatDataPath, MailDataPath, PgmDataPath;
    ShowState show;
    Preferences prefs;          // read at every activation of the main window

    // The data root's lock, shared from dmodCreate on; a transfer takes it alone.
    DataRootLock& rootLock() { return rootLock_; }

    // ---- backups before writes ------------------------------------------------------
    // What keeps a backup of the data root before it is written: told the command before
    // every bulk write (beforeBulkWrite), and "" when a table of the module first starts
    // an edit or an insert each day (the hook decides whether the day has its backup
    // yet). The program and the command-line tool set it; a module without one
    // (tests of other things) keeps no backups.
    using BackupHook = std::function<void(const std::string& command)>;
    void setBackupHook(BackupHook hook) { backupHook_ = std::move(hook); }
    // Called by every command that rewrites tables wholesale (Auto Assign, an import, a
    // transfer from a disk, processing a show into the mailing list, a pack, removing all
    // records, a restore) once it is decided to run, before it writes anything. A hook
    // that throws (the backup could not be made) ends the command there.
    void beforeBulkWrite(const std::string& command);
    // Makes the first edit or insert of the day in table (a per-show table a subsystem
    // keeps itself, such as the results) ask for the day's backup, as the module's own
    // tables do. The module must outlive the table's subscriptions.
    void watchFirstWrite(xbase::Table& table);

    // Where every message of the module goes; a SilentPrompter until the program sets one.
    Prompter& prompter() const { return *prompter_; }
    void setPrompter(Prompter* prompter) { prompter_ = prompter ? prompter : &silent_; }

    // ---- reading only --------------------------------------------------------------
    // A module for commands that only read (print, export, check): set before the start.
    // It writes nothing in the data root, so it works on read-only media: tables are
    // opened for reading (shared, so a writer is still kept out), their indexes are built
    // in memory only, no folder or table is made, and gendefs.ini is not written. What
    // such a command derives (the catalogue, the class counts, the award cards) goes into
    // copies in a private work folder that goes with the module.
    void setReadOnly(bool on) { readOnly_ = on; }
    bool readOnly() const { return readOnly_; }
    // Where the work tables of a command live: pgmdata/ of the data root, or the private
    // work folder of a module that only reads (made on first use).
    std::string WorkPath();

    // ---- start ---------------------------------------------------------------------
    // Finishes what an interrupted write left in the data root (recoverDataRoot, told
    // through the prompter when anything was done), shares the data root's lock, makes
    // the folders shows/, userdata/ and indexs/ when missing, then opens the shared
    // tables (building their indexes anew) and the entries template. A shared table is
    // made empty from its field list only in a data root being made new; in one in use
    // (with gendefs.ini and a shared table holding a record), a missing shared table
    // throws DataError naming it, as no data may go silently. A folder that cannot be made
    // throws DataError("Cannot create " + path) and ends the start there: the tables
    // not yet opened stay closed.
    void dmodCreate(const std::string& dataRoot);
    // Sets the data root and the folder paths without touching the disk.
    void setDataRoot(const std::string& dataRoot);

    // ---- opening routines: each does nothing when its table is open ------------------
    void Open_Dogs();
    void Open_Breeds();
    void Open_Sections();
    void Open_AllClasses();
    void Open_ShowDates();
    void Open_CatGroups();
    void Open_Judges();
    void Open_Salutations();
    void Open_ShowTemplate();
    // Per show: club ID and the show number as NNNNN (Zero_Pad(show number, 5)).
    void Open_ShowClasses(const std::string& clubId, const std::string& nnnnn);
    void Open_ShwJudges(const std::string& clubId, const std::string& nnnnn);
    // Creates the show's catalogue table from the template pgmdata/catdb.dbf on first use.
    void Open_Catalog(const std::string& clubId, const std::string& nnnnn);
    void Open_Mail(const std::string& clubId);
    // Opens a per-show table of a subsystem's own (results, judging plan, ...) in catdata/
    // as catdata/<club><NNNNN><layout.fileName>, its index in the index folder, made when
    // missing; a module that only reads gets an empty work copy of a missing one.
    void Open_PerShowTable(xbase::Table& table, const TableLayout& layout, const std::string& clubId,
                           const std::string& nnnnn)
    {
        openPerShow(table, layout, clubId, nnnnn);
    }
    // The judging plan and its times; made empty on first use, like the judges.
    void Open_Plan(const std::string& clubId, const std::string& nnnnn);
    void Open_RingTimes(const std::string& clubId, const std::string& nnnnn);
    // Opens table on dbfPath as every opening routine does (the steps of the table's
    // layout: its fields checked, its tags built into mdxPath, its order, first record);
    // nothing when it is open. For tables the routines above do not name by themselves,
    // such as a mailing list chosen by file.
    void openTable(xbase::Table& table, const TableLayout& layout, const std::string& dbfPath,
                   const std::string& mdxPath);
    // Opens an entries file (full path) with its six tags, order NAME. The caller
    // records it as the last opened show.
    void Open_ShowEntries(const std::string& path);
    // Closes the entries and the per-show tables (when a show is closed).
    void Close_ShowTables();

    // ---- file names ------------------------------------------------------------------
    // The file key of a show: club ID + "-" + NNNNN + "-" + date text with "/" as "-".
    // Throws DataError when the club ID or date text cannot be part of a file name.
    std::string Show_FileKey(const std::string& clubId, int showNum, const std::string& dateText) const;
    std::string Entries_Path(const std::string& fileKey) const;     // shows/<key>.dbf
    std::string ShowClasses_Path(const std::string& clubId, const std::string& nnnnn) const;
    std::string ShwJudges_Path(const std::string& clubId, const std::string& nnnnn) const;
    std::string Catalog_Path(const std::string& clubId, const std::string& nnnnn) const;
    std::string Mail_Path(const std::string& clubId) const;
    std::string PerShow_Path(const TableLayout& layout, const std::string& clubId, const std::string& nnnnn) const
    {
        return perShowFile(layout, clubId, nnnnn);
    }
    std::string Plan_Path(const std::string& clubId, const std::string& nnnnn) const;
    std::string RingTimes_Path(const std::string& clubId, const std::string& nnnnn) const;

    // ---- services --------------------------------------------------------------------
    struct SectionGroup {
        std::string section;    // as stored (padded to 15)
        std::string catGroup;   // as stored (padded to 3)
    };
    // Section and catalogue group of a class of the open show; "UnKnown" and "ZZ", with
    // a message, when the class is not there.
    SectionGroup Get_SectionGroup(int classNum);
    // "Name (12)" or "Name (No Entries)"; "Unknown Class [n]" with a message.
    std::string Get_FullClassName(int classNum);
    // The header of a catalogue group (as stored); "Unknown Group " + code with a message.
    std::string Get_CatGroupHeader(const std::string& code);
    // The seven footers of a catalogue group into footers; false (footers untouched,
    // no message) when the group is not there.
    bool Get_CatGroupFooters(const std::string& code, std::array<std::string, 7>& footers);
    // Salutation, first and last name of a judge of the register; "Unknown Judge " + j
    // with a message.
    std::string Get_JudgeName(int judgeNum);
    // The long date text of the show at which ShowDates stands ("... thru ..." for a
    // show of several days).
    std::string Get_ShowDateText();
    // A stored date YYYYMMDD with points, in the DateFormat setting read at every call.
    std::string Get_ShortDate(const std::string& yyyymmdd) const;
    // The judge of each class of the open show that its judging plan gives one, by class
    // number: the judge's full name from the show's judge assignment (a record not marked
    // deleted first), else from the register. Empty when the show has no plan; a show
    // without one is not given a plan file by asking.
    std::map<int, std::string> Get_ClassJudges();
    // The full name of a judge of the open show: from its judge assignment (a record not
    // marked deleted first, as typed there), else salutation, first and last name from
    // the register, else "Judge " + number; no message. "" for 0.
    std::string Get_AssignedJudgeName(int judgeNum);
    // True when the show's classes include a junior handling class (group "BJR").
    bool Has_Junior_Class(const std::string& clubId, int showNum);

    // ---- settings accessors (gendefs.ini in the data root) -------------------------
    std::string Get_LastShow() const;
    void Set_LastShow(const std::string& path) const;
    std::string Get_LastMail() const;
    void Set_LastMail(const std::string& name) const;
    std::string Get_ClubName() const;  // of the current club slot
    std::string SettingsPath() const { return settingsPath(ProgramFolder); }
    // Reads the preferences into prefs (at every activation of the main window).
    void Read_Preferences();
    // Reads the settings of the club slot show.clubSlot into show: club ID, default
    // breed, handlers and one-breed flags.
    void Read_ClubSettings();

private:
    void openShared(xbase::Table& table, const TableLayout& layout);
    void openPerShow(xbase::Table& table, const TableLayout& layout, const std::string& clubId,
                     const std::string& nnnnn);
    std::string perShowFile(const TableLayout& layout, const std::string& clubId,
                            const std::string& nnnnn) const;
    std::string indexPath(const std::string& fileName) const;
    void flushAfterPost(xbase::Table& table);

    // A module that only reads: the work copy of a per-show table that a command writes.
    std::string workCopy(const TableLayout& layout, const std::string& path);

    void requireSharedTables();

    void beforeFirstWrite(const xbase::Table& table);

    BackupHook backupHook_;
    int writeDay_ = -1;  // the day of the last write that asked for a backup
    DataRootLock rootLock_;
    SilentPrompter silent_;
    Prompter* prompter_ = &silent_;
    bool readOnly_ = false;
    std::string workFolder_;   // made by WorkPath() for a module that only reads
};

// A show class's name as the class headings show it: "Name (12)", or "Name (No Entries)"
// when the stored count is 0 or blank. Get_FullClassName's text for a class it found.
std::string FullClassName_Text(const std::string& classname, const std::string& count);

} // namespace bw
