/*
 * Gathers a new club's name and code, secretary details, breeds, show sections, catalogue groups
 * and class library over six wizard pages, then writes them as a starter club. The constructor
 * builds every page up front. The groups and class pages are filled only when entered, from what
 * the earlier pages ticked, and are refilled only when those choices change. Each Next gathers the
 * whole form into a StarterClub and checks just the current page. On the class page it runs
 * beforeWriting and then writes the club. runFirstSetUp uses beforeWriting to start the data
 * module only at that moment.
 */
#include "app/ClubSetupWizard.h"

#include "app/Startup.h"
#include "entries/ShowLifecycle.h"
#include "widgets/CommandTable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWizardPage>

#include <algorithm>

#include "data/CommandGuard.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/FieldLink.h"
#include "setup/SettingsForms.h"
#include "setup/ShowSetup.h"
#include "widgets/KeyAids.h"

namespace bw {

namespace {

// The auto capitals of the boxes, on whatever the preferences will say.
const bool kCapitals = true;

// ss trims, so every text read into the club loses its outer spaces. A box holding only spaces
// reads as empty, and the page checks treat it as missing.
QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.trimmed().toStdString(); }

// The page's layout comes back through the reference argument, so callers declare an unset
// QVBoxLayout* and let this call fill it.
QWizardPage* makePage(const QString& title, const QString& subTitle, QVBoxLayout*& layout)
{
    auto* p = new QWizardPage;
    p->setTitle(title);
    p->setSubTitle(subTitle);
    layout = new QVBoxLayout(p);
    return p;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// The item is made with the list as its parent, which appends it to the list and lets the list own
// it.
void checkItem(QListWidget* list, const QString& text, bool checked)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Texts come back trimmed and in list order. Items hidden by the breed filter still count, so a
// ticked breed stays chosen while it is filtered out of sight.
std::vector<std::string> checkedTexts(const QListWidget* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out.push_back(ss(list->item(i)->text()));
    return out;
}

// A group is listed as "CODE  -  description  (section)".
QString groupText(const sample::StarterGroup& g)
{
    // This text is the only link from a list row back to its StarterGroup: tickedGroups finds each
    // group by comparing against it.
    return qs(g.code + "  -  " + g.description + "  (" + g.section + ")");
}

} // namespace

// Each page is registered under its fixed id, and the pages are shown in id order. Validation and
// lazy filling switch on these same ids.
ClubSetupWizard::ClubSetupWizard(Tdmod& module, Prompter& prompter, QWidget* parent)
    : QWizard(parent), m_(module), prompter_(prompter)
{
    setWindowTitle("Set Up My Club");
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    buildClubPage();
    buildSecretaryPage();
    buildBreedsPage();
    buildSectionsPage();
    buildGroupsPage();
    buildClassesPage();
    resize(720, 560);
}

// ---- the pages --------------------------------------------------------------------------------

void ClubSetupWizard::buildClubPage()
{
    QVBoxLayout* l;
    QWizardPage* p = makePage("Your Club", "The club's name is printed on the catalogue and the reports; its code becomes "
                                       "part of the file names of the club's shows.", l);
    auto* form = new QFormLayout;
    clubName_ = new QLineEdit(p);
    clubName_->setMaxLength(60);
    clubCode_ = new QLineEdit(p);
    clubCode_->setMaxLength(setup::kMaxClubCode);
    clubCode_->setMaximumWidth(120);
    // Typed letters become capitals. gathered upper-cases the code again with upperAscii.
    FieldLink::filterTyping(clubCode_, &FieldLink::capitals);
    form->addRow("Club's Na&me", clubName_);
    form->addRow("Club &Code", clubCode_);
    l->addLayout(form);
    l->addWidget(note(QString("The code: at most %1 letters or digits, for example KDCS.").arg(setup::kMaxClubCode), p));
    l->addStretch();
    setPage(ClubPage, p);
}

void ClubSetupWizard::buildSecretaryPage()
{
    QVBoxLayout* l;
    QWizardPage* p = makePage("The Secretary", "The secretary's details end every exhibitor slip and fill the return "
                                           "address labels.", l);
    auto* form = new QFormLayout;
    const char* captions[] = {"Secretary's Na&me", "Address&1", "Address&2", "Address&3", "Address&4",
                              "&Postal Code", "P&hone Number", "&Email Address"};
    // The eight boxes follow the captions' order, and the fields array in gathered uses the same
    // order. Reordering one means reordering the other, and index 5 is the postal code box given
    // capitals below.
    for (int i = 0; i < 8; ++i) {
        secretary_[i] = new QLineEdit(p);
        form->addRow(captions[i], secretary_[i]);
    }
    // Capitals as the general preferences type them.
    for (int i = 0; i < 5; ++i) FieldLink::filterTyping(secretary_[i], KeyAids::autoCaps(kCapitals));
    FieldLink::filterTyping(secretary_[5], &FieldLink::capitals);
    auto* dates = new QHBoxLayout;
    british_ = new QRadioButton("British   (dd/mm/yyyy)", p);
    auto* american = new QRadioButton("American   (mm/dd/yyyy)", p);
    // The two buttons share a parent, so they exclude each other. Only british_ is kept, because
    // gathered reads just that one to pick the date format.
    british_->setChecked(true);
    dates->addWidget(british_);
    dates->addWidget(american);
    dates->addStretch();
    form->addRow("Date Format", dates);
    country_ = new QLineEdit(p);
    FieldLink::filterTyping(country_, KeyAids::autoCaps(kCapitals));
    form->addRow("Default &Country", country_);
    l->addLayout(form);
    l->addWidget(note("The default country is given to every new entry; leave it empty when entries come from "
                      "one country only.", p));
    setPage(SecretaryPage, p);
}

void ClubSetupWizard::buildBreedsPage()
{
    QVBoxLayout* l;
    QWizardPage* p = makePage("Breeds", "Tick the breeds and varieties your club shows. The class template of the last "
                                    "page gives each ticked breed its classes.", l);
    auto* filterRow = new QHBoxLayout;
    breedFilter_ = new QLineEdit(p);
    breedFilter_->setPlaceholderText("Type to find a breed");
    filterRow->addWidget(new QLabel("Find", p));
    filterRow->addWidget(breedFilter_, 1);
    l->addLayout(filterRow);
    breeds_ = new QListWidget(p);
    // Every listed breed starts unticked. These items are added before itemChanged is connected,
    // so filling the list does not call breedsTicked.
    for (const std::string& b : sample::starterBreeds()) checkItem(breeds_, qs(b), false);
    l->addWidget(breeds_, 1);
    auto* otherRow = new QHBoxLayout;
    otherBreed_ = new QLineEdit(p);
    otherBreed_->setMaxLength(45);
    FieldLink::filterTyping(otherBreed_, KeyAids::autoCaps(kCapitals));
    auto* add = new QPushButton("&Add Breed", p);
    // With auto default off, Return does not press Add. Return in the two boxes is handled by
    // eventFilter instead.
    add->setAutoDefault(false);
    otherRow->addWidget(new QLabel("Not listed:", p));
    otherRow->addWidget(otherBreed_, 1);
    otherRow->addWidget(add);
    l->addLayout(otherRow);
    auto* defaultRow = new QHBoxLayout;
    defaultBreed_ = new QComboBox(p);
    defaultBreed_->setMinimumContentsLength(30);
    defaultRow->addWidget(new QLabel("Default breed of new entries:", p));
    defaultRow->addWidget(defaultBreed_, 1);
    l->addLayout(defaultRow);

    // Empty text shows every breed. Otherwise each breed not containing the text (any case) is
    // hidden. Hiding never unticks a breed.
    connect(breedFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int i = 0; i < breeds_->count(); ++i)
            breeds_->item(i)->setHidden(!text.isEmpty() && !breeds_->item(i)->text().contains(text, Qt::CaseInsensitive));
    });
    // itemChanged fires on any tick change and on items added by addOtherBreed, so the
    // default-breed box always follows the ticks.
    connect(breeds_, &QListWidget::itemChanged, this, guarded(prompter_, [this] { breedsTicked(); }));
    connect(add, &QPushButton::clicked, this, guarded(prompter_, [this] { addOtherBreed(); }));
    // Both boxes are watched only to catch Return and Enter; see eventFilter.
    otherBreed_->installEventFilter(this);
    breedFilter_->installEventFilter(this);
    setPage(BreedsPage, p);
}

