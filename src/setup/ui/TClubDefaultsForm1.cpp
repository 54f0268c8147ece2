/*
 * Edits per-club settings kept in the settings ini file, one club slot per tab, plus mail server
 * settings shared by every club. A tab bar picks the slot, and a tab widget holds the name and
 * code, breed, sections, entry defaults and e-mail pages. loadSlot fills every page from the ini,
 * the class library and the breeds table, with loading_ set so these fills don't count as edits.
 * Edits call changed(), which enables Apply. apply() checks the code, writes the slot and, if the
 * mail fields changed, the SMTP settings. Leaving a tab or page with unsaved changes asks to save
 * first, and a test message is sent on a worker thread.
 */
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
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "data/CommandGuard.h"
#include "data/IniFile.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/FieldLink.h"
#include "mail/OutgoingMail.h"
#include "mail/SecretStore.h"
#include "mail/SmtpTransport.h"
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
    // The pages must exist before buildButtons connects their signals, and buildClubTabs must add
    // the tabs before loadSlot sets the caption of tab slot - 1.
    buildNamePage();
    buildBreedPage();
    buildSectionsPage();
    buildEntryDefaultsPage();
    buildEmailPage();
    buildButtons(layout);
    buildClubTabs();
    loadSlot(1);
    resize(620, 440);
}

TClubDefaultsForm1::~TClubDefaultsForm1()
{
    // Waiting blocks until a running test send's lambda returns, so the thread never writes
    // testAnswerText_ after this object is gone.
    if (tester_) {
        tester_->wait();
        delete tester_;
    }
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
    // Button ids 1 and 0 are what loadSlot checks and apply reads back with checkedId, where 1
    // means a single breed.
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

void TClubDefaultsForm1::buildEmailPage()
{
    QVBoxLayout* l;
    QWidget* p = settingsPage(pages_, "E-mail", l);
    auto* explain = new QLabel("The mail server that sends the entry confirmations (Reports > E-mail "
                               "Confirmations...), the same for every club. Leave the server empty to hand each "
                               "message to your own mail program instead.", p);
    explain->setWordWrap(true);
    l->addWidget(explain);
    auto* form = new QFormLayout;
    smtpHost_ = new QLineEdit(p);
    smtpHost_->setPlaceholderText("smtp.example.org");
    smtpSecurity_ = new QComboBox(p);
    // Each item's data is the enum's integer value, which loadSmtp finds with findData and
    // smtpOnScreen converts back.
    for (auto sec : {mail::SmtpSecurity::StartTls, mail::SmtpSecurity::Tls, mail::SmtpSecurity::None})
        smtpSecurity_->addItem(mail::securityName(sec), int(sec));
    smtpPort_ = new QSpinBox(p);
    smtpPort_->setRange(1, 65535);
    smtpUser_ = new QLineEdit(p);
    smtpUser_->setPlaceholderText("none: the server takes mail without a login");
    smtpPassword_ = new QLineEdit(p);
    smtpPassword_->setEchoMode(QLineEdit::Password);
    form->addRow("Mail &Server", smtpHost_);
    form->addRow("Se&curity", smtpSecurity_);
    form->addRow("&Port", smtpPort_);
    form->addRow("&User Name", smtpUser_);
    form->addRow("Pass&word", smtpPassword_);
    l->addLayout(form);
    passwordNote_ = new QLabel(p);
    passwordNote_->setWordWrap(true);
    l->addWidget(passwordNote_);
    auto* testRow = new QHBoxLayout;
    testButton_ = new QPushButton("Send a &test message", p);
    testButton_->setAutoDefault(false);
    testRow->addWidget(testButton_);
    testRow->addStretch();
    l->addLayout(testRow);
    testAnswer_ = new QLabel(p);
    testAnswer_->setWordWrap(true);
    testAnswer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(testAnswer_);
    l->addStretch();

    // smtpChanged_ is what makes apply write the mail settings; while loading_ is set, fills from
    // the ini don't set it.
    auto smtpEdited = [this] {
        if (loading_) return;
        smtpChanged_ = true;
        changed();
    };
    connect(smtpHost_, &QLineEdit::textEdited, this, guarded(smtpEdited));
    connect(smtpUser_, &QLineEdit::textEdited, this, guarded(smtpEdited));
    connect(smtpPassword_, &QLineEdit::textEdited, this, guarded(smtpEdited));
    connect(smtpPort_, &QSpinBox::valueChanged, this, guarded(smtpEdited));
    connect(smtpSecurity_, &QComboBox::currentIndexChanged, this, guarded([this, smtpEdited] {
        // The port follows the kind of security while it is the usual port of the kind before.
        static const int usual[] = {mail::defaultPort(mail::SmtpSecurity::StartTls),
                                    mail::defaultPort(mail::SmtpSecurity::Tls),
                                    mail::defaultPort(mail::SmtpSecurity::None)};
        const auto sec = mail::SmtpSecurity(smtpSecurity_->currentData().toInt());
        // Only a port equal to one of the three default ports is replaced, so a port the user
        // typed, say 2525, stays when the security kind changes. Setting the port here fires
        // valueChanged, which runs smtpEdited once more.
        if (!loading_ && std::find(std::begin(usual), std::end(usual), smtpPort_->value()) != std::end(usual))
            smtpPort_->setValue(mail::defaultPort(sec));
        smtpEdited();
    }));
    connect(testButton_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { sendTestMessage(); }));
}

