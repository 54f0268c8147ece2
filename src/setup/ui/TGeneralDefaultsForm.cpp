/*
 * Edits the program-wide settings on seven tabs: secretary details, data entry formats, editing
 * keys, exhibit numbering, slip text, paper and backups. The constructor builds every page, then
 * load() fills them from the settings file and the backup settings. While it does so, loading_
 * stops the change signals from enabling Apply. Any later edit calls changed(), which enables
 * Apply. apply() writes the screen as gathered by current(), plus the backup boxes, then copies
 * the key flags into m_.prefs so the running program follows at once.
 */
#include "setup/ui/TGeneralDefaultsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "backup/Backup.h"
#include "data/CommandGuard.h"
#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/FieldLink.h"
#include "print/Paper.h"
#include "setup/ShowSetup.h"
#include "widgets/KeyAids.h"

namespace bw {

TGeneralDefaultsForm::TGeneralDefaultsForm(Tdmod& m, QWidget* parent) : QDialog(parent), m_(m)
{
    setWindowTitle("Specialty Show General Default Settings");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);
    // The build order is the tab order. load() returns to tab 0 when it ends.
    buildSecretaryPage();
    buildDataEntryPage();
    buildEditingPage();
    buildExhibitNumbersPage();
    buildSlipsPage();
    buildPrintingPage();
    buildBackupsPage();
    // buildButtons must come after every page, because it connects the groups and boxes those
    // pages create.
    buildButtons(layout);
    // load() runs after buildButtons because it disables buttons_.apply, which buildButtons
    // creates.
    load();
    resize(640, 420);
}

void TGeneralDefaultsForm::buildSecretaryPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Secretary Info", l);
    auto* form = new QFormLayout;
    // The label order fixes the secretary_ index used by load() and current(): 0 is the name, 1 to
    // 4 the address lines, 5 the postal code, 6 the phone and 7 the email.
    const char* labels[] = {"Secretary's Name", "Address1", "Address2", "Address3", "Address4",
                            "Postal Code", "Phone Number", "Email Address"};
    for (int i = 0; i < 8; ++i) {
        auto* e = new QLineEdit(p);
        secretary_.push_back(e);
        form->addRow(labels[i], e);
        // Only the name and address boxes (0 to 4) get the auto-capitals filter, which is built
        // from autoCapsOn_.
        if (i <= 4) FieldLink::filterTyping(e, KeyAids::autoCaps(autoCapsOn_));
        selectUnknownOnFocus(e);
        // Each keystroke enables Apply and also rebuilds the read-only Secretary Line on the
        // Exhibitor Slips page.
        connect(e, &QLineEdit::textChanged, this, guarded([this] { changed(); refreshSecretaryLine(); }));
    }
    // The postal code box is filtered to capitals instead.
    FieldLink::filterTyping(secretary_[5], &FieldLink::capitals);
    l->addLayout(form);
    l->addStretch();
}

void TGeneralDefaultsForm::buildDataEntryPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Data Entry", l);
    // load() checks the button whose id is the stored value, and current() reads checkedId() back.
    // The ids and the stored values must therefore agree.
    date_ = radioGroup("Date Format", {"British   (dd/mm/yyyy)", "American   (mm/dd/yyyy)"}, l, p);
    sex_ = radioGroup("Sex Format", {"Dog / Bitch", "Male / Female", "Macho / Hembra"}, l, p);
    auto* countryForm = new QFormLayout;
    country_ = new QLineEdit(p);
    selectUnknownOnFocus(country_);
    countryForm->addRow("Default Country", country_);
    l->addLayout(countryForm);
    l->addStretch();
}

void TGeneralDefaultsForm::buildEditingPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Editing", l);
    enterAsTab_ = new QCheckBox("The Enter Key works the same as Tab", p);
    pgdnAsSave_ = new QCheckBox("PageDown Key same as Save", p);
    autoCaps_ = new QCheckBox("Auto Caps  (First letter of each word and after a dash is Capitalized)", p);
    // Any of the three toggles enables Apply.
    for (QCheckBox* c : {enterAsTab_, pgdnAsSave_, autoCaps_}) {
        l->addWidget(c);
        connect(c, &QCheckBox::toggled, this, guarded([this] { changed(); }));
    }
    // This unguarded connection keeps autoCapsOn_ in step with the box as it is toggled, before
    // any Apply.
    connect(autoCaps_, &QCheckBox::toggled, this, [this](bool on) { autoCapsOn_ = on; });
    l->addStretch();
}

void TGeneralDefaultsForm::buildExhibitNumbersPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Exhibit #'s", l);
    // The chosen id is stored, and its text, in capitals, also goes into m_.prefs.armbands at load
    // and at apply.
    armbands_ = radioGroup("Exhibit #'s Creation",
                           {"Automatic - By Index AFTER all Entries are inputted  (RECOMMENDED)",
                            "Automatic - as Entries are inputted   (Starts with Number specified below)",
                            "Manual - after all Entries are inputted"},
                           l, p);
    auto* startForm = new QFormLayout;
    // current() reads this box with Lenient_Int. Finishing an edit here moves focus to Apply.
    start_ = new QLineEdit(p);
    start_->setMaximumWidth(90);
    startForm->addRow("Start Automatic Numbering while inputting entries with Exhibit #", start_);
    l->addLayout(startForm);
    l->addStretch();
}

