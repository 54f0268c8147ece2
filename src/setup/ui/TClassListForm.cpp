/*
 * Builds a printable, saveable rich-text listing of class codes, either the whole class library or
 * one show's classes, and adds a button that shows or hides deleted records in the listed table.
 * The config's build lambda fills the document whenever the listing window builds it. Toggling
 * deletes flips the table's hide flag, rebuilds the listing and refreshes the shared class data
 * source so other views follow.
 */
#include "setup/ui/TClassListForm.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>

#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "setup/CodeLists.h"
#include "setup/ui/SetupWindows.h"
#include "data/CommandGuard.h"
#include "widgets/Thelpform.h"
#include "print/Paper.h"

namespace bw {

namespace {

print::ListingConfig classListConfig(Tdmod& m, bool showMode, std::string clubId, int showNum)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(m.prefs.paper);
    c.caption = showMode ? "List of Classes with numbers for Catalogue" : "List of ALL Classes Database and Codes";
    c.richText = true;
    c.wordWrap = false;
    c.saveTitle = "Save As";
    c.saveFilter = "Text files (*.rtf)|*.rtf";
    c.defaultExtension = ".rtf";
    c.print.title = c.caption.toStdString();
    c.help = [] { showHelp(nullptr, "brindleclassinfo.rtf"); };
    // The lambda keeps m by reference, so the Tdmod must outlive the window. clubId and showNum
    // are copies, so the build can run again on every rebuild.
    c.build = [&m, showMode, clubId, showNum](print::RichDoc& doc) {
        if (showMode) {
            // An empty clubId means the open show: both club and number then come from m.show, so
            // a passed showNum is ignored unless a club is passed too.
            const std::string club = clubId.empty() ? m.show.clubId : clubId;
            const int num = clubId.empty() ? m.show.showNum : showNum;
            std::vector<setup::ShowClass> classes;
            // With no positive show number or no club, the list is built from an empty vector.
            if (num > 0 && !club.empty()) classes = setup::readShowClasses(m, club, num);
            setup::buildShowCodeList(doc, classes);
        } else {
            m.Open_AllClasses();
            setup::buildLibraryCodeList(doc, m.AllClasses);
        }
    };
    return c;
}

} // namespace

TClassListForm::TClassListForm(Tdmod& m, DmodSources& sources, bool showMode, QWidget* parent, std::string clubId,
                               int showNum)
    : print::ListingWindow(classListConfig(m, showMode, std::move(clubId), showNum), parent), m_(m), sources_(sources),
      showMode_(showMode)
{
    deletes_ = addButton("Show Deletes");
    connect(deletes_, &QPushButton::clicked, this, guarded([this] { toggleDeletes(); }));
    updateDeletesCaption();
    resize(760, 560);
}

xbase::Table& TClassListForm::listed() const { return showMode_ ? m_.ShowClasses : m_.AllClasses; }

void TClassListForm::updateDeletesCaption()
{
    xbase::Table& t = listed();
    // A closed table counts as hiding deletes, so the button then offers "Show Deletes".
    deletes_->setText(!t.isOpen() || t.hideDeleted() ? "Show Deletes" : "Hide Deletes");
}

void TClassListForm::toggleDeletes()
{
    xbase::Table& t = listed();
    if (t.isOpen()) t.setHideDeleted(!t.hideDeleted());
    updateDeletesCaption();
    rebuild();
    sources_.dsAllClass.refresh();
}

} // namespace bw
