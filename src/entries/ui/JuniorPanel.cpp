/*
 * Builds a framed panel, hidden at first, for a junior handler's name, age and entered class. Each
 * box is bound to a field of the entries source, so edits go straight into the current record.
 * setClasses fills the class pick list and a list of keys side by side. Picking the class at a
 * given position emits, through classChosen, the key stored at that same position. Close only
 * hides the panel; saving the record is left to the caller.
 */
#include "entries/ui/JuniorPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "entries/EntryRules.h"
#include "entries/ui/EntryBoxes.h"
#include "widgets/KeyAids.h"

namespace bw {

namespace {
using E = tables::Entries;
} // namespace

JuniorPanel::JuniorPanel(DataSource* entries, const Preferences& prefs, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    auto* title = new QLabel("Junior Info");
    QFont f = title->font();
    f.setBold(true);
    // The title is 1.2 times its default size, so a 10 pt font becomes 12 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);

    name = entryBox(E::jr_name, 260);
    age = entryBox(E::jr_age, 60);
    classBox = entryPickList(E::jr_class, false);
    classBox->setMinimumWidth(260);
    closeButton = new QPushButton("Close");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Junior's Name"), 0, 0);
    grid->addWidget(name, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Junior's Age"), 1, 0);
    grid->addWidget(age, 1, 1);
    grid->addWidget(new QLabel("(# of years)"), 1, 2);
    grid->addWidget(new QLabel("Class Entered"), 2, 0);
    grid->addWidget(classBox, 2, 1, 1, 2);
    auto* note = new QLabel("Be sure to click the SAVE button above after closing this window if data "
                               "added or changed.");
    note->setWordWrap(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(title, 0, Qt::AlignHCenter);
    v->addLayout(grid);
    v->addWidget(note);
    v->addWidget(closeButton, 0, Qt::AlignHCenter);

    // Only the name box gets a key filter; age and class are bound without one.
    FieldLink::bind(entries, name, E::jr_name, withFilter(KeyAids::autoCaps(prefs.autoCaps)));
    FieldLink::bind(entries, age, E::jr_age);
    FieldLink::bind(entries, classBox, E::jr_class);
    // The index is checked against keys_ before use. After setClasses, row 2 emits the allkey of
    // the third JuniorClass given.
    connect(classBox, &QComboBox::activated, this, guarded([this](int index) {
        if (index >= 0 && index < keys_.size()) emit classChosen(keys_[index]);
    }));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    // The panel starts hidden and is shown by its owner; Close hides it again.
    hide();
}

void JuniorPanel::setClasses(const std::vector<JuniorClass>& classes)
{
    // Both lists are cleared and refilled together, so rows and keys_ keep the same length and
    // order. An empty vector leaves both empty, and then no choice emits anything.
    classBox->clear();
    keys_.clear();
    for (const JuniorClass& c : classes) {
        classBox->addItem(QString::fromStdString(c.name));
        keys_ << QString::fromStdString(c.allkey);
    }
}

} // namespace bw