// The server's settings as gendefs.ini has them, and what the password store keeps.
void TClubDefaultsForm1::loadSmtp()
{
    const mail::SmtpSettings s = mail::readSmtpSettings(IniFile(m_.SettingsPath()));
    smtpHost_->setText(QString::fromStdString(s.host));
    smtpSecurity_->setCurrentIndex(smtpSecurity_->findData(int(s.security)));
    smtpPort_->setValue(s.port);
    smtpUser_->setText(QString::fromStdString(s.user));
    // The password box always starts empty: a stored password is never read back into it, and
    // applying with an empty box leaves the kept password alone.
    smtpPassword_->clear();
    smtpChanged_ = false;
    // Without both host and user there is nothing to look a password up under, so only the general
    // note is shown.
    if (s.user.empty() || s.host.empty()) {
        passwordNote_->setText("The password is kept by the desktop's password store, never in gendefs.ini.");
        return;
    }
    const mail::PasswordLookup found = mail::lookupSmtpPassword(s.host, s.user);
    switch (found.result) {
    case mail::PasswordLookup::Found:
        passwordNote_->setText("A password is kept for this server and user: type a new one only to replace it.");
        break;
    case mail::PasswordLookup::Missing:
        passwordNote_->setText("No password is kept yet for this server and user: type it above and Apply. The "
                               "desktop's password store keeps it, never gendefs.ini.");
        break;
    case mail::PasswordLookup::NoStore:
        passwordNote_->setText("The desktop's password store is not running: a password typed above is used "
                               "until the program closes, and never written into gendefs.ini.");
        break;
    }
}

mail::SmtpSettings TClubDefaultsForm1::smtpOnScreen() const
{
    mail::SmtpSettings s;
    s.host = trim(smtpHost_->text().toStdString());
    s.port = smtpPort_->value();
    s.security = mail::SmtpSecurity(smtpSecurity_->currentData().toInt());
    s.user = trim(smtpUser_->text().toStdString());
    return s;
}

// Writes nothing of the password into gendefs.ini: the store keeps it, or this run of
// the program when no store runs.
bool TClubDefaultsForm1::applySmtp()
{
    const mail::SmtpSettings s = smtpOnScreen();
    IniFile ini(m_.SettingsPath());
    mail::writeSmtpSettings(ini, s);
    ini.save();
    const std::string password = smtpPassword_->text().toStdString();
    // A password is stored only when server, user and a newly typed password are all present. If
    // the store refuses it, it is kept in memory for this run instead and the store's error is
    // shown.
    if (!password.empty() && !s.user.empty() && !s.host.empty()) {
        std::string error;
        if (!mail::storeSmtpPassword(s.host, s.user, password, error)) {
            mail::rememberSmtpPassword(s.host, s.user, password);
            m_.prompter().Show_Message("", "!", error);
        }
    }
    // Reloading under loading_ clears the password box and smtpChanged_ and updates the note to
    // what is now stored, without enabling Apply.
    loading_ = true;
    loadSmtp();
    loading_ = false;
    return true;
}

