/*
 * The program's main window. It wires the entries table's record pattern (records_), the entry
 * panel, the tool bar, menus built from mainMenuLayout and the command table, and the status bar,
 * then drives a show through new, open and close. With no show open the stacked centre shows a
 * picture and the show-only menus and items are off; opening a show reads the club settings, fills
 * the breed, salutation, junior-class and dog lists, and switches to the panel. Entry commands go
 * through session_, which keeps the edit state, while the window refreshes DataSource1 and the
 * panel afterwards. While the window is active it follows the entries table; commands that walk
 * the entries run with following stopped, and it is restored afterwards.
 */
#include "app/TBrindlewickMainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "app/MainMenu.h"
#include "backup/Backup.h"
#include "data/Prompter.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/DmodSources.h"
#include "data/ui/FieldLink.h"
#include "entries/ShowLifecycle.h"
#include "entries/ui/TDogForm.h"
#include "entries/ui/EntryPanel.h"
#include "fees/ui/OwedBox.h"
#include "numbering/ExhibitNumbers.h"
#include "data/CommandGuard.h"
#include "widgets/Thelpform.h"
#include "widgets/KeyAids.h"
#include "widgets/Pictures.h"
#include "widgets/RecordMaintenance.h"
#include "widgets/RightAligned.h"
#include "widgets/WindowPlacement.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-scope function, which
// the constructor calls before the menus are built.
static void registerHelpResources() { Q_INIT_RESOURCE(help); }