void ClubSetupWizard::buildSectionsPage()
{
    QVBoxLayout* l;
    QWizardPage* p = makePage("Show Sections", "A show's classes are grouped in sections; each section starts on a new "
                                           "page of the catalogue. Tick the sections your club's shows have.", l);
    sections_ = new QListWidget(p);
    // Only the section named "Breed" starts ticked.
    for (const sample::StarterSection& s : sample::starterSections()) checkItem(sections_, qs(s.name), s.name == "Breed");
    l->addWidget(sections_, 1);
    l->addWidget(note("More sections can be added later under Databases > Special Program Data > Show Sections.", p));
    setPage(SectionsPage, p);
}

void ClubSetupWizard::buildGroupsPage()
{
    QVBoxLayout* l;
    QWizardPage* p = makePage("Catalogue Groups", "Within a section the catalogue prints its classes in groups, each with "
                                              "a heading. These are the usual groups of the sections ticked.", l);
    // The list stays empty until fillGroups runs when the page is entered.
    groups_ = new QListWidget(p);
    l->addWidget(groups_, 1);
    l->addWidget(note("NFC holds the dogs entered Not For Competition and BJR the junior handling classes; their "
                      "codes have a fixed meaning.", p));
    setPage(GroupsPage, p);
}

void ClubSetupWizard::buildClassesPage()
{
    QVBoxLayout* l;
    QWizardPage* p = makePage("Class Library", "The classes your shows choose from, made from the breeds and groups "
                                           "chosen. Change any name, add or remove classes; Finish writes the club.", l);
    // The table starts with no rows. Its four columns are reached through the SectionColumn,
    // GroupColumn, SexColumn and NameColumn ids.
    classes_ = new QTableWidget(0, 4, p);
    classes_->setHorizontalHeaderLabels({"Section", "Group", "Sex", "Class Name"});
    classes_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    classes_->verticalHeader()->hide();
    classes_->setColumnWidth(SectionColumn, 130);
    classes_->setColumnWidth(GroupColumn, 60);
    classes_->setColumnWidth(SexColumn, 40);
    l->addWidget(classes_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton("Add &Class", p);
    auto* remove = new QPushButton("&Remove Class", p);
    for (QPushButton* b : {add, remove}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    l->addLayout(buttons);
    l->addWidget(note("Sex: D for dogs, B for bitches, empty for both. Next, create your first show under "
                      "File > New Show.", p));
    connect(add, &QPushButton::clicked, this, [this] {
        // The new row goes just below the current row, or at the end when no row is current. For
        // example, with row 2 current the new row becomes row 3.
        const int row = classes_->currentRow() >= 0 ? classes_->currentRow() + 1 : classes_->rowCount();
        classes_->insertRow(row);
        for (int c = 0; c < 4; ++c)
            classes_->setItem(row, c, new QTableWidgetItem(c < 2 && row > 0 ? classes_->item(row - 1, c)->text() : ""));
        classes_->setCurrentCell(row, NameColumn);
        classes_->editItem(classes_->item(row, NameColumn));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // With no current row, nothing is removed.
        if (classes_->currentRow() >= 0) classes_->removeRow(classes_->currentRow());
    });
    setPage(ClassesPage, p);
}

// ---- reactions ----------------------------------------------------------------------------------

bool ClubSetupWizard::eventFilter(QObject* watched, QEvent* event)
{
    // Only Return and Enter pressed in the two watched boxes are taken here. Every other event
    // goes to QWizard, so Return elsewhere still works the wizard's buttons.
    if (event->type() != QEvent::KeyPress || (watched != otherBreed_ && watched != breedFilter_))
        return QWizard::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QWizard::eventFilter(watched, event);
    runCommand(prompter_, [&] {
        if (watched == otherBreed_) {
            addOtherBreed();
            return;
        }
        // The first breed found is ticked.
        for (int i = 0; i < breeds_->count(); ++i)
            if (!breeds_->item(i)->isHidden()) {
                // Ticking emits itemChanged, which updates the default-breed box. Selecting the
                // filter text lets the next search simply be typed over it.
                breeds_->item(i)->setCheckState(Qt::Checked);
                breedFilter_->selectAll();
                break;
            }
    });
    // The key press is consumed, so Return in these boxes never moves the wizard to the next page.
    return true;
}

void ClubSetupWizard::addOtherBreed()
{
    const QString name = otherBreed_->text().trimmed();
    if (name.isEmpty()) return;
    // MatchFixedString compares the whole text without regard to case. Typing "labrador" therefore
    // ticks a listed "Labrador" instead of adding a second entry.
    const QList<QListWidgetItem*> same = breeds_->findItems(name, Qt::MatchFixedString);
    if (!same.isEmpty()) {
        same.front()->setCheckState(Qt::Checked);
        breeds_->scrollToItem(same.front());
    } else {
        checkItem(breeds_, name, true);
        breeds_->scrollToBottom();
    }
    // The box is cleared whether the breed was found or added.
    otherBreed_->clear();
}

std::vector<std::string> ClubSetupWizard::tickedBreeds() const { return checkedTexts(breeds_); }

void ClubSetupWizard::breedsTicked()
{
    // The previous choice is kept when that breed is still ticked; otherwise the first ticked
    // breed is chosen. With no breeds ticked the box ends up empty.
    const QString chosen = defaultBreed_->currentText();
    defaultBreed_->clear();
    for (const std::string& b : tickedBreeds()) defaultBreed_->addItem(qs(b));
    const int again = defaultBreed_->findText(chosen);
    defaultBreed_->setCurrentIndex(again >= 0 ? again : 0);
}

std::vector<sample::StarterGroup> ClubSetupWizard::tickedGroups() const
{
    std::vector<sample::StarterGroup> out;
    // The offered groups are worked out again from the current section ticks. A row is kept only
    // when its text matches one of them, and the result follows the list's row order.
    const std::vector<sample::StarterGroup> offered = sample::starterGroups(checkedTexts(sections_));
    for (int i = 0; i < groups_->count(); ++i)
        if (groups_->item(i)->checkState() == Qt::Checked)
            for (const sample::StarterGroup& g : offered)
                if (groupText(g) == groups_->item(i)->text()) out.push_back(g);
    return out;
}

void ClubSetupWizard::fillGroups()
{
    const std::vector<std::string> sections = checkedTexts(sections_);
    // When the sections are unchanged and the list is already filled, nothing is refilled, so
    // groups the user unticked stay unticked after Back and Next. A change of sections rebuilds
    // the list with every group ticked.
    if (sections == groupsMadeFor_ && groups_->count() > 0) return;
    groupsMadeFor_ = sections;
    groups_->clear();
    for (const sample::StarterGroup& g : sample::starterGroups(sections)) checkItem(groups_, groupText(g), true);
}

void ClubSetupWizard::fillClasses()
{
    const std::vector<std::string> breeds = tickedBreeds();
    const std::vector<sample::StarterGroup> groups = tickedGroups();
    // The key joins the breeds with "\n" and the group codes with "\t". For example, breeds A and
    // B with group X give "A\nB\nX\t". An unchanged key keeps any edits made to the class table;
    // any change rebuilds the table and drops those edits.
    std::string madeFor;
    for (const std::string& b : breeds) madeFor += b + "\n";
    for (const sample::StarterGroup& g : groups) madeFor += g.code + "\t";
    if (madeFor == classesMadeFor_) return;
    classesMadeFor_ = madeFor;
    const std::vector<sample::StarterClass> classes = sample::starterClasses(breeds, groups);
    // Every row and cell is replaced, including rows the user added by hand.
    classes_->setRowCount(int(classes.size()));
    for (int r = 0; r < int(classes.size()); ++r) {
        const sample::StarterClass& c = classes[size_t(r)];
        const std::string cells[] = {c.section, c.group, c.sex, c.name};
        for (int col = 0; col < 4; ++col) classes_->setItem(r, col, new QTableWidgetItem(qs(cells[col])));
    }
}

// QWizard calls this as a page is entered going forward, so the group and class lists are
// refreshed from the pages before them.
void ClubSetupWizard::initializePage(int id)
{
    QWizard::initializePage(id);
    if (id == GroupsPage) fillGroups();
    if (id == ClassesPage) fillClasses();
}

sample::StarterClub ClubSetupWizard::gathered() const
{
    sample::StarterClub c;
    c.clubName = ss(clubName_->text());
    // The code is upper-cased, and an empty code stays empty for the ClubPage check.
    c.clubId = ss(clubCode_->text()).empty() ? "" : upperAscii(ss(clubCode_->text()));
    setup::GeneralSettings& s = c.secretary;
    std::string* fields[] = {&s.name, &s.address1, &s.address2, &s.address3, &s.address4, &s.zip, &s.phone, &s.email};
    for (int i = 0; i < 8; ++i) *fields[i] = ss(secretary_[i]->text());
    s.dateFormat = british_->isChecked() ? setup::GeneralSettings::British : setup::GeneralSettings::American;
    s.defaultCountry = ss(country_->text());
    // The default breed first.
    c.breeds = tickedBreeds();
    const std::string first = ss(defaultBreed_->currentText());
    auto at = std::find(c.breeds.begin(), c.breeds.end(), first);
    // The rotate moves the default breed to the front and keeps the others in their order. For
    // example, [A, B, C] with default C becomes [C, A, B].
    if (at != c.breeds.end()) std::rotate(c.breeds.begin(), at, at + 1);
    // Sections are collected in the order starterSections lists them, which is also the order of
    // the list's rows.
    for (const sample::StarterSection& offered : sample::starterSections())
        for (const std::string& name : checkedTexts(sections_))
            if (name == offered.name) c.sections.push_back(offered);
    c.groups = tickedGroups();
    for (int r = 0; r < classes_->rowCount(); ++r) {
        auto cell = [&](int col) { return classes_->item(r, col) ? ss(classes_->item(r, col)->text()) : std::string(); };
        // A row with empty section, group and name is skipped even when its sex cell is filled.
        // Group and sex are upper-cased.
        if (cell(SectionColumn).empty() && cell(GroupColumn).empty() && cell(NameColumn).empty()) continue;
        c.classes.push_back({cell(SectionColumn), upperAscii(cell(GroupColumn)), upperAscii(cell(SexColumn)), cell(NameColumn)});
    }
    return c;
}

bool ClubSetupWizard::refuse(const std::string& text)
{
    // refuse always returns false, so a check can simply return refuse(text) and keep the wizard
    // on the page.
    prompter_.Show_Message("Set Up My Club", "!", text);
    return false;
}

bool ClubSetupWizard::validateCurrentPage()
{
    // The whole form is gathered on every Next, although only the current page's rule is checked.
    const sample::StarterClub c = gathered();
    switch (currentId()) {
    case ClubPage:
        if (c.clubName.empty()) return refuse("Please type the club's name.");
        if (c.clubId.empty()) return refuse("Please type a club code.");
        if (const std::string p = setup::clubCodeProblem(c.clubId); !p.empty()) return refuse(p);
        return true;
    case SecretaryPage:
        if (c.secretary.name.empty()) return refuse("Please type the secretary's name.");
        return true;
    case BreedsPage:
        if (c.breeds.empty()) return refuse("Please tick at least one breed (or type one that is not listed).");
        return true;
    case SectionsPage:
        if (c.sections.empty()) return refuse("Please tick at least one show section.");
        return true;
    case GroupsPage:
        if (c.groups.empty()) return refuse("Please tick at least one catalogue group.");
        return true;
    case ClassesPage: {
        if (const std::string p = sample::starterProblem(c); !p.empty()) return refuse(p);
        // beforeWriting is optional. When it is set and returns false, nothing is written and the
        // wizard stays on the class page.
        if (beforeWriting && !beforeWriting()) return false;
        // The result of runCommand decides whether Finish closes the wizard; written_ keeps it.
        written_ = runCommand(prompter_, [&] { sample::writeStarterClub(m_, c); });
        return written_;
    }
    default: return true;
    }
}

bool runFirstSetUp(Tdmod& module, const std::string& dataRoot, Prompter& prompter)
{
    bool started = false;
    ClubSetupWizard wizard(module, prompter);
    // started is captured by reference, so the data module is started at most once. An attempt
    // that fails is retried on the next Finish.
    wizard.beforeWriting = [&] {
        if (!started) started = startDataModule(module, dataRoot, prompter);
        return started;
    };
    wizard.exec();
    // The result tells whether the data module was started, not whether the club was written.
    return started;
}

void openClubSetUp(const CommandContext& c)
{
    // An empty answer from clubSetupRefusal leads to the message that the folder already holds a
    // club, and no wizard is shown.
    if (clubSetupRefusal(c.dmod, true).empty()) {
        c.prompter.Show_Message("Set Up My Club", "i",
                                "This data folder holds the club " + c.dmod.Get_ClubName() +
                                    " already.;;Its details are changed in Tools > Club Defaults and Tools > General "
                                    "Preferences, its breeds, sections, groups and classes in Databases > Special "
                                    "Program Data.");
        return;
    }
    ClubSetupWizard wizard(c.dmod, c.prompter, c.parent);
    wizard.exec();
}

} // namespace bw
