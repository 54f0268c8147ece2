#include "setup/ui/TClubDefaultsForm1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "data/CommandGuard.h"
#include "data/IniFile.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/FieldLink.h"
#include "setup/ShowSetup.h"

namespace bw {

TClubDefaultsForm1::TClubDefaultsForm1(Tdmod& m, QWidget* parent) : QDialog(parent), m_(m)
{
    setWindowTitle("Individual Club Defaults");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    layout->addWidget(tabs_);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_, 1);
    buildNamePage();
    buildBreedPage();
    buildSectionsPage();
    buildEntryDefaultsPage();
    buildButtons(layout);
    buildClubTabs();
    loadSlot(1);
    resize(620, 440);
}

void TClubDefaultsForm1::buildNamePage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Club Name", l);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(p);
    selectUnknownOnFocus(name_);
    code_ = new QLineEdit(p);
    code_->setMaximumWidth(120);
    FieldLink::filterTyping(code_, &FieldLink::capitals);
    form->addRow("Club's Name  ", name_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addWidget(new QLabel(QString("(maximum of %1 characters)").arg(setup::kMaxClubCode), p));
    codeRow->addStretch();
    form->addRow("Club Code", codeRow);
    l->addLayout(form);
    auto* explain = new QLabel("Specify a Code for your club.  It will be used as part of the Show's filename and "
                               "for Tabs above.", p);
    explain->setWordWrap(true);
    l->addWidget(explain);
    l->addStretch();
}

void TClubDefaultsForm1::buildBreedPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Breed && Variety", l);
    auto* one = new QGroupBox("Will there be only ONE Breed (No Varieties) ?  ", p);
    auto* oneLayout = new QHBoxLayout(one);
    oneBreed_ = new QButtonGroup(one);
    auto* yes = new QRadioButton("Yes", one);
    auto* no = new QRadioButton("No", one);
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
}

void TClubDefaultsForm1::buildSectionsPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Show Sections", l);
    l->addWidget(new QLabel("Available Show Sections", p));
    sections_ = new QListWidget(p);
    l->addWidget(sections_, 1);
    sectionsNote_ = new QLabel("The sections offered here are those of the classes in the class library: add "
                               "show sections and classes under Databases > Special Program Data first.", p);
    sectionsNote_->setWordWrap(true);
    l->addWidget(sectionsNote_);
}

void TClubDefaultsForm1::buildEntryDefaultsPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "Entry Defaults", l);
    agents_ = new QCheckBox("Include HANDLER Names in Data Entry and print in Catalog", p);
    height_ = new QCheckBox("Include SHOULDER HEIGHT in Data Entry  (used in Agility && Obedience)", p);
    l->addWidget(agents_);
    l->addWidget(height_);
    l->addStretch();
}

// The buttons, and what each control does when changed.
void TClubDefaultsForm1::buildButtons(QVBoxLayout* layout)
{
    buttons_ = addSettingsButtons(this, layout);
    connect(buttons_.apply, &QPushButton::clicked, this, guarded([this] { apply(); }));
    connect(buttons_.okay, &QPushButton::clicked, this, guarded([this] {
        if (buttons_.apply->isEnabled() && !apply()) return;
        accept();
    }));

    connect(name_, &QLineEdit::textEdited, this, guarded([this] { changed(); }));
    connect(code_, &QLineEdit::textEdited, this, guarded([this](const QString& t) {
        tabs_->setTabText(tabs_->currentIndex(), t);
        changed();
    }));
    connect(code_, &QLineEdit::editingFinished, this, guarded([this] { checkCode(); }));
    connect(breed_, &QComboBox::activated, this, guarded([this] {
        defaultBreed_ = breed_->currentText().toStdString();
        changed();
    }));
    connect(oneBreed_, &QButtonGroup::idClicked, this, guarded([this] { changed(); }));
    connect(sections_, &QListWidget::itemChanged, this, guarded([this] {
        if (loading_) return;
        sectionsChanged_ = true;
        changed();
    }));
    connect(agents_, &QCheckBox::toggled, this, guarded([this] { changed(); }));
    connect(height_, &QCheckBox::toggled, this, guarded([this] { changed(); }));
}