void TGeneralDefaultsForm::buildSlipsPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Exhibitor Slips", l);
    auto* slipsForm = new QFormLayout;
    comment_ = new QLineEdit(p);
    // Slip comment lines are limited to 105 characters.
    comment_->setMaxLength(105);
    auto* reset = new QPushButton("Reset Default", p);
    reset->setAutoDefault(false);
    auto* commentRow = new QHBoxLayout;
    commentRow->addWidget(comment_, 1);
    commentRow->addWidget(reset);
    slipsForm->addRow("Comment Line", commentRow);
    secretaryLine_ = new QLineEdit(p);
    secretaryLine_->setReadOnly(true);
    slipsForm->addRow("Secretary Line", secretaryLine_);
    l->addLayout(slipsForm);
    l->addWidget(new QLabel("Go to the Secretary Info page to change data", p));
    auto* explain = new QLabel("Each exhibitor slip ends with the Comment Line above and a Secretary Line made "
                               "from the details on the Secretary Info page.", p);
    explain->setWordWrap(true);
    l->addWidget(explain);
    l->addStretch();

    // Reset restores setup::kDefaultCommentLine, enables Apply directly and puts focus on Apply,
    // ready to store the change.
    connect(reset, &QPushButton::clicked, this, guarded([this] {
        comment_->setText(setup::kDefaultCommentLine);
        buttons_.apply->setEnabled(true);
        buttons_.apply->setFocus();
    }));
}

void TGeneralDefaultsForm::buildPrintingPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Printing", l);
    // Button id 1 means Letter; any other id is stored as A4.
    paper_ = radioGroup("Paper", {"A4   (210 x 297 mm)", "Letter   (8.5 x 11 in)"}, l, p);
    auto* explain = new QLabel("Every printout is laid out on this paper; labels print on the sheets of "
                               "the label stock chosen in the label windows.", p);
    explain->setWordWrap(true);
    l->addWidget(explain);
    l->addStretch();
}

// Where the backups of the data folder go and how many are kept.
void TGeneralDefaultsForm::buildBackupsPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Backups", l);
    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    backupFolder_ = new QLineEdit(p);
    auto* choose = new QPushButton("Choose...", p);
    folderRow->addWidget(backupFolder_, 1);
    folderRow->addWidget(choose);
    form->addRow("Backup folder", folderRow);
    backupsKept_ = new QSpinBox(p);
    // The spin box ranges bound both the loaded values and the typed ones: at least one backup
    // kept, and 0 to 120 months.
    backupsKept_->setRange(1, 1000);
    backupsKept_->setSuffix(" backups");
    form->addRow("Keep the newest", backupsKept_);
    monthsKept_ = new QSpinBox(p);
    monthsKept_->setRange(0, 120);
    monthsKept_->setSuffix(" months");
    form->addRow("and one of each month for", monthsKept_);
    l->addLayout(form);
    auto* explain = new QLabel("A backup of every table and of the settings is made before each command that "
                               "rewrites tables wholesale (Auto Assign, imports, transfers from a disk, processing a "
                               "show into the mailing list, packs, removing all records, restores) and before the "
                               "first change of each day. A folder on another disk keeps them safe from a failing "
                               "one; empty means \"backups\" in the data folder. File > Backups... lists and restores "
                               "them.",
                               p);
    explain->setWordWrap(true);
    l->addWidget(explain);
    l->addStretch();
    connect(choose, &QPushButton::clicked, this, guarded([this] {
        // The dialog opens at the folder now in effect, worked out from the saved backup settings
        // rather than from the text in the box. Cancelling leaves the box unchanged.
        const std::string now = backupFolderOf(m_.ProgramFolder, readBackupSettings(m_.ProgramFolder));
        if (const auto folder = m_.prompter().Ask_Folder("Backup folder", now))
            backupFolder_->setText(QString::fromStdString(*folder));
    }));
    // These boxes only enable Apply. apply() writes them together with the rest.
    connect(backupFolder_, &QLineEdit::textChanged, this, guarded([this] { changed(); }));
    for (QSpinBox* box : {backupsKept_, monthsKept_})
        connect(box, &QSpinBox::valueChanged, this, guarded([this] { changed(); }));
}

void TGeneralDefaultsForm::buildButtons(QVBoxLayout* layout)
{
    buttons_ = addSettingsButtons(this, layout);
    connect(buttons_.apply, &QPushButton::clicked, this, guarded([this] { apply(); }));
    // Okay writes only when Apply is enabled, that is, when something changed since load or the
    // last apply. It then closes.
    connect(buttons_.okay, &QPushButton::clicked, this, guarded([this] {
        if (buttons_.apply->isEnabled()) apply();
        accept();
    }));
    // idClicked comes from clicks only, so the setChecked calls in load() do not reach changed().
    for (QButtonGroup* g : {date_, sex_, armbands_, paper_})
        connect(g, &QButtonGroup::idClicked, this, guarded([this] { changed(); }));
    for (QLineEdit* e : {country_, start_, comment_})
        connect(e, &QLineEdit::textChanged, this, guarded([this] { changed(); }));
    connect(start_, &QLineEdit::editingFinished, this, guarded([this] { buttons_.apply->setFocus(); }));
}


