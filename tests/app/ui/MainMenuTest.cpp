#include <gtest/gtest.h>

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
        {"Databases|Mailing List", "Mailing List for Premiums"},
        {"Tasks|Specify Judge Assignments", "Specify Classes for each Judge"},
    };
    for (const auto& [path, hint] : hints) {
        const bw::Command* c = commands.find(path);
        ASSERT_NE(c, nullptr) << path;
        EXPECT_EQ(c->hint, hint) << path;
    }
    EXPECT_TRUE(commands.find("Tasks|Specify Judge Assignments")->needs & bw::NeedsShow);
}
