#pragma once

// A show for the tests of the catalogue writers: three sections in the three catalogue
// formats (Breed full, Sweepstakes brief, Obedience with score line), their groups with
// headers and footers, the class library's sexes, and a judge assignment with a breed
// judge, a marked one and a junior handling judge. Entries are added by each test.

#include "support/OpenShowTest.h"
#include "data/Settings.h"

namespace bwtest {

class CatalogueShowTest : public OpenShowTest {
public:
    using OpenShowTest::addClass;
    using OpenShowTest::addEntry;

    void SetUp() override
    {
        OpenShowTest::SetUp();
        setPreference(bw::ini::kDateFormat, "British");
        section("Breed", true, false, false);
        section("Sweepstakes", false, true, false);
        section("Obedience", false, false, true);
        group("Breed", "BR", "Regular Classes", "REGULAR CLASSES", {"Best of Breed ________"});
        group("Breed", "BDN", "Braces", "BRACES", {});
        group("Breed", "BJR", "Junior Handling", "JUNIOR HANDLING", {});
        group("Breed", "NFC", "Not For Competition", "NOT FOR COMPETITION", {});
        group("Sweepstakes", "SWP", "Sweepstakes", "SWEEPSTAKES", {"Best in Sweepstakes ________"});
        group("Obedience", "OB", "Obedience", "OBEDIENCE TRIAL", {});
        library("A001", "D");
        judge("Mrs Ann Smith", "Dogs", false);
        judge("Mr Bob Gone", "", false, true);
        judge("Mr Cy Young", "", true);
    }

    void section(const std::string& name, bool full, bool brief, bool score)
    {
        m.Open_Sections();
        xbase::Table& t = m.Sections;
        t.append();
        t.setField("name", name);
        t.setFieldBool("full", full);
        t.setFieldBool("brief", brief);
        t.setFieldBool("with_score", score);
        t.post();
    }

    void group(const std::string& section, const std::string& code, const std::string& descr,
               const std::string& header, const std::vector<std::string>& footers)
    {
        m.Open_CatGroups();
        xbase::Table& t = m.CatGroups;
        t.append();
        t.setField("section", section);
        t.setField("cat_group", code);
        t.setField("descript", descr);
        t.setField("header", header);
        for (size_t i = 0; i < footers.size(); ++i) t.setField("footer" + std::to_string(i + 1), footers[i]);
        t.post();
    }

    // A library class of one sex: catalogue lines of its show classes show no sex.
    void library(const std::string& allkey, const std::string& sex)
    {
        m.Open_AllClasses();
        xbase::Table& t = m.AllClasses;
        t.append();
        t.setField("allkey", allkey);
        t.setField("sex", sex);
        t.post();
    }

    void judge(const std::string& name, const std::string& desc, bool juniors, bool deleted = false)
    {
        m.Open_ShwJudges("KCC", "00012");
        xbase::Table& t = m.ShwJudges;
        t.append();
        t.setField("fullname", name);
        t.setField("cat_desc", desc);
        t.setFieldBool("juniors", juniors);
        t.post();
        if (deleted) t.poke("*", 0, t.recNo());
    }

    // A dog with its owner and the details its catalogue line shows.
    uint32_t dog(const std::string& arm, const std::string& classes, const std::string& name,
                 const std::string& last, Fields more = {})
    {
        const uint32_t r = addEntry({{"arm", arm}, {"classes", classes}, {"dog", name}, {"first", "Jo"},
                                     {"last", last}, {"breeder", "Breeder"}, {"sire", "Sire"}, {"dam", "Dam"},
                                     {"sex", "Dog"}});
        for (const auto& [field, value] : more) {
            m.TzDbf1.go(r);
            m.TzDbf1.setField(field, value);
            m.TzDbf1.post();
        }
        return r;
    }
};

} // namespace bwtest
