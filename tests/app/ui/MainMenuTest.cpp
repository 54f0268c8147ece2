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
