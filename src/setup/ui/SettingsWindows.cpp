/*
 * Implements two settings dialogs: general program defaults, and defaults for each numbered club
 * slot. Each constructor builds tabbed pages, then fills them from the settings INI file through
 * load or loadSlot. While filling, loading_ makes changed() ignore the widget signals; afterwards
 * any edit enables Apply. Apply gathers widget values into a setup settings struct, writes and
 * saves the INI file, copies some values into the program's live state and disables Apply again.
 * Okay applies only while Apply is enabled. The club dialog asks whether to save pending changes
 * before switching slot tabs or pages.
 */
#include "setup/ui/SettingsWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "setup/ShowSetup.h"
#include "widgets/CommandGuard.h"
#include "widgets/HelpForm.h"

namespace bw {

namespace {

const char* const kHelpDocument = "brindlereadfirst.rtf";

// Only Cancel and Help are connected here. Okay and Apply are connected by each dialog's
// constructor because their save behaviour differs.
SettingsButtons addSettingsButtons(QDialog* window, QVBoxLayout* layout)
{
    SettingsButtons b;
    auto* row = new QHBoxLayout;
    row->addStretch();
    b.okay = new QPushButton("Okay ", window);
    b.cancel = new QPushButton("Cancel ", window);
    b.apply = new QPushButton("Apply", window);
    b.help = new QPushButton("Help ", window);
    for (QPushButton* p : {b.okay, b.cancel, b.apply, b.help}) {
        // Turning off autoDefault keeps Okay the only default button, so Enter triggers Okay
        // regardless of which button has focus.
        p->setAutoDefault(false);
        row->addWidget(p);
    }
    b.okay->setDefault(true);
    layout->addLayout(row);
    QObject::connect(b.cancel, &QPushButton::clicked, window, &QDialog::reject);
    QObject::connect(b.help, &QPushButton::clicked, window, guarded([window] { showHelp(window, kHelpDocument); }));
    return b;
}

QButtonGroup* radioGroup(const QString& title, const QStringList& items, QVBoxLayout* into, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        // Ids follow the order of items, so checkedId() equals the stored setting number.
        group->addButton(r, i);
        l->addWidget(r);
    }
    into->addWidget(box);
    return group;
}

// Auto capitals of the secretary's name and address: a letter typed first in the box, or
// after a blank or a hyphen, becomes a capital while the preference is on.
class AutoCapsFilter : public QObject {
public:
    using QObject::QObject;
    // Set from the Auto Caps checkbox's toggled signal. While false, every key passes through
    // untouched.
    bool on = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Only key presses are examined; focus, mouse and other events continue to the box.
        if (!on || !edit || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Only one typed lowercase character qualifies. Capitals, digits, and keys with empty text
        // such as arrows pass through.
        if (typed.size() != 1 || !typed[0].isLower()) return false;
        // What stands before the typed letter: a selection is replaced by it.
        const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const QString before = edit->text().left(at);
        // With "Mary " in the box and the cursor at 5, typing "j" inserts "J" and swallows the
        // key. With the cursor at 2 in "Mary", before is "Ma", so the key passes through
        // unchanged.
        if (at == 0 || before.endsWith(' ') || before.endsWith('-')) {
            // insert() replaces any selected text, which matches the position chosen above.
            edit->insert(typed.toUpper());
            return true;
        }
        return false;
    }
};

// Capitals for every letter typed (postal code, club code).
class CapitalsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() != 1 || !typed[0].isLower()) return false;
        // Returning true below swallows the original key, so the uppercase letter is the only text
        // entered.
        edit->insert(typed.toUpper());
        // textEdited is emitted with the new text so that handlers listening only to textEdited
        // also see the change. The club code box's tab-caption update is one of them.
        emit edit->textEdited(edit->text());
        return true;
    }
};

// A box still showing "Unknown" has its text selected when clicked into, so that what
// the user types replaces it (Tab into a box selects it anyway).
class SelectUnknownFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && event->type() == QEvent::FocusIn && edit->text() == ini::kUnknown)
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        return false;
    }
};

// layout is an out parameter receiving the new page's layout for the caller to fill.
QWidget* page(QTabWidget* pages, const QString& title, QVBoxLayout*& layout)
{
    auto* w = new QWidget(pages);
    layout = new QVBoxLayout(w);
    pages->addTab(w, title);
    return w;
}

