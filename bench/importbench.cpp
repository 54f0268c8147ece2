// Speed of taking an online-entry service's spreadsheet into the largest show.
//
//   importbench DATA_FOLDER
//
// Generates (once) under DATA_FOLDER/import the sample club with a master of 100,000
// dogs and a show of 903 classes, exports the show's entries as a CSV file of 25,000
// rows (without exhibit numbers, as a service sends them) and empties the show. Each run
// starts from those files, opens the show, and times what the import command does:
//   import_25k_ms   read the file, match the columns, check every row (the preview) and
//                   import all 25,000 rows: every entry saved through Complete_Entry with
//                   the exhibit number given as inputted, every dog added to the master,
//                   both files written beside and put in place, and opened again
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "BenchTiming.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tdmod.h"
#include "entries/CsvExport.h"
#include "entries/CsvImport.h"
#include "entries/ShowLifecycle.h"
#include "sample/SampleClub.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 25000;
constexpr const char* kDataVersion = "import-generated-1";

struct Files {
    fs::path root, csv, entries, master;
};

std::string lastShow(const fs::path& root) { return bw::Get_LastShow(root.string()); }

Files generate(const fs::path& dir)
{
    Files f{dir / "club", dir / "entries.csv", dir / "entries.dbf", dir / "masterdb.dbf"};
    if (fs::exists(dir / kDataVersion)) return f;
    std::cerr << "generating a club with a master of 100,000 dogs and " << kRows << " entries in " << dir
              << " ...\n";
    fs::remove_all(dir);
    fs::create_directories(dir);
    bw::sample::SampleOptions options;
    options.dogs = 100000;
    options.entries = kRows + kRows / 25;   // a few are marked deleted and not exported
    options.classes = bw::sample::kMaxShowClasses;
    const bw::sample::SampleSummary s = bw::sample::makeSampleClub(f.root.string(), options);
    {
        bw::IniFile ini(bw::settingsPath(f.root.string()));
        ini.writeString(bw::ini::kPreferences, bw::ini::kArmbands, "InputAutomatic");
        ini.save();
    }
    bw::Tdmod m;
    m.dmodCreate(f.root.string());
    m.Read_Preferences();
    if (bw::Open_ExistingShow(m, s.entriesPath) != bw::OpenShowResult::Opened) throw std::runtime_error("no show");
    const std::string all = (dir / "all.csv").string();
    bw::Export_Entries(m, all);

    // The first kRows rows, without the exhibit numbers.
    const bw::CsvTable t = bw::readCsvFile(all);
    const int armColumn = bw::proposeMapping(t.header).columnOf(bw::CsvField::ExhibitNumber);
    std::ofstream out(f.csv, std::ios::binary);
    auto line = [&](const std::vector<std::string>& cells) {
        std::string l;
        for (size_t c = 0; c < cells.size(); ++c)
            if (int(c) != armColumn) l += (l.empty() ? "" : ",") + bw::csvField(cells[c]);
        out << l << "\r\n";
    };
    line(t.header);
    for (int r = 0; r < kRows && r < int(t.rows.size()); ++r) line(t.rows[size_t(r)]);
    out.close();

    m.TzDbf1.zap();
    m.TzDbf1.close();
    m.Dogs.close();
    fs::copy_file(s.entriesPath, f.entries);
    fs::copy_file(m.Dogs.fileName(), f.master);
    std::ofstream(dir / kDataVersion) << "done\n";
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: importbench DATA_FOLDER\n";
        return 2;
    }
    const Files files = generate(fs::path(argv[1]) / "import");
    const std::string show = lastShow(files.root);
    int added = 0;
    const double ms = bwbench::median(3, [&] {
        fs::copy_file(files.entries, show, fs::copy_options::overwrite_existing);
        fs::copy_file(files.master, files.root / "userdata" / "masterdb.dbf", fs::copy_options::overwrite_existing);
        bw::Tdmod m;
        m.dmodCreate(files.root.string());
        m.Read_Preferences();
        if (bw::Open_ExistingShow(m, show) != bw::OpenShowResult::Opened) throw std::runtime_error("no show");
        return bwbench::timed([&] {
            const bw::CsvTable t = bw::readCsvFile(files.csv.string());
            const bw::CsvMapping mapping = bw::mappingFor(bw::IniFile(m.SettingsPath()), t.header);
            bw::ImportPreview p = bw::Preview_Import(m, t, mapping);
            // The made-up club repeats a few names without registration numbers; the
            // secretary marks those rows for import too.
            for (bw::ImportRow& r : p.rows) r.import = r.importable;
            // Rows the class rules keep out of a class are accepted, as the show committee
            // let them stand.
            bw::ImportOptions options;
            options.acceptIneligible = true;
            added = bw::Import_Entries(m, p, options).added;
        });
    });
    if (added != kRows) std::cerr << "importbench: " << added << " of " << kRows << " rows were imported\n";
    std::cout << "import_25k_ms: " << ms << " ms\n";
    return 0;
}
