/*
 * Checks the command guard: runCommand runs a callable, catches anything it throws, shows the
 * message once through the prompter under the caption Error and returns false, or returns true
 * when nothing was thrown. guarded wraps a slot the same way, so an error inside a nested command
 * is shown once and the outer command carries on. TableWalk, held for the length of a command,
 * gives the table back its index order and hide-deleted setting and releases the data source even
 * when the command fails.
 */
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

#include "data/CommandGuard.h"
#include "data/ui/DataSource.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "xbase/Error.h"
#include "xbase/Table.h"

using Strings = std::vector<std::string>;

TEST(CommandGuard, AnErrorEndsTheCommandAndIsShownOnceInTheErrorDisplay)
{
    bwtest::ScriptedPrompter p;
    struct Case {
        std::function<void()> command;
        std::string shown;
    };
    const Case cases[] = {
        {[] { throw xbase::DbfError("a.dbf", "The table a.dbf cannot be written."); },
         "The table a.dbf cannot be written."},
        {[] { throw std::runtime_error("The folder cannot be made."); }, "The folder cannot be made."},
        {[] { throw 42; }, bw::kUnexpectedError},
    };
    for (const Case& c : cases) {
        p.clear();
        EXPECT_FALSE(bw::runCommand(p, c.command));
        // Exactly one question per failing command; ASSERT guards the indexing below.
        ASSERT_EQ(p.questions().size(), 1u);
        EXPECT_EQ(p.questions()[0].caption, "Error");
        EXPECT_EQ(p.questions()[0].text, c.shown);
    }
    p.clear();
    EXPECT_TRUE(bw::runCommand(p, [] {}));
    EXPECT_TRUE(p.questions().empty());
}

TEST(CommandGuard, SlotsTakeTheSignalsArgumentsOrNoneAndAnInnerErrorIsShownOnce)
{
    bwtest::ScriptedPrompter p;
    QComboBox box;
    box.addItems({"a", "b"});
    int chosen = -1;
    QObject::connect(&box, &QComboBox::activated, &box, bw::guarded(p, [&](int i) {
        chosen = i;
        throw std::runtime_error("no");
    }));
    QPushButton button;
    bool outerWentOn = false;
    QObject::connect(&button, &QPushButton::clicked, &button, bw::guarded(p, [&] {
        // The inner guarded slot catches its own error, so the outer slot still reaches the next
        // line and "no" is recorded only once.
        emit box.activated(1);    // a command inside a command
        outerWentOn = true;
    }));
    button.click();
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(outerWentOn);
    EXPECT_EQ(p.errors(), Strings{"no"});
}

TEST(TableWalk, GivesTheTableBackAndReleasesTheControlsWhenTheWalkFails)
{
    bwtest::TempDir dir;
    xbase::Table t{{xbase::C("name", 10)}};
    t.setFileName(dir.file("t.dbf"));
    t.open();
    for (const char* n : {"b", "a"}) {
        t.append();
        t.setField("name", n);
        t.post();
    }
    // The index on upper(name) with hide-deleted on is the state the walk must restore after it
    // changes both.
    t.makeIndex("", {{"NAME", "upper(name)"}});
    t.setOrder("NAME");
    t.setHideDeleted(true);
    bw::DataSource source(&t);
    int moves = 0;
    QObject::connect(&source, &bw::DataSource::afterMove, [&] { ++moves; });

    bwtest::ScriptedPrompter p;
    bw::runCommand(p, [&] {
        bw::TableWalk walk(source);
        t.setOrder("");
        t.setHideDeleted(false);
        for (t.first(); !t.eof(); t.next()) {}
        throw xbase::DbfError(t.fileName(), "damaged");
    });
    EXPECT_EQ(p.errors(), Strings{"damaged"});
    EXPECT_FALSE(source.held());
    EXPECT_EQ(t.currentTag(), "NAME");
    EXPECT_TRUE(t.hideDeleted());
    // One afterMove means the walk's own record moves did not redraw the controls; only the
    // release did.
    EXPECT_EQ(moves, 1);   // the controls redrawn once, at the release
}