void TClubDefaultsForm1::sendTestMessage()
{
    // One test at a time: tester_ is non-null while a thread exists.
    if (tester_) return;
    const mail::SmtpSettings s = smtpOnScreen();
    IniFile ini(m_.SettingsPath());
    // The test goes to the secretary's own address from the settings file, not to any club
    // address.
    const std::string name = trim(ini.readString("SecretaryInfo", "Name", ""));
    const std::string address = trim(ini.readString("SecretaryInfo", "Email", ""));
    if (s.host.empty()) {
        testAnswer_->setText("Enter the mail server first.");
        return;
    }
    if (!mail::Plausible_Address(address)) {
        testAnswer_->setText("The test message goes to your own e-mail address: enter it under Tools > General "
                             "Preferences > Secretary Info first.");
        return;
    }
    // The on-screen settings are used, so unapplied edits can be tested. A typed password wins
    // over the stored one. A user with no password available stops the test before any thread
    // starts.
    std::string password = smtpPassword_->text().toStdString();
    if (!s.user.empty() && password.empty()) {
        const mail::PasswordLookup found = mail::lookupSmtpPassword(s.host, s.user);
        if (found.result != mail::PasswordLookup::Found) {
            testAnswer_->setText(QString::fromStdString(
                found.result == mail::PasswordLookup::NoStore
                    ? mail::noStoreToRead(found.error)
                    : "No password is kept for " + s.user + " at " + s.host + ": type it in the Password box."));
            return;
        }
        password = found.password;
    }
    testButton_->setEnabled(false);
    testAnswer_->setText(QString::fromStdString("Sending a test message to " + address + " through " + s.host + "..."));
    // The thread gets copies of the settings and password. It writes only testAnswerText_, which
    // the GUI thread reads after finished, so the two never touch it at once.
    tester_ = QThread::create([this, s, password, name, address] {
        try {
            mail::SmtpTransport server(s, password);
            testAnswerText_ = mail::Test_MessageOutcome(server.send(mail::Test_Message(s, name, address)), address);
        } catch (const std::exception& e) {
            testAnswerText_ = std::string("The test message was not sent. ") + e.what();
        }
    });
    connect(tester_, &QThread::finished, this, guarded(m_.prompter(), [this] {
        // finished arrives on this form's thread. wait makes sure the thread has fully ended
        // before deletion is scheduled. Clearing tester_ tells the destructor and the next test
        // that no thread remains.
        tester_->wait();
        tester_->deleteLater();
        tester_ = nullptr;
        testAnswer_->setText(QString::fromStdString(testAnswerText_));
        testButton_->setEnabled(true);
    }));
    tester_->start();
}