// QString::toStdString gives UTF-8.
std::string text(const QLineEdit* e) { return e->text().toStdString(); }

} // namespace

// ---- general settings ------------------------------------------------------------------

TGeneralDefaultsForm::TGeneralDefaultsForm(Tdmod& m, QWidget* parent) : QDialog(parent), m_(m)
{
    setWindowTitle("Specialty Show General Default Settings");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    QVBoxLayout* l;
    QWidget* p = page(pages_, "Secretary Info", l);
    auto* form = new QFormLayout;
    // The dialog owns one caps filter and one Unknown filter shared by several boxes. The Auto
    // Caps checkbox handler also captures the caps filter to switch it.
    auto* caps = new AutoCapsFilter(this);
    auto* unknown = new SelectUnknownFilter(this);
    // The index in secretary_ follows these labels, and load() and current() rely on it: 0 name, 1
    // to 4 address lines, 5 postal code, 6 phone, 7 email.
    const char* labels[] = {"Secretary's Name", "Address1", "Address2", "Address3", "Address4",
                            "Postal Code", "Phone Number", "Email Address"};
    for (int i = 0; i < 8; ++i) {
        auto* e = new QLineEdit(p);
        secretary_.push_back(e);
        form->addRow(labels[i], e);
        // Auto caps covers indices 0 to 4, the name and the four address lines.
        if (i <= 4) e->installEventFilter(caps);
        e->installEventFilter(unknown);
        // textChanged also fires on the setText calls in load(). There loading_ suppresses both
        // the Apply enabling and the Secretary Line rebuild.
        connect(e, &QLineEdit::textChanged, this, guarded([this] { changed(); refreshSecretaryLine(); }));
    }
    // Index 5, the postal code, capitalises every letter typed, not just word starts.
    secretary_[5]->installEventFilter(new CapitalsFilter(this));
    l->addLayout(form);
    l->addStretch();

    p = page(pages_, "Data Entry", l);
    // Ids: date 0 British, 1 American; sex 0, 1, 2 in the order listed.
    date_ = radioGroup("Date Format", {"British   (dd/mm/yyyy)", "American   (mm/dd/yyyy)"}, l, p);
    sex_ = radioGroup("Sex Format", {"Dog / Bitch", "Male / Female", "Macho / Hembra"}, l, p);
    auto* countryForm = new QFormLayout;
    country_ = new QLineEdit(p);
    country_->installEventFilter(unknown);
    countryForm->addRow("Default Country", country_);
    l->addLayout(countryForm);
    l->addStretch();

    p = page(pages_, "Editing", l);
    enterAsTab_ = new QCheckBox("The Enter Key works the same as Tab", p);
    pgdnAsSave_ = new QCheckBox("PageDown Key same as Save", p);
    autoCaps_ = new QCheckBox("Auto Caps  (First letter of each word and after a dash is Capitalized)", p);
    for (QCheckBox* c : {enterAsTab_, pgdnAsSave_, autoCaps_}) {
        l->addWidget(c);
        connect(c, &QCheckBox::toggled, this, guarded([this] { changed(); }));
    }
    // Keeps the filter's flag in step with the checkbox, so the change takes effect at once,
    // before any Apply.
    connect(autoCaps_, &QCheckBox::toggled, this, guarded([caps](bool on) { caps->on = on; }));
    l->addStretch();

    p = page(pages_, "Exhibit #'s", l);
    // Ids 0, 1, 2 in the order listed are the stored armbands setting.
    armbands_ = radioGroup("Exhibit #'s Creation",
                           {"Automatic - By Index AFTER all Entries are inputted  (RECOMMENDED)",
                            "Automatic - as Entries are inputted   (Starts with Number specified below)",
                            "Manual - after all Entries are inputted"},
                           l, p);
    auto* startForm = new QFormLayout;
    start_ = new QLineEdit(p);
    start_->setMaximumWidth(90);
    startForm->addRow("Start Automatic Numbering while inputting entries with Exhibit #", start_);
    l->addLayout(startForm);
    l->addStretch();

    p = page(pages_, "Exhibitor Slips", l);
    auto* slipsForm = new QFormLayout;
    comment_ = new QLineEdit(p);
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

    buttons_ = addSettingsButtons(this, layout);
    connect(buttons_.apply, &QPushButton::clicked, this, guarded([this] { apply(); }));
    connect(buttons_.okay, &QPushButton::clicked, this, guarded([this] {
        // Okay saves only when Apply is enabled, meaning something changed since the last load or
        // apply. It then closes.
        if (buttons_.apply->isEnabled()) apply();
        accept();
    }));
    for (QButtonGroup* g : {date_, sex_, armbands_})
        connect(g, &QButtonGroup::idClicked, this, guarded([this] { changed(); }));
    for (QLineEdit* e : {country_, start_, comment_})
        connect(e, &QLineEdit::textChanged, this, guarded([this] { changed(); }));
    connect(start_, &QLineEdit::editingFinished, this, guarded([this] { buttons_.apply->setFocus(); }));
    // The reset is explicitly counted as a change, and focus moves to Apply.
    connect(reset, &QPushButton::clicked, this, guarded([this] {
        comment_->setText(setup::kDefaultCommentLine);
        buttons_.apply->setEnabled(true);
        buttons_.apply->setFocus();
    }));

    // Runs after every widget exists, because load() writes to all of them.
    load();
    resize(640, 420);
}