void TClubDefaultsForm1::buildClubTabs()
{
    // One tab per club slot.
    IniFile ini(m_.SettingsPath());
    const int count = setup::clubSlotTabs(ini);
    for (int n = 1; n <= count; ++n)
        tabs_->addTab(QString::fromStdString(setup::readClubSlot(ini, n).tabCaption));
    tabs_->setCurrentIndex(0);
    connect(tabs_, &QTabBar::currentChanged, this, guarded([this](int index) { tabChanging(index); }));
    connect(pages_, &QTabWidget::currentChanged, this, guarded([this](int index) { pageChanging(index); }));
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
    m_.Open_AllClasses();
    xbase::Table& lib = m_.AllClasses;
    QStringList names;
    for (uint32_t r = 1; r <= lib.recordCount(); ++r) {
        QString s = QString::fromStdString(trimRight(lib.peek(lib.fieldNumber(tables::AllClasses::section), r)));
        if (!s.isEmpty() && !names.contains(s)) names << s;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    for (const QString& s : names) {
        auto* item = new QListWidgetItem(s, sections_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool chosen = std::find(c.sections.begin(), c.sections.end(), s.toStdString()) != c.sections.end();
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }

    name_->setText(QString::fromStdString(c.clubName));
    code_->setText(QString::fromStdString(c.clubId));
    tabs_->setTabText(slot - 1, QString::fromStdString(c.clubId));

    breed_->clear();
    m_.Open_Breeds();
    xbase::Table& breeds = m_.Breeds;
    QStringList breedNames;
    for (uint32_t r = 1; r <= breeds.recordCount(); ++r) {
        if (breeds.peek(0, r) == "*") continue;
        QString b = QString::fromStdString(trimRight(breeds.peek(breeds.fieldNumber(tables::Breeds::breed_name), r)));
        if (!b.isEmpty()) breedNames << b;
    }
    std::sort(breedNames.begin(), breedNames.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    breed_->addItems(breedNames);
    defaultBreed_ = c.defaultBreed;
    breed_->setCurrentIndex(equalsNoCase(c.defaultBreed, ini::kUnknown)
                                ? -1
                                : breedNames.indexOf(QString::fromStdString(c.defaultBreed)));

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
    const std::string code = trimRight(code_->text().toStdString());
    if (code.size() > size_t(setup::kMaxClubCode)) {
        m_.prompter().Show_Message("Club Code Too Long", "H",
                                   "Maximum number of chars is " + std::to_string(setup::kMaxClubCode) +
                                       ";; Please revise Club Code.");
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
        pages_->blockSignals(true);
        pages_->setCurrentIndex(0);
        pages_->blockSignals(false);
        page_ = 0;
        code_->setFocus();
        return false;
    }
    setup::ClubSlotSettings c;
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
        setup::writeClubSlot(ini, slot_, c, sectionsChanged_);
        ini.save();
    } catch (const std::exception& e) {
        Show_Error(m_.prompter(), e.what());
        return false;
    }
    sectionsChanged_ = false;
    m_.show.oneBreed = c.oneBreed;
    buttons_.apply->setEnabled(false);
    return true;
}

void TClubDefaultsForm1::tabChanging(int index)
{
    if (buttons_.apply->isEnabled()) {
        char answer = m_.prompter().Show_Message("", "?", "Save Changes?", "Yes No");
        if (answer == 'Y' && !apply()) {
            // The shown slot keeps its unsaved code: stay on it.
            tabs_->blockSignals(true);
            tabs_->setCurrentIndex(slot_ - 1);
            tabs_->blockSignals(false);
            return;
        }
        if (answer != 'Y') tabs_->setTabText(slot_ - 1, QString::fromStdString(setup::readClubSlot(IniFile(m_.SettingsPath()), slot_).clubId));
    }
    loadSlot(index + 1);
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
                loadSlot(slot_);
            } else {
                return;
            }
        }
    }
    page_ = index;
}

} // namespace bw