namespace bw {

namespace {

using E = tables::Entries;

QString qs(const std::string& s) { return QString::fromStdString(s); }

QStringList qlist(const std::vector<std::string>& v)
{
    QStringList l;
    for (const std::string& s : v) l << qs(s);
    return l;
}

// The six orders of the Index menu: menu text, tag, status text, Find's label.
std::vector<RecordMaintenance::Order> entryOrders()
{
    // Class numbers are keyed right-aligned in three, and both class orders share this key.
    const auto classKey = RecordMaintenance::numberKey(3);
    // Each entry gives the menu text, the index tag, the status text, Find's label and the key
    // maker. The last entry has an empty tag, meaning no index, so records run in input order and
    // Find asks for a record number.
    return {
        {"Last Name", "NAME", "Current Index = Last Name", "Last Name", {}},
        {"Dog's Name", "DOGNAME", "Current Index = Dog's Name", "Dog's Name", {}},
        {"First Class # (Catalog Order - Last Name)", "CLNUMLAST",
         "Current Index = First Class # (Catalog Order - Last Name)", "Class Number", classKey},
        {"First Class # (Catalog Order - Input)", "CLASSNUM",
         "Current Index = First Class # (Catalog Order - Input)", "Class Number", classKey},
        // The tag's key is the number right-aligned in five: a typed 101 is aligned the same
        // way, as for class numbers, so that it is found.
        {"Exhibitor #", "ARMBAND", "Current Index = Armband #", "Armband #", RecordMaintenance::numberKey(5)},
        {"Input Order", "", "Current Index = Input Order", "Record #", {}},
    };
}

// The note under the exhibit number for the numbering mode.
QString numberingNote(char mode)
{
    // Only modes 'A', 'I' and 'M' get a note; any other mode gives an empty note. The leading
    // spaces in " Later" and " Manually" are kept exactly as written.
    switch (mode) {
    case 'A': return " Later";
    case 'I': return "As Inputted";
    case 'M': return " Manually";
    default: return QString();
    }
}

} // namespace

TBrindlewickMainForm::TBrindlewickMainForm(Tdmod& module, DmodSources& sources, CommandTable commands,
                                           QWidget* parent)
    : QMainWindow(parent), m_(module), sources_(sources), prompter_(module.prompter()), commands_(std::move(commands)),
      session_(module)
{
    // Registered before buildMenus, which checks whether each help document exists.
    registerHelpResources();
    setWindowTitle("Brindlewick Manager");
    setObjectName("BrindlewickMainForm");

    // The order of these builds matters. The centre and the actions use records_; the tool bar and
    // menus use those actions; the status bar and the keys read labels and the panel made earlier.
    buildRecordMaintenance();
    buildCentre();
    buildActions();
    buildToolBar();
    buildMenus();
    buildStatusBar();
    installKeys();

    dogForm_ = new TDogForm(m_, sources_, this);
    // The entry window's pick list offers the master's names as they stand.
    for (auto changed : {&TDogForm::masterPacked, &TDogForm::masterChanged})
        connect(dogForm_, changed, this, [this] {
            if (showOpen()) fillDogList();
        });

    resize(1100, 780);
    // No show yet: the show commands are off, the picture is shown.
    m_.TzDbf1.close();
    setShowCommandsEnabled(false);
    showEntryPanel(false);
    // Run after buildCentre, because it sets the panel's sex words and numbering note from the
    // preferences.
    applyPreferences();
}

TBrindlewickMainForm::~TBrindlewickMainForm()
{
    // Following stops before records_ and the panel are destroyed with the window.
    stopFollowing();
}

// ---- building ------------------------------------------------------------------------------

// The record pattern over the entries table, with the entry window's own Add, Edit, Save
// and Cancel.
void TBrindlewickMainForm::buildRecordMaintenance()
{
    RecordMaintenance::Config c;
    c.orders = entryOrders();
    c.findCaption = "Find Record";
    c.notFoundIcon = "I";
    c.lastFindText = &lastFind_;
    c.onAdd = [this] { AddClick(); };
    c.onEdit = [this] { EditClick(); };
    c.onSave = [this] { SaveClick(); };
    c.onCancel = [this] { CancelClick(); };
    // Delete's mark is toggled by the session, and its result is handed back to the record
    // pattern.
    c.onDeleteToggle = [this] { return session_.toggleDeleted(); };
    c.afterMove = [this] { displayRecord(); };
    c.afterPack = [this] { displayRecord(); };
    // The module is told that a bulk write named "Pack" is coming before any records are packed.
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    // records_ works on DataSource1, the entries source the panel also uses, so both show the same
    // entry.
    records_ = new RecordMaintenance(&sources_.DataSource1, prompter_, c, this);
    // Ending the program while an entry is being added or edited asks whether to save it.
    records_->askBeforeClosing(this);
}

// The entry panel in front of the no-show picture once a show is open.
void TBrindlewickMainForm::buildCentre()
{
    // The panel is built on the same DataSource1 as records_, and the deleted label and the owed
    // box are placed inside it.
    panel_ = new EntryPanel(&sources_.DataSource1, m_.prefs, this);
    panel_->placeDeletedLabel(records_->deletedLabel());
    panel_->placeOwedBox(new OwedBox(m_, &sources_.DataSource1, panel_));
    records_->setEditPanel(panel_);
    // The dog-name choice is settled as soon as focus leaves the box, not only at Save.
    panel_->onDogNameLeft = [this] { runCommand(prompter_, [this] { DogNameExit(); }); };
    // The session returns empty text when the number is not a duplicate; any other text is shown
    // at once as a warning.
    panel_->onExhibitNumberLeft = [this] {
        if (const std::string w = session_.leaveExhibitNumber(); !w.empty())
            prompter_.Show_Message("Duplicate Exhibit #", "!", w);
    };
    // The chosen junior class reaches the session as its std::string key.
    connect(panel_->junior, &JuniorPanel::classChosen, this,
            [this](const QString& key) { session_.chooseJuniorClass(key.toStdString()); });
    // The class rules are told as soon as the classes are typed (Save asks what to do).
    connect(panel_->classes, &QLineEdit::editingFinished, this, [this] { runCommand(prompter_, [this] { tellClassRules(); }); });

    auto* scroll = new QScrollArea;
    scroll->setWidget(panel_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The picture is index 0 and the scroll area index 1; showEntryPanel switches between these
    // two indexes.
    picture_ = new NoShowPicture;
    centre_ = new QStackedWidget;
    centre_->addWidget(picture_);
    centre_->addWidget(scroll);
    setCentralWidget(centre_);
}

// Enter as Tab and PageDown as Save as the preferences say; Save and Cancel of the record
// pattern; Enter is the dog-name pick list's own while it would choose.
void TBrindlewickMainForm::installKeys()
{
    KeyAids::Hooks keys;
    // The hooks read prefs on each key press, so changed preferences take effect without
    // reinstalling the keys.
    keys.enterAsTab = [this] { return m_.prefs.enterAsTab; };
    keys.pgdnAsSave = [this] { return m_.prefs.pgdnAsSave; };
    keys.save = [this] {
        xbase::Table& t = m_.TzDbf1;
        // Save by key acts only with a show open and either an edit under way or a current record;
        // a recNo of 0 means there is none.
        if (showOpen() && (sources_.DataSource1.editing() || t.recNo() != 0))
            runCommand(prompter_, [this] { records_->doSave(); });
    };
    keys.cancel = [this] { runCommand(prompter_, [this] { records_->doCancel(); }); };
    // The cancel key does nothing while the Cancel action is disabled.
    keys.cancelEnabled = [this] { return records_->cancelAction()->isEnabled(); };
    // While the dog pick list would choose, it keeps Enter, so Enter-as-Tab does not move focus
    // away from it.
    keys.ownsEnter = [this](QWidget* focus) { return panel_->dogPickOwnsEnter(focus); };
    keys_ = KeyAids::install(this, keys);
}

void TBrindlewickMainForm::buildActions()
{
    newShow_ = new QAction(pictureIcon(Picture::NewShow), "&New Show", this);
    newShow_->setToolTip("New Show");
    newShow_->setStatusTip("New Show");
    openShow_ = new QAction(pictureIcon(Picture::OpenShow), "&Open Existing Show...", this);
    openShow_->setToolTip("Open Existing Show");
    openShow_->setStatusTip("Open Existing Show");
    // Open also answers the platform's standard Open shortcut.
    openShow_->setShortcut(QKeySequence::Open);
    closeShow_ = new QAction(pictureIcon(Picture::CloseShow), "Close Current Show", this);
    closeShow_->setToolTip("Close Current Show");
    closeShow_->setStatusTip("Close Current Show");
    exit_ = new QAction(pictureIcon(Picture::ExitProgram), "E&xit", this);
    exit_->setToolTip("Exit Program");
    exit_->setStatusTip("Exit Program");
    // Each handler is wrapped by guarded with the prompter, like every menu and tool-bar command
    // in this window.
    connect(newShow_, &QAction::triggered, this, guarded(prompter_, [this] { NewShowClick(); }));
    connect(openShow_, &QAction::triggered, this, guarded(prompter_, [this] { OpenShowClick(); }));
    // mayClose is asked first, so an add or edit under way is dealt with before the show closes.
    connect(closeShow_, &QAction::triggered, this, guarded(prompter_, [this] {
        if (records_->mayClose()) CloseShowClick();
    }));
    // Exit and Close both go through QWidget::close, so closeEvent and the record pattern's close
    // question both apply.
    connect(exit_, &QAction::triggered, this, &QWidget::close);

    fillIn_ = new QAction("Fill-&In", this);
    fillIn_->setToolTip("Fill In Owner Info from previous record");
    fillIn_->setStatusTip("Fill In Owner Info from previous record");
    // Fill-In starts off. Only AddClick turns it on, from the result of session_.add; Save,
    // Cancel, closing a show and a used Fill-In turn it off.
    fillIn_->setEnabled(false);
    connect(fillIn_, &QAction::triggered, this, guarded(prompter_, [this] { FillInClick(); }));
    close_ = new QAction("C&lose", this);
    close_->setToolTip("Exit the Program");
    close_->setStatusTip("Exit the Program");
    connect(close_, &QAction::triggered, this, &QWidget::close);

    records_->firstAction()->setIcon(pictureIcon(Picture::First));
    records_->priorAction()->setIcon(pictureIcon(Picture::Prior));
    records_->nextAction()->setIcon(pictureIcon(Picture::Next));
    records_->lastAction()->setIcon(pictureIcon(Picture::Last));

    // Find answers Ctrl+F and F3, because Alt+F opens the File menu.
    records_->findAction()->setShortcuts({QKeySequence::Find, QKeySequence(Qt::Key_F3)});
}

void TBrindlewickMainForm::buildToolBar()
{
    toolBar_ = addToolBar("Tools");
    toolBar_->setObjectName("MainToolBar");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(28, 28));
    toolBar_->addAction(newShow_);
    toolBar_->addAction(openShow_);
    toolBar_->addAction(closeShow_);
    toolBar_->addAction(exit_);
    toolBar_->addSeparator();
    // The first, prior, next and last buttons sit between the two separators.
    records_->addNavigator(toolBar_);
    toolBar_->addSeparator();
    for (QAction* a : {records_->addAction(), records_->editAction(), records_->deleteAction(), fillIn_,
                       records_->saveAction(), records_->cancelAction(), close_})
        addCommandButton(toolBar_, a);
    // Find is placed between Delete and Fill-In; its letter is not Alt+F (the File menu).
    toolBar_->insertAction(fillIn_, records_->findAction());
    // buildActions gives Find no icon, so its button shows text only, at least 64 wide.
    if (auto* b = qobject_cast<QToolButton*>(toolBar_->widgetForAction(records_->findAction()))) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(64);
    }
}