void TGeneralDefaultsForm::load()
{
    // loading_ silences changed() and refreshSecretaryLine while the boxes are filled.
    loading_ = true;
    const setup::GeneralSettings s = setup::readGeneralSettings(IniFile(m_.SettingsPath()));
    const std::string values[] = {s.name, s.address1, s.address2, s.address3, s.address4, s.zip, s.phone, s.email};
    for (size_t i = 0; i < 8; ++i) secretary_[i]->setText(QString::fromStdString(values[i]));
    comment_->setText(QString::fromStdString(s.commentLine));
    enterAsTab_->setChecked(s.enterAsTab);
    pgdnAsSave_->setChecked(s.pgdnAsSave);
    autoCaps_->setChecked(s.autoCaps);
    armbands_->button(s.armbands)->setChecked(true);
    // The program's armband mode is set from the stored choice as soon as the window loads, in the
    // same capitalised text form that apply() uses.
    m_.prefs.armbands = upperAscii(setup::armbandsText(s.armbands));
    start_->setText(QString::number(s.armbandStart));
    date_->button(s.dateFormat)->setChecked(true);
    country_->setText(QString::fromStdString(s.defaultCountry));
    sex_->button(s.sexFormat)->setChecked(true);
    // Any stored paper other than print::kPaperLetter shows as A4.
    paper_->button(s.paper == print::kPaperLetter ? 1 : 0)->setChecked(true);
    const BackupSettings backups = readBackupSettings(m_.ProgramFolder);
    backupFolder_->setText(QString::fromStdString(backups.folder));
    backupsKept_->setValue(backups.keepLast);
    monthsKept_->setValue(backups.keepMonths);
    loading_ = false;
    // The Secretary Line is built once, after loading_ is cleared, from the loaded details. Apply
    // is disabled afterwards so the window opens with nothing to save.
    refreshSecretaryLine();
    buttons_.apply->setEnabled(false);
    pages_->setCurrentIndex(0);
}

void TGeneralDefaultsForm::changed()
{
    if (!loading_) buttons_.apply->setEnabled(true);
}

setup::GeneralSettings TGeneralDefaultsForm::current() const
{
    setup::GeneralSettings s;
    s.name = boxText(secretary_[0]);
    s.address1 = boxText(secretary_[1]);
    s.address2 = boxText(secretary_[2]);
    s.address3 = boxText(secretary_[3]);
    s.address4 = boxText(secretary_[4]);
    s.zip = boxText(secretary_[5]);
    s.phone = boxText(secretary_[6]);
    s.email = boxText(secretary_[7]);
    // With no button checked, checkedId() is -1. The date then falls back to American, while the
    // sex format and armbands fall back to 0 through std::max.
    s.dateFormat = date_->checkedId() < 0 ? setup::GeneralSettings::American : date_->checkedId();
    s.sexFormat = std::max(0, sex_->checkedId());
    s.defaultCountry = boxText(country_);
    s.enterAsTab = enterAsTab_->isChecked();
    s.pgdnAsSave = pgdnAsSave_->isChecked();
    s.autoCaps = autoCaps_->isChecked();
    s.armbands = std::max(0, armbands_->checkedId());
    s.armbandStart = Lenient_Int(boxText(start_));
    s.commentLine = boxText(comment_);
    s.paper = paper_->checkedId() == 1 ? print::kPaperLetter : print::kPaperA4;
    return s;
}

void TGeneralDefaultsForm::refreshSecretaryLine()
{
    if (loading_) return;
    // The line is built from a full current() snapshot, so it shows unsaved edits as they are
    // typed.
    secretaryLine_->setText(QString::fromStdString(setup::secretaryLine(current())));
}

void TGeneralDefaultsForm::apply()
{
    const setup::GeneralSettings s = current();
    // Both writes share one try. On any exception the error is shown and neither m_.prefs nor
    // Apply changes. The settings file may already be saved when only the backup write fails.
    try {
        IniFile ini(m_.SettingsPath());
        setup::writeGeneralSettings(ini, s);
        ini.save();
        BackupSettings backups;
        backups.folder = boxText(backupFolder_);
        backups.keepLast = backupsKept_->value();
        backups.keepMonths = monthsKept_->value();
        writeBackupSettings(m_.ProgramFolder, backups);
    } catch (const std::exception& e) {
        Show_Error(m_.prompter(), e.what());
        return;
    }
    // The program's current flags follow at once.
    m_.prefs.enterAsTab = s.enterAsTab;
    m_.prefs.pgdnAsSave = s.pgdnAsSave;
    m_.prefs.autoCaps = s.autoCaps;
    m_.prefs.armbands = upperAscii(setup::armbandsText(s.armbands));
    m_.prefs.paper = s.paper;
    // Apply is disabled only after both writes succeed.
    buttons_.apply->setEnabled(false);
}

} // namespace bw