void TGeneralDefaultsForm::load()
{
    // Held until every widget is filled, so the signals fired by setText and setChecked do not
    // enable Apply.
    loading_ = true;
    const setup::GeneralSettings s = setup::readGeneralSettings(IniFile(m_.SettingsPath()));
    const std::string values[] = {s.name, s.address1, s.address2, s.address3, s.address4, s.zip, s.phone, s.email};
    for (size_t i = 0; i < 8; ++i) secretary_[i]->setText(QString::fromStdString(values[i]));
    comment_->setText(QString::fromStdString(s.commentLine));
    enterAsTab_->setChecked(s.enterAsTab);
    pgdnAsSave_->setChecked(s.pgdnAsSave);
    autoCaps_->setChecked(s.autoCaps);
    // The stored number selects the radio button with that id.
    armbands_->button(s.armbands)->setChecked(true);
    // The live armbands preference is refreshed from the file on every load, as upper-case text,
    // even before any apply.
    m_.prefs.armbands = upperAscii(setup::armbandsText(s.armbands));
    start_->setText(QString::number(s.armbandStart));
    date_->button(s.dateFormat)->setChecked(true);
    country_->setText(QString::fromStdString(s.defaultCountry));
    sex_->button(s.sexFormat)->setChecked(true);
    loading_ = false;
    // Called after loading_ is cleared, because refreshSecretaryLine returns early while loading.
    refreshSecretaryLine();
    // Clears any enabled state left from earlier, so a fresh load starts with nothing to save.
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
    s.name = text(secretary_[0]);
    s.address1 = text(secretary_[1]);
    s.address2 = text(secretary_[2]);
    s.address3 = text(secretary_[3]);
    s.address4 = text(secretary_[4]);
    s.zip = text(secretary_[5]);
    s.phone = text(secretary_[6]);
    s.email = text(secretary_[7]);
    // checkedId() is -1 when no button is checked. Date then falls back to American, and sex and
    // armbands fall back to 0 through std::max.
    s.dateFormat = date_->checkedId() < 0 ? setup::GeneralSettings::American : date_->checkedId();
    s.sexFormat = std::max(0, sex_->checkedId());
    s.defaultCountry = text(country_);
    s.enterAsTab = enterAsTab_->isChecked();
    s.pgdnAsSave = pgdnAsSave_->isChecked();
    s.autoCaps = autoCaps_->isChecked();
    s.armbands = std::max(0, armbands_->checkedId());
    s.armbandStart = Lenient_Int(text(start_));
    s.commentLine = text(comment_);
    return s;
}

void TGeneralDefaultsForm::refreshSecretaryLine()
{
    if (loading_) return;
    // Built from all current box values, so edits show on the Exhibitor Slips page before they are
    // saved.
    secretaryLine_->setText(QString::fromStdString(setup::secretaryLine(current())));
}

void TGeneralDefaultsForm::apply()
{
    const setup::GeneralSettings s = current();
    try {
        IniFile ini(m_.SettingsPath());
        setup::writeGeneralSettings(ini, s);
        ini.save();
    } catch (const std::exception& e) {
        // On failure the live preferences stay unchanged and Apply stays enabled, so the changes
        // can be saved again.
        Show_Error(m_.prompter(), e.what());
        return;
    }
    // The program's current flags follow at once.
    m_.prefs.enterAsTab = s.enterAsTab;
    m_.prefs.pgdnAsSave = s.pgdnAsSave;
    m_.prefs.autoCaps = s.autoCaps;
    m_.prefs.armbands = upperAscii(setup::armbandsText(s.armbands));
    buttons_.apply->setEnabled(false);
}

