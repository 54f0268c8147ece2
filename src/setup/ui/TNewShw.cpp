/*
 * Creates a new show: the user picks a club, show number and dates, chooses classes in a two-list
 * chooser, and Save hands them to setup::createShow. On its first showing the window runs
 * openingSteps, which reads the date format and the club list from the settings file. clubChanged
 * then proposes the next show number, the club's sections and the available classes. A date
 * enables the two class buttons. Each grows the window to show the lists; the prior-show one also
 * fills the selected list with the previous show's classes and keeps them out of the available
 * list. The flags priorMode_, created_ and classesSaved_ steer which buttons stay usable, and
 * Close accepts only once a show was created.
 */
#include "setup/ui/ShowInfoPreview.h"
#include "setup/ui/TNewShw.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/DmodSources.h"
#include "setup/SettingsForms.h"
#include "setup/ShowSetup.h"
#include "setup/ui/ClassLists.h"
#include "setup/ui/DateBox.h"
#include "setup/ui/TNoteForm1.h"
#include "setup/ui/SetupWindows.h"
#include "data/CommandGuard.h"
#include "widgets/KeyAids.h"
#include "widgets/TwoListChooser.h"

namespace bw {

namespace {

// Shown before any class list is opened; growToLists replaces it with kChooseText.
const char* const kStartText =
    "To Start a New Show: \n"
    "      Select the Club (if more than one club) then hit TAB or ENTER\n"
    "      The next show number will be automatically deteremined (you can change to a higher number)\n"
    "      Specify the Date of your show by using the drop-down calendar or entering the actual date and\n"
    "          then hit TAB or ENTER.  If more than one day for your show, enter the Last Date.\n"
    "Now click the 'Show Available Classes' button to begin selecting classes for your show.";

const char* const kChooseText =
    "Drag and Drop each class from the AVAILABLE CLASSES box to the SELECTED CLASSES box  or\n"
    "highlight the class and use the buttons between the boxes.   Classes may also be moved up or down by\n"
    "dragging within the boxes to get the correct order for your catalogue.\n"
    "           Class Numbers will be automatically assigned after you click SAVE.";

} // namespace

TNewShw::TNewShw(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Enter New Show Info");
    // sectionsOfClub calls this only when it is set; by default it opens the note window modally.
    showNote = [this] {
        TNoteForm1 note(this);
        note.exec();
    };

    auto* layout = new QVBoxLayout(this);
    buildMenu(layout);
    buildShowBoxes(layout);
    buildClassLists(layout);
    connectButtons();

    // The Enter-as-Tab hook reads m_.prefs each time it is used, and openingSteps refreshes that
    // flag from the file. PageDown never saves here.
    KeyAids::Hooks keys;
    keys.enterAsTab = [this] { return m_.prefs.enterAsTab; };
    keys.pgdnAsSave = [] { return false; };
    KeyAids::install(this, keys);
}

void TNewShw::buildMenu(QVBoxLayout* layout)
{
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    QMenu* reports = menu->addMenu("&Reports");
    printInfo_ = reports->addAction("Preview && Print Show Info");
    connect(printInfo_, &QAction::triggered, this, guarded([this] { previewShowClassList(this, m_); }));
    classList_ = reports->addAction("List of Classes with numbers for Catalogue");
    connect(classList_, &QAction::triggered, this, guarded([this] { openClassCodeList(this, m_, sources_, true); }));
}

void TNewShw::buildShowBoxes(QVBoxLayout* layout)
{
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    club_ = new QComboBox(this);
    club_->setMinimumContentsLength(10);
    club_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    number_ = new QLineEdit(this);
    number_->setMaximumWidth(80);
    date_ = new DateBox(this);
    lastDate_ = new DateBox(this);
    auto* clubRow = new QHBoxLayout;
    clubRow->addWidget(club_);
    clubRow->addStretch();
    auto* clubLabel = new QLabel("&Club", this);
    clubLabel->setBuddy(club_);
    form->addRow(clubLabel, clubRow);
    form->addRow("Show &Number", number_);
    form->addRow("Show &Date", date_);
    form->addRow("&Last Date", lastDate_);
    top->addLayout(form);
    auto* buttons = new QVBoxLayout;
    available_ = new QPushButton("Show &Available Classes", this);
    prior_ = new QPushButton("Load Classes from &Prior Show", this);
    save_ = new QPushButton("&Save", this);
    cancel_ = new QPushButton("Cancel", this);
    close_ = new QPushButton("Cl&ose", this);
    // No button becomes the default, so Enter reaches the boxes (and the Enter-as-Tab hook) rather
    // than pressing a button.
    for (QPushButton* b : {available_, prior_, save_, cancel_, close_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    top->addLayout(buttons);
    layout->addLayout(top);
}

void TNewShw::buildClassLists(QVBoxLayout* layout)
{
    instructions_ = new QLabel(kStartText, this);
    layout->addWidget(instructions_);

    listsPanel_ = new QWidget(this);
    auto* listsLayout = new QVBoxLayout(listsPanel_);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    chooser_ = new TwoListChooser(listsPanel_);
    chooser_->setTitles("AVAILABLE CLASSES", "SELECTED CLASSES");
    // The lines are fixed columns: they line up only in a fixed-pitch font, small enough
    // for a whole line to show in each list.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(8);
    chooser_->availableList()->setFont(fixed);
    chooser_->selectedList()->setFont(fixed);
    listsLayout->addWidget(chooser_);
    layout->addWidget(listsPanel_, 1);
    // The lists stay hidden until one of the two class buttons grows the window.
    listsPanel_->hide();
}

void TNewShw::connectButtons()
{
    connect(club_, &QComboBox::currentIndexChanged, this, guarded([this] { clubChanged(); }));
    // The box is rewritten with the number as Lenient_Int reads it. The prior-show button needs a
    // date, a number above 1, no prior mode already and no lists on screen.
    connect(number_, &QLineEdit::editingFinished, this, guarded([this] {
        number_->setText(QString::number(showNumber()));
        prior_->setEnabled(!date_->text().isEmpty() && showNumber() > 1 && !priorMode_ && !listsPanel_->isVisible());
    }));
    connect(date_, &DateBox::changed, this, &TNewShw::dateChanged);
    // Leaving a filled date box enables Save and Cancel until a show has been created.
    connect(date_, &DateBox::left, this, [this] {
        if (!date_->text().isEmpty() && !created_) {
            save_->setEnabled(true);
            cancel_->setEnabled(true);
        }
    });
    connect(available_, &QPushButton::clicked, this, guarded([this] { showAvailableClasses(); }));
    connect(prior_, &QPushButton::clicked, this, guarded([this] { loadPriorShow(); }));
    connect(save_, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Close accepts only after a show was created, so the caller can tell whether one exists.
    connect(close_, &QPushButton::clicked, this, guarded([this] { created_ ? accept() : reject(); }));
}

void TNewShw::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The opening steps run once per opening, not again when a child window closes.
    if (!opened_) {
        opened_ = true;
        runCommand([this] { openingSteps(); });
    }
}

void TNewShw::openingSteps()
{
    // Each opening starts over: lists hidden, class buttons disabled and the start instructions
    // shown.
    listsPanel_->hide();
    // Cancel stays usable: the "Special Info" note sends the user back through it.
    for (QPushButton* b : {save_, available_, prior_}) b->setEnabled(false);
    cancel_->setEnabled(true);
    priorMode_ = classesSaved_ = false;
    instructions_->setText(kStartText);
    adjustSize();

    IniFile ini(m_.SettingsPath());
    // The date format and Enter-as-Tab are read from the file at each opening, so changes made in
    // the general settings apply here.
    british_ = readPreferences(ini).dateFormat == DateFormat::British;
    m_.prefs.enterAsTab = readPreferences(ini).enterAsTab;
    date_->setBritish(british_);
    lastDate_->setBritish(british_);
    const std::vector<std::string> ids = clubSlots(ini);
    // Signals stay blocked while the box is refilled, so currentIndexChanged does not fire for
    // each item. clubChanged then runs once for the first club.
    club_->blockSignals(true);
    club_->clear();
    // Combo index i is club slot i + 1, which sectionsOfClub and save rely on. A slot without a
    // stored id shows as "Club" plus its number.
    for (int n = 1; n <= setup::knownClubSlots(ini); ++n) {
        const std::string id = ini.readString(ini::kClubInfo, std::to_string(n), "Club" + std::to_string(n));
        club_->addItem(QString::fromStdString(id));
    }
    club_->setCurrentIndex(0);
    club_->blockSignals(false);
    clubChanged();
}

const std::vector<std::string>& TNewShw::sectionsOfClub()
{
    // The sections follow the club picked in the box. A club without chosen sections
    // gets the note once per opening.
    const int slot = club_->currentIndex() + 1;
    // The sections are re-read only when the slot differs from the cached one.
    if (slot != sectionsSlot_) {
        sectionsSlot_ = slot;
        sections_ = setup::chosenSections(m_, slot);
        if (sections_.empty() && std::find(notedSlots_.begin(), notedSlots_.end(), slot) == notedSlots_.end()) {
            notedSlots_.push_back(slot);
            if (showNote) showNote();
        }
    }
    return sections_;
}

void TNewShw::clubChanged()
{
    // The proposed number comes from the club's id text as shown in the box.
    number_->setText(QString::number(setup::NextShowNumber(m_, club_->currentText().toStdString())));
    sectionsOfClub();
    fillAvailable();
}

int TNewShw::showNumber() const
{
    return Lenient_Int(number_->text().toStdString());
}

void TNewShw::dateChanged()
{
    // Once the lists are shown, date changes no longer re-enable the class buttons.
    if (listsPanel_->isVisible()) return;
    available_->setEnabled(!date_->text().isEmpty());
    prior_->setEnabled(!date_->text().isEmpty() && showNumber() > 1);
    if (!date_->text().isEmpty() && !created_) {
        save_->setEnabled(true);
        cancel_->setEnabled(true);
    }
}

void TNewShw::fillAvailable()
{
    // In prior mode, the keys of the selected lines are left out of the available list so no class
    // shows twice. Otherwise the selection is cleared, so changing the club discards chosen
    // classes.
    std::set<std::string> leaveOut;
    if (priorMode_) {
        leaveOut = setup::allKeysOf(fromQt(chooser_->selected()));
    } else {
        chooser_->setSelected({});
    }
    chooser_->setAvailable(toQt(setup::libraryClassLines(m_, sectionsOfClub(), leaveOut)));
}

void TNewShw::growToLists()
{
    instructions_->setText(kChooseText);
    listsPanel_->show();
    available_->setEnabled(false);
    prior_->setEnabled(false);
    // Grown to show both lists, but kept on the screen: Save must stay within reach.
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // For example, an 800-wide window on a 1920-wide area becomes min(max(800, 1240), 1900) = 1240
    // wide, while on a 1024-wide area it becomes 1004.
    resize(std::min(std::max(width(), 1240), screenArea.width() - 20),
           std::min(std::max(height(), 720), screenArea.height() - 40));
    const QRect frame = frameGeometry();
    // std::max keeps the clamp's upper bound at or above its lower bound when the frame is wider
    // than the area; the window is then pinned to the left edge.
    const int x = std::clamp(frame.x(), screenArea.left(), std::max(screenArea.left(), screenArea.right() - frame.width()));
    const int y = std::clamp(frame.y(), screenArea.top(), std::max(screenArea.top(), screenArea.bottom() - frame.height()));
    move(x, y);
}

void TNewShw::showAvailableClasses()
{
    growToLists();
}

void TNewShw::loadPriorShow()
{
    // priorMode_ is set first so that fillAvailable keeps the loaded selection instead of clearing
    // it.
    priorMode_ = true;
    growToLists();
    try {
        // The prior show is the number on screen minus one; show 5 loads the classes of show 4. If
        // loading fails, the error is shown and the available list is still refilled.
        chooser_->setSelected(toQt(setup::priorShowClassLines(m_, club_->currentText().toStdString(),
                                                              showNumber() - 1)));
    } catch (const std::exception& e) {
        Show_Error(m_.prompter(), e.what());
    }
    fillAvailable();
}

void TNewShw::save()
{
    setup::NewShow rq;
    // The club slot comes from the combo index plus one, as filled in openingSteps.
    rq.clubSlot = club_->currentIndex() + 1;
    rq.clubId = club_->currentText().toStdString();
    rq.showNum = showNumber();
    rq.dateText = date_->text().toStdString();
    rq.lastDateText = lastDate_->text().toStdString();
    // The date text is read in the format picked up at opening.
    rq.dateFormat = british_ ? DateFormat::British : DateFormat::American;
    rq.lines = fromQt(chooser_->selected());

    setup::NewShowResult result;
    try {
        result = setup::createShow(m_, rq);
    } catch (const std::exception& e) {
        Show_Error(m_.prompter(), e.what());
        return;
    }
    // Refused shows createShow's message and returns with Save still enabled for a correction.
    // NoDate and Created both go on to disable Save and Cancel, leaving Close.
    switch (result.status) {
    case setup::NewShowResult::Status::Refused:
        m_.prompter().Show_Message(result.caption, result.icon, result.message);
        return;
    case setup::NewShowResult::Status::NoDate:
        break;
    case setup::NewShowResult::Status::Created:
        classesSaved_ = true;
        created_ = true;
        // The new entries table never starts editing by itself.
        sources_.DataSource1.setAutoEdit(false);
        m_.prompter().Show_Message("Show Created", "I",
                                      "The show " + rq.clubId + " # " + std::to_string(rq.showNum) + " of " +
                                          trim(rq.dateText) + " was created with " +
                                          std::to_string(rq.lines.size()) +
                                          " classes.;;Click Close to start entering its entries.");
        break;
    }
    save_->setEnabled(false);
    cancel_->setEnabled(false);
}

} // namespace bw