// Runs a menu command after the gates its needs flags ask for. A command that closes the show
// reopens it afterwards; one that walks the entries runs without following; either way the dog
// list and the backup panel are brought up to date afterwards.
void TBrindlewickMainForm::runCommandItem(const Command& c)
{
    const CommandContext context{this, m_, sources_, prompter_};
    // Both gates can apply: NeedsClubAndSecretary checks the whole setup, while NeedsClubName
    // checks only the club's name.
    if ((c.needs & NeedsClubAndSecretary) && !gatePasses(false)) return;
    if ((c.needs & NeedsClubName) && !gatePasses(true)) return;
    if (c.needs & ClosesShow) {
        // The settings windows work with no show open; afterwards the preferences (and
        // the list of clubs) are read again, and the show that was open is opened again
        // on the record it stood on, in its order.
        if (!records_->mayClose()) return;
        // The file name, record and order are read before CloseShowClick, which clears them.
        const std::string reopen = showOpen() ? m_.TzDbf1.fileName() : std::string();
        const uint32_t record = showOpen() ? m_.TzDbf1.recNo() : 0;
        const int order = records_->currentOrder();
        CloseShowClick();
        c.open(context);
        applyPreferences();
        // The show is reopened only if one was open and openShow succeeds. The old record is gone
        // back to only if it still lies within recordCount: record 40 after a command left 35
        // records stays on the first record, where openShow left it.
        if (!reopen.empty() && openShow(reopen)) {
            records_->setOrder(order);
            if (record > 0 && record <= m_.TzDbf1.recordCount()) m_.TzDbf1.go(record);
        }
    } else if ((c.needs & WalksEntries) && showOpen()) {
        // With following stopped, the window does not redisplay for each record the command walks.
        runWithoutFollowing([&] { c.open(context); });
    } else {
        c.open(context);
    }
    // Commands that can add dogs to the master refresh the pick list while a show is open.
    if ((c.needs & AddsDogs) && showOpen()) fillDogList();
    // The backup panel is refreshed after every command, whatever it was.
    showLastBackup();
}

