#include <gtest/gtest.h>

#include <set>

#include "app/MainMenu.h"
#include "app/ProgramCommands.h"

// A path written differently in a subsystem's command list and in the layout would put
// the item at the end of its menu: every command of the program has its place.
TEST(MainMenu, EveryCommandOfTheProgramHasItsPlaceInTheLayout)
{
    const bw::CommandTable commands = bw::programCommands();
    for (const bw::Command& c : commands.commands())
        EXPECT_TRUE(bw::mainMenuLayout().contains(c.path)) << c.path.toStdString();
}

// The main menu's hints where the items have their own.
TEST(MainMenu, ItemsShowTheirOwnHints)
{
    const bw::CommandTable commands = bw::programCommands();
    const std::pair<const char*, const char*> hints[] = {
        {"mailingList", "Mailing List for Premiums"},
        {"specifyJudgeAssignments", "Specify Classes for each Judge"},
    };
    for (const auto& [id, hint] : hints) {
        const bw::Command* c = commands.find(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->hint, hint) << id;
    }
    EXPECT_TRUE(commands.find("specifyJudgeAssignments")->needs & bw::NeedsShow);
}

// The ids are what lookups go by: one per command, and a caption with its own blanks
// (the judges' item ends in one) is found by its id all the same.
TEST(MainMenu, EveryCommandHasAnIdOfItsOwn)
{
    const bw::CommandTable commands = bw::programCommands();
    std::set<QString> ids;
    for (const bw::Command& c : commands.commands()) {
        EXPECT_FALSE(c.id.isEmpty()) << c.path.toStdString();
        EXPECT_FALSE(c.id.contains(' ') || c.id.contains('|')) << c.id.toStdString();
        EXPECT_TRUE(ids.insert(c.id).second) << c.id.toStdString();
        EXPECT_EQ(commands.atPath(c.path), &c) << c.path.toStdString();
    }
    ASSERT_NE(commands.find("judges"), nullptr);
    EXPECT_EQ(commands.find("judges")->path, "Databases|Judges ");
}