// ---- club settings ---------------------------------------------------------------------

TClubDefaultsForm1::TClubDefaultsForm1(Tdmod& m, QWidget* parent) : QDialog(parent), m_(m)
{
    setWindowTitle("Individual Club Defaults");
    auto* layout = new QVBoxLayout(this);
    // A separate tab bar above the pages holds one tab per club slot. Tab index n shows slot n +
    // 1.
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    layout->addWidget(tabs_);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_, 1);

    QVBoxLayout* l;
    QWidget* p = page(pages_, "Club Name", l);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(p);
    name_->installEventFilter(new SelectUnknownFilter(this));
    code_ = new QLineEdit(p);
    code_->setMaximumWidth(120);
    code_->installEventFilter(new CapitalsFilter(this));
    form->addRow("Club's Name  ", name_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addWidget(new QLabel("(maximum of 6 characters)", p));
    codeRow->addStretch();
    form->addRow("Club Code", codeRow);
    l->addLayout(form);
    auto* explain = new QLabel("Specify a Code for your club.  It will be used as part of the Show's filename and "
                               "for Tabs above.", p);
    explain->setWordWrap(true);
    l->addWidget(explain);
    l->addStretch();

    p = page(pages_, "Breed && Variety", l);
    auto* one = new QGroupBox("Will there be only ONE Breed (No Varieties) ?  ", p);
    auto* oneLayout = new QHBoxLayout(one);
    oneBreed_ = new QButtonGroup(one);
    auto* yes = new QRadioButton("Yes", one);
    auto* no = new QRadioButton("No", one);
    // Yes has id 1 and No has id 0; apply() reads oneBreed as checkedId() == 1.
    oneBreed_->addButton(yes, 1);
    oneBreed_->addButton(no, 0);
    oneLayout->addWidget(yes);
    oneLayout->addWidget(no);
    oneLayout->addStretch();
    l->addWidget(one);
    l->addWidget(new QLabel("Select the Default Breed & Variety for this Club  ", p));
    breed_ = new QComboBox(p);
    l->addWidget(breed_);
    breedNote_ = new QLabel("The breeds list is empty: add your breeds under Databases > Special Program Data > "
                            "Breeds & Varieties first, then choose the default breed here.", p);
    breedNote_->setWordWrap(true);
    l->addWidget(breedNote_);
    l->addStretch();

    p = page(pages_, "Show Sections", l);
    l->addWidget(new QLabel("Available Show Sections", p));
    sections_ = new QListWidget(p);
    l->addWidget(sections_, 1);
    sectionsNote_ = new QLabel("The sections offered here are those of the classes in the class library: add "
                               "show sections and classes under Databases > Special Program Data first.", p);
    sectionsNote_->setWordWrap(true);
    l->addWidget(sectionsNote_);

    p = page(pages_, "Entry Defaults", l);
    agents_ = new QCheckBox("Include HANDLER Names in Data Entry and print in Catalog", p);
    height_ = new QCheckBox("Include SHOULDER HEIGHT in Data Entry  (used in Agility && Obedience)", p);
    l->addWidget(agents_);
    l->addWidget(height_);
    l->addStretch();

    buttons_ = addSettingsButtons(this, layout);
    connect(buttons_.apply, &QPushButton::clicked, this, guarded([this] { apply(); }));
    connect(buttons_.okay, &QPushButton::clicked, this, guarded([this] {
        // If saving fails, the dialog stays open.
        if (buttons_.apply->isEnabled() && !apply()) return;
        accept();
    }));

    connect(name_, &QLineEdit::textEdited, this, guarded([this] { changed(); }));
    connect(code_, &QLineEdit::textEdited, this, guarded([this](const QString& t) {
        // Typing in the code box renames the current slot tab as the user types.
        tabs_->setTabText(tabs_->currentIndex(), t);
        changed();
    }));
    // The result is not used here. The check only shows its message; apply() repeats it before
    // writing.
    connect(code_, &QLineEdit::editingFinished, this, guarded([this] { checkCode(); }));
    connect(breed_, &QComboBox::activated, this, guarded([this] {
        // activated fires only on a user choice. So defaultBreed_ keeps the loaded value, even one
        // missing from the list, until the user picks a breed.
        defaultBreed_ = breed_->currentText().toStdString();
        changed();
    }));
    connect(oneBreed_, &QButtonGroup::idClicked, this, guarded([this] { changed(); }));
    connect(sections_, &QListWidget::itemChanged, this, guarded([this] {
        // setCheckState in loadSlot fires itemChanged; this guard keeps those calls from counting
        // as edits.
        if (loading_) return;
        // Tells writeClubSlot whether the section list was touched since the slot was loaded or
        // last saved.
        sectionsChanged_ = true;
        changed();
    }));
    connect(agents_, &QCheckBox::toggled, this, guarded([this] { changed(); }));
    connect(height_, &QCheckBox::toggled, this, guarded([this] { changed(); }));

    // One tab per club slot.
    IniFile ini(m_.SettingsPath());
    const int count = setup::clubSlotTabs(ini);
    for (int n = 1; n <= count; ++n)
        tabs_->addTab(QString::fromStdString(setup::readClubSlot(ini, n).tabCaption));
    tabs_->setCurrentIndex(0);
    // Connected only after the tabs are filled and selected, so building them does not call
    // tabChanging or pageChanging.
    connect(tabs_, &QTabBar::currentChanged, this, guarded([this](int index) { tabChanging(index); }));
    connect(pages_, &QTabWidget::currentChanged, this, guarded([this](int index) { pageChanging(index); }));
    // Slots are numbered from 1.
    loadSlot(1);
    resize(620, 440);
}