bool TBrindlewickMainForm::gatePasses(bool clubNameOnly)
{
    // An empty refusal means the gate passes; any other text is shown with an empty caption and
    // icon.
    const std::string refusal = clubSetupRefusal(m_, clubNameOnly);
    if (refusal.empty()) return true;
    prompter_.Show_Message("", "", refusal);
    return false;
}

QMenu* TBrindlewickMainForm::menuFor(const QStringList& menus)
{
    // Menus are cached under the joined titles so far, each followed by a bar; the Catalog
    // submenu, for example, is "Reports|Catalog |". A cached menu is reused; otherwise one is made
    // under its parent, or on the menu bar for the first title.
    QMenu* current = nullptr;
    QString key;
    for (const QString& title : menus) {
        key += title + "|";
        QMenu*& m = menus_[key];
        if (!m) m = current ? current->addMenu(title) : menuBar()->addMenu(title);
        current = m;
    }
    return current;
}

void TBrindlewickMainForm::placeItem(const QString& path)
{
    // After takeLast, parts holds only the menu titles.
    QStringList parts = path.split('|');
    const QString caption = parts.takeLast();
    QMenu* menu = menuFor(parts);
    if (caption == "-") {
        menu->addSeparator();
        return;
    }
    // Only the exact path "Index|*" is replaced by the order items.
    if (caption == "*" && path == "Index|*") {
        records_->fillIndexMenu(menu);
        return;
    }
    // The window's own items win over any command with the same path.
    if (QAction* own = ownItems_.value(path)) {
        menu->addAction(own);
        return;
    }
    const Command* c = commands_.atPath(path);
    QAction* a = menu->addAction(caption);
    // A path with no command, or a command with no open function, still gets an item, disabled, so
    // the layout stays whole.
    if (!c || !c->open) {
        a->setEnabled(false);   // its window is not built yet
        return;
    }
    // Items are kept by command id for commandItem.
    commandItems_.insert(c->id, a);
    const QString id = c->id;
    // The command is looked up again by id when the item is triggered, not through the pointer c
    // held at build time.
    connect(a, &QAction::triggered, this, guarded(prompter_, [this, id] {
        if (const Command* c = commands_.find(id); c && c->open) runCommandItem(*c);
    }));
    if (!c->hint.isEmpty()) a->setStatusTip(c->hint);
    // Items that need a show are collected so setShowCommandsEnabled can turn them on and off
    // together.
    if (c->needs & NeedsShow) showOnlyItems_.push_back(a);
}

void TBrindlewickMainForm::buildMenus()
{
    // The main window's own items.
    ownItems_ = {
        {"&File|&New Show", newShow_},
        {"&File|&Open Existing Show...", openShow_},
        {"&File|Close Current Show", closeShow_},
        {"&File|E&xit", exit_},
        {"View|Hide Deletes", records_->hideDeletesAction()},
        {"Tasks|Permanently Remove Deletes", records_->packAction()},
    };
    // Dog Master is this window's own item, and its caption keeps the trailing space the layout's
    // path has.
    QAction* dogMaster = new QAction("Dog Master ", this);
    connect(dogMaster, &QAction::triggered, this, guarded(prompter_, [this] { DogMasterClick(); }));
    ownItems_.insert("Databases|Dog Master ", dogMaster);
    // Each pair is a path under "&Help|" and the name of the document it opens.
    const std::pair<const char*, const char*> documents[] = {
        {"How to ...|Read First - Setting Defaults", "brindlereadfirst.rtf"},
        {"How to ...|Starting A Show", "brindlehowto.rtf"},
        {"How to ...|General Tips", "gentips.rtf"},
        {"How to ...|Add A New Show Class", "brindleclassinfo.rtf"},
        {"How to ...|Add A New Show Section", "brindleaddsection.rtf"},
        {"How to ...|Transfer A Show Between PC's", "brindletransfer.rtf"},
        {"Version History", "~brindleNotes.txt"},
    };
    for (auto [item, document] : documents) {
        const QString path = QString("&Help|") + item;
        auto* a = new QAction(path.section('|', -1), this);
        const QString doc = document;
        // An item is enabled only if its document existed when the menus were built.
        a->setEnabled(QFile::exists(Thelpform::documentPath(doc)));
        connect(a, &QAction::triggered, this, guarded(prompter_, [this, doc] { showHelp(this, doc); }));
        ownItems_.insert(path, a);
    }

    // Every item where the layout puts it; commands the layout does not know go to the
    // end of their menus.
    QSet<QString> placed;
    // Layout paths are placed first, in layout order and recorded in placed; commands whose path
    // the layout lacks are then added at the end of their menus.
    for (const QString& path : mainMenuLayout()) {
        placeItem(path);
        placed.insert(path);
    }
    for (const Command& c : commands_.commands())
        if (!placed.contains(c.path)) placeItem(c.path);

    // These keys follow menuFor's form of title plus bar.
    indexMenu_ = menus_.value("Index|");
    viewMenu_ = menus_.value("View|");
    reportsMenu_ = menus_.value("Reports|");
    tasksMenu_ = menus_.value("Tasks|");
}

void TBrindlewickMainForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    showPanel_ = new QLabel("Show #");
    // The show, record and order panels are permanent; the order panel is 330 wide and the other
    // two 150.
    for (QLabel* l : {showPanel_, records_->recordLabel(), records_->orderLabel()}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(l == records_->orderLabel() ? 330 : 150);
        bar->addPermanentWidget(l);
    }
    backupPanel_ = new QLabel;
    backupPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(backupPanel_);
    showLastBackup();
    // A monospace font keeps the right-aligned show and record numbers lined up.
    QFont mono = records_->recordLabel()->font();
    mono.setFamily("Liberation Mono");
    mono.setStyleHint(QFont::Monospace);
    showPanel_->setFont(mono);
    records_->recordLabel()->setFont(mono);
}

void TBrindlewickMainForm::showLastBackup()
{
    // backupWhenText is given both the last backup time and now, so the text is relative to the
    // current time.
    const std::time_t last = lastBackupTime(m_.ProgramFolder);
    backupPanel_->setText(QString::fromStdString("Last backup: " + backupWhenText(last, std::time(nullptr))));
}

// Panels are numbered 1 to 3; any other index gives nullptr.
QLabel* TBrindlewickMainForm::statusPanel(int index) const
{
    switch (index) {
    case 1: return showPanel_;
    case 2: return records_->recordLabel();
    case 3: return records_->orderLabel();
    default: return nullptr;
    }
}

// Matched against the top-level action text as given, ampersands included.
QMenu* TBrindlewickMainForm::menu(const QString& title) const
{
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == title) return a->menu();
    return nullptr;
}

// Walks the path one title at a time, each compared exactly; "Tools|Transfer A Show Between
// PC's|To A Disk" finds Tools, then its submenu, then the item. It gives nullptr at the first
// title that is missing.
QAction* TBrindlewickMainForm::menuItem(const QString& path) const
{
    const QStringList parts = path.split('|');
    QMenu* current = menu(parts.value(0));
    for (int i = 1; current && i < parts.size(); ++i) {
        QMenu* next = nullptr;
        for (QAction* a : current->actions()) {
            if (a->text() != parts[i]) continue;
            if (i == parts.size() - 1) return a;
            next = a->menu();
            break;
        }
        current = next;
    }
    return nullptr;
}

QAction* TBrindlewickMainForm::commandItem(const QString& id) const { return commandItems_.value(id); }

bool TBrindlewickMainForm::pictureShown() const { return centre_->currentWidget() == picture_; }

// ---- states ------------------------------------------------------------------------------------

bool TBrindlewickMainForm::showOpen() const { return m_.TzDbf1.isOpen(); }

void TBrindlewickMainForm::setShowCommandsEnabled(bool on)
{
    // The four show menus are disabled as a whole through their menu-bar actions.
    for (QMenu* mn : {indexMenu_, viewMenu_, reportsMenu_, tasksMenu_}) mn->menuAction()->setEnabled(on);
    for (QAction* a : showOnlyItems_) a->setEnabled(on);
    panel_->setExhibitNotesShown(on);
    records_->updateInterface();
    closeShow_->setEnabled(on);
    // Turning on leaves Fill-In as it is; showOpenedSetup turns it off itself.
    if (!on) fillIn_->setEnabled(false);
}

void TBrindlewickMainForm::showEntryPanel(bool on)
{
    centre_->setCurrentIndex(on ? 1 : 0);
}

void TBrindlewickMainForm::showError(const std::string& text) { Show_Error(prompter_, text); }

void TBrindlewickMainForm::focusAction(QAction* action)
{
    if (QWidget* w = toolBar_->widgetForAction(action)) w->setFocus();
}

// ---- preferences and activation -------------------------------------------------------------

