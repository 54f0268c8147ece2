// The import and the club's class rules: the sample club's entries taken again into its
// show after the club changed a rule list exactly the dogs the change puts outside their
// classes, and are imported only when accepted, each kept in its class.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "eligibility/ClassRules.h"
#include "eligibility/KeptEntries.h"
#include "entries/CsvExport.h"
#include "entries/CsvImport.h"
#include "entries/ShowLifecycle.h"
#include "sample/SampleClub.h"
#include "support/TempDir.h"

namespace {

TEST(ImportClassRules, AfterARuleChangeTheImportListsExactlyTheDogsThatFallOutside)
{
    bwtest::TempDir dir;
    const bw::sample::SampleSummary sample = bw::sample::makeSampleClub(dir.file("club"), {});
    bw::Tdmod m;
    m.dmodCreate(dir.file("club"));
    m.Read_Preferences();
    ASSERT_EQ(bw::Open_ExistingShow(m, sample.entriesPath), bw::OpenShowResult::Opened);
    const std::string csvPath = dir.file("entries.csv");
    bw::Export_Entries(m, csvPath);
    // The show emptied, as before its entries came in.
    m.TzDbf1.zap();
    std::filesystem::remove(bw::KeptEntries_Path(m, m.show.clubId, m.show.showNum));

    const bw::CsvTable csv = bw::readCsvFile(csvPath);
    const bw::CsvMapping mapping = bw::mappingFor(bw::IniFile(m.SettingsPath()), csv.header);
    auto ineligibleDogs = [&](bw::ImportPreview& preview) {
        preview = bw::Preview_Import(m, csv, mapping);
        std::set<std::string> dogs;
        for (const bw::ImportRow& r : preview.rows)
            if (r.has(bw::ImportProblem::Ineligible)) dogs.insert(r.entry.dog);
        return dogs;
    };
    bw::ImportPreview preview;
    const std::set<std::string> before = ineligibleDogs(preview);

    // The club raises the age of its veteran classes from seven years to eight.
    bw::RuleSet rules = bw::Read_ClassRules(m);
    for (bw::ClassRule& r : rules.rules)
        if (r.kind == "Veteran") r.minMonths = 96;
    bw::Write_ClassRules(m, rules);
    const std::set<std::string> after = ineligibleDogs(preview);

    // Worked out apart: the dogs of the file in a breed's veteran class (the sweepstakes
    // have their own rule) that are seven but not yet eight on the show day, 13 June 2026.
    std::map<int, std::string> classNames;
    m.Open_ShowClasses(m.show.clubId, bw::Zero_Pad(m.show.showNum, 5));
    for (uint32_t r = 1; r <= m.ShowClasses.recordCount(); ++r)
        classNames[bw::Lenient_Int(m.ShowClasses.peek(m.ShowClasses.fieldNumber("classnum"), r))] =
            m.ShowClasses.peek(m.ShowClasses.fieldNumber("classname"), r);
    std::set<std::string> expected;
    for (const bw::ImportRow& r : preview.rows) {
        const std::string& b = r.entry.bdate;
        if (b.size() != 8 || before.count(r.entry.dog)) continue;
        int months = (2026 - std::stoi(b.substr(0, 4))) * 12 + (6 - std::stoi(b.substr(4, 2)));
        if (13 < std::stoi(b.substr(6, 2))) --months;
        for (int n : bw::Parse_Classes(r.entry.classes).numbers) {
            const std::string& name = classNames[n];
            if (name.find("Veteran") != std::string::npos && name.find("Sweepstakes") == std::string::npos &&
                months >= 84 && months < 96)
                expected.insert(r.entry.dog);
        }
    }
    ASSERT_FALSE(expected.empty()) << "the sample club has veterans under eight";
    std::set<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(added, added.end()));
    EXPECT_EQ(added, expected);
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));

    // Each such row says why in the rules' sentence.
    for (const bw::ImportRow& r : preview.rows)
        if (r.entry.dog == *expected.begin()) {
            const std::string text = r.problemText();
            EXPECT_NE(text.find(" on 13-06-2026; Veteran is for 8 years and over"), std::string::npos) << text;
        }

    // Nothing is imported until the rows are accepted; accepted, each is kept in its class.
    bw::ImportSummary refused = bw::Import_Entries(m, preview);
    EXPECT_EQ(refused.added, 0);
    EXPECT_EQ(refused.ineligible.size(), preview.ineligible().size());
    EXPECT_EQ(m.TzDbf1.recordCount(), 0u);

    bw::ImportOptions accept;
    accept.acceptIneligible = true;
    accept.acceptReason = "accepted at the import of entries.csv";
    const bw::ImportSummary s = bw::Import_Entries(m, preview, accept);
    EXPECT_EQ(s.added, preview.marked());
    EXPECT_EQ(size_t(s.kept), preview.ineligible().size());
    const bw::KeptEntries kept = bw::KeptEntries::read(m, m.show.clubId, m.show.showNum);
    std::set<std::string> keptDogs;
    for (const bw::KeptEntry& k : kept.records()) {
        keptDogs.insert(k.dog);
        EXPECT_EQ(k.reason, "accepted at the import of entries.csv");
        EXPECT_EQ(bw::trimRight(m.TzDbf1.peek(m.TzDbf1.fieldNumber("dog"), k.recno)), k.dog);
    }
    std::set<std::string> acceptedDogs;
    for (const bw::ImportRow* r : preview.ineligible()) acceptedDogs.insert(r->entry.dog);
    EXPECT_EQ(keptDogs, acceptedDogs);
}

} // namespace