void TClubDefaultsForm1::changed()
{
    if (!loading_) buttons_.apply->setEnabled(true);
}

void TClubDefaultsForm1::loadSlot(int slot)
{
    loading_ = true;
    slot_ = slot;
    sectionsChanged_ = false;
    const setup::ClubSlotSettings c = setup::readClubSlot(IniFile(m_.SettingsPath()), slot);

    // Every distinct section of the class library, in section order, once each.
    sections_->clear();
    // The class library must be open before its records are read.
    m_.Open_AllClasses();
    xbase::Table& lib = m_.AllClasses;
    QStringList names;
    // Records are numbered from 1 to recordCount().
    for (uint32_t r = 1; r <= lib.recordCount(); ++r) {
        QString s = QString::fromStdString(trimRight(lib.peek(lib.fieldNumber("section"), r)));
        // Blank sections are skipped and repeats kept once: records "Agility", "Agility", "" give
        // one entry.
        if (!s.isEmpty() && !names.contains(s)) names << s;
    }
    // The case-insensitive sort puts "agility" before "Breed".
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    for (const QString& s : names) {
        auto* item = new QListWidgetItem(s, sections_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A section is ticked only when its exact text, with trailing blanks trimmed, appears in
        // the slot's saved list.
        const bool chosen = std::find(c.sections.begin(), c.sections.end(), s.toStdString()) != c.sections.end();
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }

    name_->setText(QString::fromStdString(c.clubName));
    code_->setText(QString::fromStdString(c.clubId));
    // The tab shows the stored code, discarding any caption typed but not saved.
    tabs_->setTabText(slot - 1, QString::fromStdString(c.clubId));

    breed_->clear();
    m_.Open_Breeds();
    xbase::Table& breeds = m_.Breeds;
    QStringList breedNames;
    for (uint32_t r = 1; r <= breeds.recordCount(); ++r) {
        if (breeds.peek(0, r) == "*") continue;
        QString b = QString::fromStdString(trimRight(breeds.peek(breeds.fieldNumber("breed_name"), r)));
        if (!b.isEmpty()) breedNames << b;
    }
    std::sort(breedNames.begin(), breedNames.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    breed_->addItems(breedNames);
    defaultBreed_ = c.defaultBreed;
    // The Unknown value clears the selection with -1. A saved breed missing from the list also
    // gives -1 through indexOf.
    breed_->setCurrentIndex(equalsNoCase(c.defaultBreed, ini::kUnknown)
                                ? -1
                                : breedNames.indexOf(QString::fromStdString(c.defaultBreed)));

    // Each note shows only when its list is empty.
    breedNote_->setVisible(breedNames.isEmpty());
    sectionsNote_->setVisible(names.isEmpty());
    oneBreed_->button(c.oneBreed ? 1 : 0)->setChecked(true);
    agents_->setChecked(c.useAgents);
    height_->setChecked(c.useHeight);
    loading_ = false;
    buttons_.apply->setEnabled(false);
}

bool TClubDefaultsForm1::checkCode()
{
    // Trailing blanks are trimmed before checking. Each failure shows a message and returns false;
    // no problem text means the code passes.
    const std::string code = trimRight(code_->text().toStdString());
    if (code.size() > 8) {
        m_.prompter().Show_Message("Club Code Too Long", "H", "Maximum number of chars is 8;; Please revise Club Code.");
        return false;
    }
    const std::string problem = setup::clubCodeProblem(code);
    if (!problem.empty()) {
        m_.prompter().Show_Message("Club Code", "H", problem + ";; Please revise Club Code.");
        return false;
    }
    return true;
}

bool TClubDefaultsForm1::apply()
{
    // A code that cannot name a show's files is not written.
    if (!checkCode()) {
        // The page switch is made with signals blocked so pageChanging does not run and prompt
        // again. page_ is set by hand instead.
        pages_->blockSignals(true);
        pages_->setCurrentIndex(0);
        pages_->blockSignals(false);
        page_ = 0;
        code_->setFocus();
        return false;
    }
    setup::ClubSlotSettings c;
    // The slot tab caption and the club id are both written from the code box.
    c.tabCaption = code_->text().toStdString();
    c.clubName = name_->text().toStdString();
    c.clubId = code_->text().toStdString();
    c.defaultBreed = defaultBreed_;
    c.oneBreed = oneBreed_->checkedId() == 1;
    c.useAgents = agents_->isChecked();
    c.useHeight = height_->isChecked();
    for (int i = 0; i < sections_->count(); ++i)
        if (sections_->item(i)->checkState() == Qt::Checked) c.sections.push_back(sections_->item(i)->text().toStdString());
    try {
        IniFile ini(m_.SettingsPath());
        // sectionsChanged_ lets writeClubSlot leave the saved section list alone when no tick
        // changed.
        setup::writeClubSlot(ini, slot_, c, sectionsChanged_);
        ini.save();
    } catch (const std::exception& e) {
        Show_Error(m_.prompter(), e.what());
        return false;
    }
    sectionsChanged_ = false;
    // The open show's one-breed flag follows the saved value at once.
    m_.show.oneBreed = c.oneBreed;
    buttons_.apply->setEnabled(false);
    return true;
}

void TClubDefaultsForm1::tabChanging(int index)
{
    // The tab bar has already moved to index when this runs; slot_ still names the shown slot.
    if (buttons_.apply->isEnabled()) {
        char answer = m_.prompter().Show_Message("", "?", "Save Changes?", "Yes No");
        if (answer == 'Y' && !apply()) {
            // The shown slot keeps its unsaved code: stay on it.
            tabs_->blockSignals(true);
            // Moving back with signals blocked avoids re-entering this handler.
            tabs_->setCurrentIndex(slot_ - 1);
            tabs_->blockSignals(false);
            return;
        }
        // Any answer but Yes drops the edits. The old tab's caption, which may show a typed code,
        // returns to the stored club id.
        if (answer != 'Y') tabs_->setTabText(slot_ - 1, QString::fromStdString(setup::readClubSlot(IniFile(m_.SettingsPath()), slot_).clubId));
    }
    // Tab index is zero-based and slots start at 1.
    loadSlot(index + 1);
    // Each newly shown slot opens on its first page without calling pageChanging.
    pages_->blockSignals(true);
    pages_->setCurrentIndex(0);
    pages_->blockSignals(false);
    page_ = 0;
}

void TClubDefaultsForm1::pageChanging(int index)
{
    if (buttons_.apply->isEnabled()) {
        BoxButton b = m_.prompter().Message_Box(BoxKind::Confirmation, "", " Save Changes?",
                                                   {BoxButton::Yes, BoxButton::No});
        if (b == BoxButton::Yes) {
            if (apply()) {
                // Reloads the slot after saving, so the widgets and sectionsChanged_ match what
                // was written.
                loadSlot(slot_);
            } else {
                // On failure apply() has already moved to the first page and set page_ to 0, so
                // page_ is not updated.
                return;
            }
        }
    }
    // Records the shown page once any pending changes are dealt with.
    page_ = index;
}

} // namespace bw