void TBrindlewickMainForm::applyPreferences()
{
    // Preferences are read again on each call, and the date order is set for every FieldLink from
    // the DateFormat setting.
    m_.Read_Preferences();
    FieldLink::setDateOrder(m_.prefs.dateFormat == DateFormat::British ? FieldLink::DateOrder::DayMonthYear
                                                                       : FieldLink::DateOrder::MonthDayYear);
    const SexWords words = sexWords(m_.prefs.sexFormat);
    panel_->setSexWords(qs(words.first), qs(words.second));
    panel_->setNumberingNote(numberingNote(m_.prefs.numberingMode()));
}

void TBrindlewickMainForm::FormActivate()
{
    applyPreferences();
    // The plain box shows the dog's name; during Add the pick list stays in front.
    if (m_.TzDbf1.state() != xbase::TableState::Insert || !showOpen()) panel_->showDogPickList(false);
    if (showOpen()) followEntries();
}

void TBrindlewickMainForm::FormDeactivate() { stopFollowing(); }

bool TBrindlewickMainForm::event(QEvent* e)
{
    // Activation starts following and deactivation stops it, both under runCommand; the base
    // handler always runs afterwards.
    if (e->type() == QEvent::WindowActivate) runCommand(prompter_, [this] { FormActivate(); });
    else if (e->type() == QEvent::WindowDeactivate) runCommand(prompter_, [this] { FormDeactivate(); });
    return QMainWindow::event(e);
}

void TBrindlewickMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Centred on the screen each time it is shown.
    centreOnScreen(*this);
}

