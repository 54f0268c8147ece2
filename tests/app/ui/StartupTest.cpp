/*
 * Tests bw::startDataModule on three data roots and checks how bw::DmodSources is wired to the
 * module's tables. Each startup test makes a temporary folder, a ScriptedPrompter that records
 * every question it is asked, and a fresh Tdmod. It then checks the return value, the questions
 * recorded and whether the Dogs table opened.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "data/Tdmod.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

TEST(Startup, AFolderThatCannotBeMadeIsShownAndTheProgramGoesOn)
{
    bwtest::TempDir dir;
    // A plain file named indexs sits where that folder must go, so creating the folder fails; the
    // expected message ends in a slash because it names a folder.
    std::ofstream(dir.file("indexs")) << "in the way";
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod module;
    EXPECT_FALSE(bw::startDataModule(module, dir.path().string(), prompter));
    ASSERT_EQ(prompter.questions().size(), 1u);
    EXPECT_EQ(prompter.questions()[0].text, "Cannot create " + dir.file("indexs") + "/");
    EXPECT_EQ(prompter.questions()[0].icon, "H");
    EXPECT_FALSE(module.Dogs.isOpen());
    // userdata is made even though indexs failed, which shows that startup carries on after the
    // message.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("userdata")));
}

TEST(Startup, AnEmptyDataRootStartsSilently)
{
    bwtest::TempDir dir;
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod module;
    // Neither new nor root exists yet; startup must make both without asking anything and leave
    // the module using this prompter.
    EXPECT_TRUE(bw::startDataModule(module, dir.file("new/root"), prompter));
    EXPECT_TRUE(prompter.questions().empty());
    EXPECT_TRUE(module.Dogs.isOpen());
    EXPECT_EQ(&module.prompter(), &prompter);
}

TEST(Startup, ASettingsFileReadOnlyInPartIsSaid)
{
    bwtest::TempDir dir;
    std::ofstream(dir.file("gendefs.ini"), std::ios::binary) << "[ClubInfo]\n1=KC" << '\0' << "C\n";
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod module;
    EXPECT_TRUE(bw::startDataModule(module, dir.path().string(), prompter));
    ASSERT_EQ(prompter.questions().size(), 1u);
    EXPECT_NE(prompter.questions()[0].text.find("line 2 holds a NUL byte"), std::string::npos)
        << prompter.questions()[0].text;
}

#include "data/ui/DmodSources.h"

TEST(Startup, EveryTableHasItsDataSource)
{
    bw::Tdmod module;
    bw::DmodSources sources(module);
    EXPECT_EQ(sources.dsDogs.table(), &module.Dogs);
    EXPECT_EQ(sources.DataSource1.table(), &module.TzDbf1);
    EXPECT_EQ(sources.dsMail.table(), &module.Mail);
    // Of the two sources checked, only dsShow must not start editing on its own.
    EXPECT_FALSE(sources.dsShow.autoEdit());
    EXPECT_TRUE(sources.dsDogs.autoEdit());
}
