// The start of the data module on a data root something happened to: a table lost, an
// interrupted write left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace {

TEST(DataRootStart, AMissingSharedTableIsMadeAnewOnlyInADataRootBeingMadeNew)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("data");
    const std::string master = root + "/userdata/masterdb.dbf";
    { bw::Tdmod m; m.dmodCreate(root); }

    // Nothing in it yet (a first start cut short): the lost table is made again.
    fs::remove(master);
    { bw::Tdmod m; EXPECT_NO_THROW(m.dmodCreate(root)); }
    EXPECT_TRUE(fs::exists(master));

    // In use: the settings are there and the show dates hold a show. A lost table stops
    // the start, named, and is not made empty behind the secretary's back.
    std::ofstream(root + "/gendefs.ini") << "[ClubInfo]\n1=KCC\n";
    {
        bw::Tdmod m;
        m.dmodCreate(root);
        m.ShowDates.append();
        m.ShowDates.setField("clubid", "KCC");
        m.ShowDates.post();
    }
    for (const char* lost : {"masterdb.dbf", "breeds.dbf", "Sections.dbf"}) {
        SCOPED_TRACE(lost);
        const std::string path = root + "/userdata/" + lost;
        fs::rename(path, path + ".away");
        bw::Tdmod m;
        try {
            m.dmodCreate(root);
            ADD_FAILURE() << "no error";
        } catch (const bw::DataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("The table userdata/" + std::string(lost) +
                                                      " is missing from the data folder " + root + ".",
                                                  0),
                      0u)
                << e.what();
        }
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(m.Dogs.isOpen() && m.ShowDates.isOpen());
        fs::rename(path + ".away", path);
    }
    // The judges and the salutations are made when first needed, as always.
    fs::remove(root + "/userdata/judges.dbf");
    { bw::Tdmod m; EXPECT_NO_THROW(m.dmodCreate(root)); }
}

TEST(DataRootStart, AnInterruptedWriteIsFinishedAndTold)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("data");
    { bw::Tdmod m; m.dmodCreate(root); }
    const std::string breeds = root + "/userdata/breeds.dbf";
    fs::copy_file(breeds, breeds + ".new-Abc123");
    {
        xbase::Table t;
        t.setFileName(breeds + ".new-Abc123");
        t.open();
        t.append();
        t.setField("breed_name", "Whippet");
        t.post();
    }
    std::ofstream(root + "/write-Abc123.journal")
        << "brindlewick journal 1\nrename\t" << breeds << ".new-Abc123\t" << breeds << "\nend\n";

    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(root);
    ASSERT_EQ(prompter.questions().size(), 1u);
    EXPECT_EQ(prompter.questions()[0].text,
              "A write to the data folder was interrupted; it has now been finished: userdata/breeds.dbf.");
    EXPECT_FALSE(fs::exists(root + "/write-Abc123.journal"));
    EXPECT_EQ(m.Breeds.recordCount(), 1u);  // the file the journal named is in place
}

} // namespace