void TBrindlewickMainForm::closeEvent(QCloseEvent* e)
{
    // The dog master asks about its own record; staying there keeps the program open.
    if (dogForm_ && dogForm_->isVisible() && !dogForm_->close()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

// ---- following the entries table ---------------------------------------------------------

void TBrindlewickMainForm::followEntries()
{
    if (!showOpen()) return;
    records_->follow();
    displayRecord();
}

void TBrindlewickMainForm::stopFollowing() { records_->unfollow(); }

bool TBrindlewickMainForm::following() const { return records_->following(); }

// The Again guard's destructor runs even if fn throws. It follows again only with a show still
// open, and only if the window was following before or is active now. It also brings the Hide/Show
// Deletes caption up to date, since fn may have changed the table.
void TBrindlewickMainForm::runWithoutFollowing(const std::function<void()>& fn)
{
    const bool was = following();
    stopFollowing();
    struct Again {
        TBrindlewickMainForm* w;
        bool was;
        ~Again()
        {
            if (w->showOpen() && (was || w->isActiveWindow())) w->followEntries();
            w->syncHideDeletesCaption();
        }
    } again{this, was};
    fn();
}

void TBrindlewickMainForm::syncHideDeletesCaption()
{
    // The caption names what the action will do next, so it reads "Show Deletes" while deleted
    // records are hidden.
    const bool hidden = showOpen() && m_.TzDbf1.hideDeleted();
    records_->hideDeletesAction()->setText(hidden ? "Show Deletes" : "Hide Deletes");
}

void TBrindlewickMainForm::displayRecord()
{
    xbase::Table& t = m_.TzDbf1;
    if (!t.isOpen()) return;
    const bool browsing = t.state() == xbase::TableState::Browse;
    const bool hasRecord = t.recNo() != 0;
    // "Junior Info" shows only for a browsed, existing, undeleted record whose junior name is not
    // blank after trimming; in every other case the button reads "Add Junior".
    const bool junior = browsing && t.recordCount() > 0 && hasRecord && !t.deleted() &&
                        !trimRight(t.fieldText(E::jr_name)).empty();
    panel_->juniorButton->setText(junior ? "Junior Info" : "Add Junior");
    session_.entryShown();
}

// ---- show lifecycle ---------------------------------------------------------------------------

void TBrindlewickMainForm::NewShowClick()
{
    // A new show needs NewShow_Allowed, the record pattern's leave to close, and a "newShow"
    // command that can open.
    if (!NewShow_Allowed(m_) || !records_->mayClose()) return;
    const Command* c = commands_.find("newShow");
    if (!c || !c->open) return;
    // The show open before is open again (on the entry it showed) when no show is made.
    const std::string before = showOpen() ? m_.TzDbf1.fileName() : std::string();
    const uint32_t record = showOpen() ? m_.TzDbf1.recNo() : 0;
    CloseShowClick();
    // In a new show typing starts no edit by itself: Add or Edit first.
    sources_.DataSource1.setAutoEdit(false);
    c->open(CommandContext{this, m_, sources_, prompter_});
    if (showOpen()) {
        takeNewShow();
    } else if (!before.empty() && openShow(before) && record > 0 && record <= m_.TzDbf1.recordCount()) {
        m_.TzDbf1.go(record);
    }
}

void TBrindlewickMainForm::takeNewShow()
{
    // The new table's file becomes the show's entries path.
    m_.show.entriesPath = m_.TzDbf1.fileName();
    setWindowTitle("Brindlewick Secretary - " + qs(std::filesystem::path(m_.TzDbf1.fileName()).filename().string()));
    readClubSettings();
    showOpenedSetup();
    followEntries();
    // A new show puts focus on Add; an opened show puts it on Find.
    focusAction(records_->addAction());
}

void TBrindlewickMainForm::OpenShowClick()
{
    if (!records_->mayClose()) return;
    // The current show is closed before the dialog, so cancelling the dialog leaves no show open.
    if (showOpen()) CloseShowClick();
    FileRequest request;
    request.title = "Brindlewicks";
    request.filter = "Show Databases  (*.dbf)|*.dbf";
    request.defaultExt = ".dbf";
    request.folder = m_.ShowsPath;
    const std::string last = m_.Get_LastShow();
    // The last show is offered unless its stored value is kUnknown.
    if (last != ini::kUnknown) request.fileName = last;
    const std::optional<std::string> path = prompter_.Ask_Open_File(request);
    if (!path) return;
    openShow(*path);
}

bool TBrindlewickMainForm::openShow(const std::string& path)
{
    // From now on typing into a box of the shown entry starts editing by itself.
    sources_.DataSource1.setAutoEdit(true);
    OpenShowResult result;
    // An exception, or any result other than Opened, closes the show again and returns false, so
    // no half-opened show is left.
    try {
        result = Open_ExistingShow(m_, path);
    } catch (const std::exception& e) {
        showError(e.what());
        CloseShowClick();
        return false;
    }
    if (result != OpenShowResult::Opened) {
        CloseShowClick();
        return false;
    }
    setWindowTitle("Brindlewick Secretary - " + qs(std::filesystem::path(path).filename().string()));
    readClubSettings();
    showOpenedSetup();
    followEntries();
    // The table goes to its first record once following has started.
    m_.TzDbf1.first();
    focusAction(records_->findAction());
    return true;
}

bool TBrindlewickMainForm::openSampleShow()
{
    const std::string last = m_.Get_LastShow();
    // Opens the last show recorded; false when none is recorded or it fails to open.
    if (last == ini::kUnknown || !openShow(last)) return false;
    setWindowTitle(windowTitle() + " - Sample Club");
    return true;
}

void TBrindlewickMainForm::CloseShowClick()
{
    // Following stops first, and an edit under way is cancelled, not saved, before Close_Show.
    stopFollowing();
    if (m_.TzDbf1.isOpen() && sources_.DataSource1.editing()) m_.TzDbf1.cancel();
    Close_Show(m_);
    panel_->junior->hide();
    panel_->showDogPickList(false);
    showEntryPanel(false);
    setShowCommandsEnabled(false);
    sources_.DataSource1.refresh();
    setWindowTitle("Brindlewick Manager");
    // The status panels go back to their no-show texts.
    showPanel_->setText("Show #");
    records_->recordLabel()->setText("Rec #");
    records_->orderLabel()->setText("Current Index =");
    records_->deletedLabel()->clear();
}

void TBrindlewickMainForm::readClubSettings()
{
    session_.readClubSettings();
    QStringList breeds;
    {
        // The TableWalk sits in its own braces so it ends before the panel is given the names.
        TableWalk walk(sources_.dsBreed);
        breeds = qlist(Breed_Names(m_));
    }
    // The panel gets both the breed names and the show's oneBreed value.
    panel_->setBreeds(breeds, m_.show.oneBreed);
    fillDogList();
}

void TBrindlewickMainForm::fillDogList()
{
    // A master that cannot be read leaves the pick list empty; the show stays open.
    const bool read = runCommand(prompter_, [this] {
        TableWalk walk(sources_.dsDogs);
        session_.readDogList();
    });
    if (!read) session_.clearDogList();
    panel_->setDogList(session_.dogList());
}

void TBrindlewickMainForm::showOpenedSetup()
{
    // A failure reading salutations or junior classes is shown, but the show stays open with
    // whatever junior classes the session holds.
    try {
        panel_->setSalutations(qlist(Salutation_Names(m_)));
        session_.readJuniorClasses();
    } catch (const std::exception& e) {
        showError(e.what());
    }
    panel_->junior->setClasses(session_.juniorClasses());
    setShowCommandsEnabled(true);
    fillIn_->setEnabled(false);
    // Order 0 is Last Name, the first of entryOrders, which matches the label set below.
    records_->setOrder(0);
    showEntryPanel(true);
    // The show number is right-aligned in five, so show 42 reads "Show #    42".
    showPanel_->setText("Show # " + rightAligned(m_.show.showNum, 5));
    records_->orderLabel()->setText("Current Index = Last Name");
    panel_->setHandlerShown(m_.show.useAgents);
    syncHideDeletesCaption();
}

// ---- entry commands -----------------------------------------------------------------------------

void TBrindlewickMainForm::AddClick()
{
    showEntryPanel(true);
    fillIn_->setEnabled(session_.add());
    panel_->juniorButton->setEnabled(true);
    sources_.DataSource1.refresh();
    panel_->showDogPickList(true);
    // The number shown is one past the current count, so with 120 records it reads "Adding Rec #
    // 121".
    records_->recordLabel()->setText("Adding Rec # " + QString::number(m_.TzDbf1.recordCount() + 1));
    panel_->dogPick->setFocus();
}

void TBrindlewickMainForm::EditClick()
{
    // When the session refuses the edit, nothing on the panel changes.
    if (!session_.edit()) return;
    panel_->juniorButton->setEnabled(true);
    panel_->titles->setFocus();
}

void TBrindlewickMainForm::DogNameExit()
{
    // Acts only while adding with the pick list shown; at any other time leaving the name does
    // nothing.
    if (!panel_->dogPickListShown() || m_.TzDbf1.state() != xbase::TableState::Insert) return;
    panel_->clearDogPickPending();
    const DogPickResult r = session_.leaveDogName(panel_->pickedDog(), panel_->dogPick->currentText().toStdString());
    if (r.pick == DogPick::EditExisting) {
        // The session dropped the new entry and went to the dog's entry.
        afterCancel();
        records_->updateInterface();
        return;
    }
    sources_.DataSource1.refresh();
    // A dog filled in from the master moves focus straight to the classes.
    if (r.pick == DogPick::Filled) panel_->classes->setFocus();
}

void TBrindlewickMainForm::SaveClick()
{
    fillIn_->setEnabled(false);
    // A name still in the pick list (Save clicked without leaving the box) is taken first.
    if (panel_->dogPickListShown() && panel_->dogPickPending()) {
        DogNameExit();
        if (m_.TzDbf1.state() != xbase::TableState::Insert) return;   // went to the existing entry
    }
    const EntrySession::SaveResult r = session_.save(panel_->sexText().toStdString());
    // An incomplete entry is not saved; focus goes to the last name or the first address line,
    // whichever the session names.
    if (r.completeBox != EntrySession::SaveResult::Box::None) {
        (r.completeBox == EntrySession::SaveResult::Box::LastName ? panel_->last : panel_->address[0])->setFocus();
        return;
    }
    // When nothing was saved and no box is named, nothing more is done.
    if (!r.saved) return;
    sources_.DataSource1.refresh();
    if (!r.warning.empty()) prompter_.Show_Message("Duplicate Exhibit #", "!", r.warning);
    // A new dog (or a renamed one) is offered by the pick list from the next entry on.
    if (r.dogListChanged) fillDogList();
    panel_->showDogPickList(false);
    displayRecord();
}

void TBrindlewickMainForm::tellClassRules()
{
    // While browsing nothing is told. Each refusal becomes "Class N: sentence", with the offered
    // class added when transferTo is nonzero, and the refusals are joined with "  |  ".
    if (m_.TzDbf1.state() == xbase::TableState::Browse) return;
    QStringList told;
    for (const Refusal& r : session_.refusals(panel_->sexText().toStdString()))
        told << QString::fromStdString("Class " + std::to_string(r.classNum) + ": " + r.sentence +
                                       (r.transferTo ? " (class " + std::to_string(r.transferTo) + " offered)" : ""));
    // An empty list clears any earlier message.
    if (told.isEmpty()) statusBar()->clearMessage();
    else statusBar()->showMessage(told.join("  |  "));
}

void TBrindlewickMainForm::CancelClick()
{
    fillIn_->setEnabled(false);
    panel_->showDogPickList(false);
    // Here the session itself cancels; afterCancel is for when the session has already dropped the
    // entry.
    session_.cancel();
    focusAction(records_->findAction());
}

void TBrindlewickMainForm::afterCancel()
{
    fillIn_->setEnabled(false);
    panel_->showDogPickList(false);
    sources_.DataSource1.refresh();
    focusAction(records_->findAction());
}

void TBrindlewickMainForm::FillInClick()
{
    // When the session has nothing to fill in, Fill-In stays enabled and nothing is refreshed.
    if (!session_.fillIn()) return;
    sources_.DataSource1.refresh();
    fillIn_->setEnabled(false);
}

// Delete, Find and Pack go straight to the record pattern.
void TBrindlewickMainForm::DeleteClick() { records_->doDeleteToggle(); }
void TBrindlewickMainForm::FindClick() { records_->doFind(); }
void TBrindlewickMainForm::PackClick() { records_->doPack(); }

void TBrindlewickMainForm::DogMasterClick()
{
    xbase::Table& dogs = m_.Dogs;
    // The master is opened in DOGNAME order and sought at the current entry's dog; with no show,
    // no current record or no match, it starts at its first record.
    m_.Open_Dogs();
    dogs.setOrder("DOGNAME");
    if (!showOpen() || m_.TzDbf1.recNo() == 0 || !Seek_DogName(dogs, m_.TzDbf1.fieldText(E::dog)))
        dogs.first();
    dogForm_->show();
    dogForm_->raise();
    dogForm_->activateWindow();
    dogs.setOrder("DOGNAME");
    if (showOpen()) followEntries();
}

} // namespace bw