// The buttons, and what each control does when changed.
void TClubDefaultsForm1::buildButtons(QVBoxLayout* layout)
{
    buttons_ = addSettingsButtons(this, layout);
    connect(buttons_.apply, &QPushButton::clicked, this, guarded([this] { apply(); }));
    connect(buttons_.okay, &QPushButton::clicked, this, guarded([this] {
        // OK with pending changes applies first, and it keeps the dialog open if apply fails, for
        // example on a bad club code.
        if (buttons_.apply->isEnabled() && !apply()) return;
        accept();
    }));

    connect(name_, &QLineEdit::textEdited, this, guarded([this] { changed(); }));
    connect(code_, &QLineEdit::textEdited, this, guarded([this](const QString& t) {
        // The current tab's caption follows the code as it is typed; tabChanging puts the saved
        // code back if the edit is dropped.
        tabs_->setTabText(tabs_->currentIndex(), t);
        changed();
    }));
    connect(code_, &QLineEdit::editingFinished, this, guarded([this] { checkCode(); }));
    connect(breed_, &QComboBox::activated, this, guarded([this] {
        // The breed is held in defaultBreed_ rather than read from the combo at apply. A saved
        // default that the list lacks (shown with no selection) is then written back unchanged.
        defaultBreed_ = breed_->currentText().toStdString();
        changed();
    }));
    connect(oneBreed_, &QButtonGroup::idClicked, this, guarded([this] { changed(); }));
    connect(sections_, &QListWidget::itemChanged, this, guarded([this] {
        // loadSlot's check-state fills fire itemChanged, and loading_ keeps them from counting as
        // edits. sectionsChanged_ tells writeClubSlot whether the section list was edited.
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
    // Connected after the tabs are added and the first is current, so building them doesn't run
    // tabChanging.
    connect(tabs_, &QTabBar::currentChanged, this, guarded([this](int index) { tabChanging(index); }));
    connect(pages_, &QTabWidget::currentChanged, this, guarded([this](int index) { pageChanging(index); }));
}


void TClubDefaultsForm1::changed()
{
    if (!loading_) buttons_.apply->setEnabled(true);
}

void TClubDefaultsForm1::loadSlot(int slot)
{
    // loading_ stays set until every control is filled, because the signals those fills fire all
    // test it.
    loading_ = true;
    slot_ = slot;
    sectionsChanged_ = false;
    const setup::ClubSlotSettings c = setup::readClubSlot(IniFile(m_.SettingsPath()), slot);

    // Every distinct section of the class library, in section order, once each.
    sections_->clear();
    m_.Open_AllClasses();
    xbase::Table& lib = m_.AllClasses;
    QStringList names;
    // Records are numbered from 1. Unlike the breeds loop below, no record is skipped by its
    // deletion mark. Duplicates are matched with case, while the sort ignores case.
    for (uint32_t r = 1; r <= lib.recordCount(); ++r) {
        QString s = QString::fromStdString(trimRight(lib.peek(lib.fieldNumber(tables::AllClasses::section), r)));
        if (!s.isEmpty() && !names.contains(s)) names << s;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    for (const QString& s : names) {
        auto* item = new QListWidgetItem(s, sections_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A section is ticked only when the slot's saved list holds exactly that text, case
        // included.
        const bool chosen = std::find(c.sections.begin(), c.sections.end(), s.toStdString()) != c.sections.end();
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }

    name_->setText(QString::fromStdString(c.clubName));
    code_->setText(QString::fromStdString(c.clubId));
    // The caption shows the saved code, replacing text left by an abandoned edit.
    tabs_->setTabText(slot - 1, QString::fromStdString(c.clubId));

    breed_->clear();
    m_.Open_Breeds();
    xbase::Table& breeds = m_.Breeds;
    QStringList breedNames;
    for (uint32_t r = 1; r <= breeds.recordCount(); ++r) {
        // Field 0 holding "*" is the xBase deletion mark, so deleted breeds are left out.
        if (breeds.peek(0, r) == "*") continue;
        QString b = QString::fromStdString(trimRight(breeds.peek(breeds.fieldNumber(tables::Breeds::breed_name), r)));
        if (!b.isEmpty()) breedNames << b;
    }
    std::sort(breedNames.begin(), breedNames.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    breed_->addItems(breedNames);
    defaultBreed_ = c.defaultBreed;
    // A default equal to ini::kUnknown, in any case, shows no selection. A name missing from the
    // list also yields -1. Either way the combo is empty while defaultBreed_ keeps the saved
    // value.
    breed_->setCurrentIndex(equalsNoCase(c.defaultBreed, ini::kUnknown)
                                ? -1
                                : breedNames.indexOf(QString::fromStdString(c.defaultBreed)));

    breedNote_->setVisible(breedNames.isEmpty());
    sectionsNote_->setVisible(names.isEmpty());
    oneBreed_->button(c.oneBreed ? 1 : 0)->setChecked(true);
    agents_->setChecked(c.useAgents);
    height_->setChecked(c.useHeight);
    loadSmtp();
    loading_ = false;
    // A freshly loaded slot has nothing to save, whatever the previous slot left enabled.
    buttons_.apply->setEnabled(false);
}

bool TClubDefaultsForm1::checkCode()
{
    const std::string code = trimRight(code_->text().toStdString());
    // Trailing spaces are trimmed first, so they don't count toward the limit.
    if (code.size() > size_t(setup::kMaxClubCode)) {
        m_.prompter().Show_Message("Club Code Too Long", "H",
                                   "Maximum number of chars is " + std::to_string(setup::kMaxClubCode) +
                                       ";; Please revise Club Code.");
        return false;
    }
    // An empty result means the code is acceptable; any other text is the message to show.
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
        // Signals are blocked so jumping to the first page doesn't run pageChanging, which would
        // prompt again; page_ is set by hand instead.
        pages_->blockSignals(true);
        pages_->setCurrentIndex(0);
        pages_->blockSignals(false);
        page_ = 0;
        code_->setFocus();
        return false;
    }
    setup::ClubSlotSettings c;
    // Caption and club id take the untrimmed box text, while checkCode judged the right-trimmed
    // text.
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
        // A failed write is reported, and returning false leaves Apply enabled and
        // sectionsChanged_ as it was, so nothing counts as saved.
        setup::writeClubSlot(ini, slot_, c, sectionsChanged_);
        ini.save();
    } catch (const std::exception& e) {
        Show_Error(m_.prompter(), e.what());
        return false;
    }
    sectionsChanged_ = false;
    // Mail settings are written only after the slot is saved; applySmtp always returns true, so
    // its result isn't checked.
    if (smtpChanged_) applySmtp();
    // The open show's single-breed flag takes the saved value at once.
    m_.show.oneBreed = c.oneBreed;
    buttons_.apply->setEnabled(false);
    return true;
}

void TClubDefaultsForm1::tabChanging(int index)
{
    if (buttons_.apply->isEnabled()) {
        // Yes saves. Any other answer leaves the edits unwritten, and only the old tab's caption
        // needs restoring, because loadSlot below refills everything else.
        char answer = m_.prompter().Show_Message("", "?", "Save Changes?", "Yes No");
        if (answer == 'Y' && !apply()) {
            // The shown slot keeps its unsaved code: stay on it.
            tabs_->blockSignals(true);
            tabs_->setCurrentIndex(slot_ - 1);
            tabs_->blockSignals(false);
            return;
        }
        // slot_ is still the slot being left, since loadSlot has not run yet.
        if (answer != 'Y') tabs_->setTabText(slot_ - 1, QString::fromStdString(setup::readClubSlot(IniFile(m_.SettingsPath()), slot_).clubId));
    }
    // Tab indexes start at 0 and slots at 1. Every slot change returns to the first page.
    loadSlot(index + 1);
    pages_->blockSignals(true);
    pages_->setCurrentIndex(0);
    pages_->blockSignals(false);
    page_ = 0;
}

void TClubDefaultsForm1::pageChanging(int index)
{
    // No leaves the edits pending with Apply enabled, so the question comes again on the next page
    // change. Yes with a successful apply reloads the slot from what was written.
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
