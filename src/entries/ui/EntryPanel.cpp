/*
 * Lays out the main window's entry form: dog, owner, entry information, notes and a bottom row,
 * each built by its own method in the constructor. The tab order and the field bindings come
 * afterwards, since both need the widgets. Every box is bound to its entries-table field through
 * FieldLink, with capitalising filters from the preferences and exit hooks for the country and
 * exhibit number. The dog name has two faces in a stack, a line box and a searchable pick list.
 * User picks and typing set pickedIndex_ and dogPickPending_, which pickedDog and dogPickOwnsEnter
 * read. Callers fill the lists and place outside widgets through the set and place methods.
 */
#include "entries/ui/EntryPanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/ui/DataSource.h"
#include "data/ui/FieldLink.h"
#include "entries/DogMaster.h"
#include "entries/EntryRules.h"
#include "entries/ui/EntryBoxes.h"
#include "widgets/KeyAids.h"

namespace bw {

namespace {

using E = tables::Entries;

// Address fields in form order: address[i] is built and bound from kAddress[i].
constexpr xbase::FieldRef kAddress[] = {E::address1, E::address2, E::address3, E::address4};

// A caption that moves the focus to its box on its shortcut.
QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

} // namespace

EntryPanel::EntryPanel(DataSource* entries, const Preferences& prefs, QWidget* parent)
    : QWidget(parent), entries_(entries)
{
    auto* columns = new QHBoxLayout;
    // Stretch factors 11 and 9 give the dog box 11/20 of the width.
    columns->addWidget(buildDogBox(), 11);
    columns->addWidget(buildOwnerBox(), 9);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addWidget(buildEntryInfoBox());
    main->addWidget(buildNotesBox());
    main->addLayout(buildBottomRow());
    main->addStretch();

    // The junior panel is a child of this panel. The Add Junior button positions it with
    // placeJuniorPanel, then shows and raises it.
    junior = new JuniorPanel(entries, prefs, this);

    // Runs after every build method, as it links the widgets they create.
    setEntryTabOrder();
    // The designed salutations, until a show's list replaces them.
    setSalutations({"Dr.", "Lady", "Mesdames", "Miss", "Misses", "Mr.", "Mr. & Mrs.", "Mrs."});
    bindFields(prefs);
    wireDogPickList();
    connect(juniorButton, &QPushButton::clicked, this, guarded([this] {
        placeJuniorPanel();
        junior->show();
        junior->raise();
        junior->name->setFocus();
    }));
}

// ---- building -------------------------------------------------------------------------------

QGroupBox* EntryPanel::buildDogBox()
{
    // dogEdit and dogPick both edit the dog field. dogStack shows one of them at a time, switched
    // by showDogPickList.
    dogEdit = entryBox(E::dog, 360);
    dogPick = entryPickList(E::dog, true);
    dogPick->setMaxVisibleItems(15);
    dogModel_ = new QStringListModel(this);
    dogPick->setModel(dogModel_);
    if (auto* view = qobject_cast<QListView*>(dogPick->view())) view->setUniformItemSizes(true);
    dogPick->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // This tells the completer that the model is sorted without regard to case, so it may search
    // it as sorted.
    dogPick->completer()->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    dogStack = new QStackedWidget;
    dogStack->addWidget(dogEdit);
    dogStack->addWidget(dogPick);
    dogStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    titles = entryBox(E::titles);
    atcNum = entryBox(E::atc_num);
    bdate = entryBox(E::bdate, 100);
    breedPick = entryPickList(E::breed, true);
    // Shown instead of the pick list when setBreeds is told the show has one breed.
    breedReadOnly = entryBox(E::breed);
    breedReadOnly->setReadOnly(true);
    breedStack = new QStackedWidget;
    breedStack->addWidget(breedPick);
    breedStack->addWidget(breedReadOnly);
    breedStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sex = entryPickList(E::sex, false);
    breeder = entryBox(E::breeder);
    sire = entryBox(E::sire);
    dam = entryBox(E::dam);
    // Kept as a member so setHandlerShown can grey it out.
    handlerCaption = new QLabel("Handler");
    handler = entryBox(E::agent);
    height = entryBox(E::height, 60);

    auto* dogBox = new QGroupBox("Dog");
    auto* dg = new QGridLayout(dogBox);
    int row = 0;
    dg->addWidget(buddyLabel("Dog's  Registered Name", dogStack), row, 0);
    dg->addWidget(dogStack, row++, 1, 1, 3);
    dg->addWidget(buddyLabel("Ch Titles", titles), row, 0);
    dg->addWidget(titles, row, 1);
    dg->addWidget(buddyLabel("ATC No.", atcNum), row, 2);
    dg->addWidget(atcNum, row++, 3);
    dg->addWidget(buddyLabel("Breed", breedStack), row, 0);
    dg->addWidget(breedStack, row++, 1, 1, 3);
    dg->addWidget(buddyLabel("Sex", sex), row, 0);
    dg->addWidget(sex, row, 1);
    dg->addWidget(buddyLabel("Birthdate", bdate), row, 2);
    dg->addWidget(bdate, row++, 3);
    dg->addWidget(buddyLabel("Breeder", breeder), row, 0);
    dg->addWidget(breeder, row++, 1, 1, 3);
    dg->addWidget(buddyLabel("Sire", sire), row, 0);
    dg->addWidget(sire, row++, 1, 1, 3);
    dg->addWidget(buddyLabel("Dam", dam), row, 0);
    dg->addWidget(dam, row++, 1, 1, 3);
    handlerCaption->setBuddy(handler);
    dg->addWidget(handlerCaption, row, 0);
    dg->addWidget(handler, row, 1);
    dg->addWidget(buddyLabel("Height", height), row, 2);
    dg->addWidget(height, row++, 3);
    // The empty last row takes any extra height, and columns 1 and 3 share the extra width 3:1.
    dg->setRowStretch(row, 1);
    dg->setColumnStretch(1, 3);
    dg->setColumnStretch(3, 1);
    return dogBox;
}

QGroupBox* EntryPanel::buildOwnerBox()
{
    salutation = entryPickList(E::salutation, true);
    salutation->setMaxVisibleItems(10);
    first = entryBox(E::first);
    last = entryBox(E::last);
    owner2 = entryBox(E::owner2);
    for (int i = 0; i < 4; ++i) address[i] = entryBox(kAddress[i]);
    zip = entryBox(E::zip, 100);
    country = entryBox(E::country);
    phone = entryBox(E::phone);
    email = entryBox(E::email);

    auto* ownerBox = new QGroupBox("Owner");
    auto* og = new QGridLayout(ownerBox);
    int row = 0;
    og->addWidget(buddyLabel("Salutation", salutation), row, 0);
    og->addWidget(salutation, row++, 1);
    og->addWidget(buddyLabel("First Name", first), row, 0);
    og->addWidget(first, row++, 1);
    og->addWidget(buddyLabel("Last Name", last), row, 0);
    og->addWidget(last, row++, 1);
    og->addWidget(buddyLabel("Other Owners", owner2), row, 0);
    og->addWidget(owner2, row++, 1);
    for (int i = 0; i < 4; ++i) {
        og->addWidget(buddyLabel(QString("Address%1").arg(i + 1), address[i]), row, 0);
        og->addWidget(address[i], row++, 1);
    }
    og->addWidget(buddyLabel("Postal Code", zip), row, 0);
    og->addWidget(zip, row++, 1, Qt::AlignLeft);
    og->addWidget(buddyLabel("Country", country), row, 0);
    og->addWidget(country, row++, 1);
    og->addWidget(buddyLabel("Phone Number", phone), row, 0);
    og->addWidget(phone, row++, 1);
    og->addWidget(buddyLabel("Email Address", email), row, 0);
    og->addWidget(email, row++, 1);
    // An empty stretch row after email keeps the boxes at the top. placeOwedBox moves it down.
    og->setRowStretch(row, 1);
    // Kept so placeOwedBox can add a row later.
    ownerGrid_ = og;
    return ownerBox;
}

QGroupBox* EntryPanel::buildEntryInfoBox()
{
    classes = entryBox(E::classes, 200);
    arm = entryBox(E::arm, 70);
    exhibitNote1 = new QLabel("Exhibit #'s assigned");
    // Its text is set by setNumberingNote.
    exhibitNote2 = new QLabel;

    auto* infoBox = new QGroupBox("  Entry Information  ");
    auto* ig = new QGridLayout(infoBox);
    ig->addWidget(buddyLabel("Classes Entered", classes), 0, 0);
    ig->addWidget(classes, 0, 1);
    auto* classNotes = new QLabel("Specify the Class Numbers separated by Commas\nOR\n"
                                     "NFC for 'Not For Competition'");
    // The class note spans two rows, beside both the classes box and the exhibit number box.
    ig->addWidget(classNotes, 0, 2, 2, 1);
    ig->addWidget(buddyLabel("Exhibit #", arm), 1, 0);
    auto* armRow = new QHBoxLayout;
    armRow->addWidget(arm);
    auto* notes = new QVBoxLayout;
    notes->setSpacing(0);
    notes->addWidget(exhibitNote1);
    notes->addWidget(exhibitNote2);
    armRow->addLayout(notes);
    armRow->addStretch();
    ig->addLayout(armRow, 1, 1);
    ig->setColumnStretch(2, 1);
    return infoBox;
}

QGroupBox* EntryPanel::buildNotesBox()
{
    note = entryBox(E::note);
    printIt = new QCheckBox("Print this Note on\ntheir Exhibitor Slip");
    prepaidCat = new QCheckBox("Pre-Paid Catalog");
    noPrintAdd = new QCheckBox("Do Not Print Address in Catalog");

    auto* notesBox = new QGroupBox;
    auto* ng = new QGridLayout(notesBox);
    ng->addWidget(buddyLabel("Special Notes", note), 0, 0);
    ng->addWidget(note, 0, 1, 1, 3);
    ng->addWidget(printIt, 1, 1);
    ng->addWidget(prepaidCat, 1, 2);
    ng->addWidget(noPrintAdd, 1, 3);
    return notesBox;
}

QHBoxLayout* EntryPanel::buildBottomRow()
{
    // An empty holder with a minimum width of 110, so placeDeletedLabel can add a label there
    // later.
    deletedSlot_ = new QWidget;
    auto* slot = new QHBoxLayout(deletedSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    deletedSlot_->setMinimumWidth(110);
    juniorButton = new QPushButton("Add Junior");

    auto* help = new QLabel(
        "For the Drop-Down Boxes - Enter beginning letters to Find a selection, then select with "
           "ENTER Key. Or use the Arrow in box for listing and then the mouse to select. Or type-in the "
           "FULL name for a NEW dog.  Press the ENTER Key again to exit the box.");
    help->setWordWrap(true);
    QFont small = help->font();
    // The help text is drawn at 90% of the usual point size.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    help->setFont(small);
    help->setStyleSheet("color: #505a6a;");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(deletedSlot_);
    bottom->addWidget(juniorButton);
    bottom->addWidget(help, 1);
    return bottom;
}

void EntryPanel::setEntryTabOrder()
{
    // Tab order as the secretary types an entry form: the dog, the owner, then the
    // classes and exhibit number, then the notes.
    QWidget* order[] = {dogEdit, dogPick, titles, atcNum, breedPick, breedReadOnly, sex, bdate, breeder,
                        sire, dam, handler, height, salutation, first, last, owner2, address[0], address[1],
                        address[2], address[3], zip, country, phone, email, classes, arm, note, printIt,
                        prepaidCat, noPrintAdd, juniorButton};
    // Each widget tabs to the next one. Both faces of each stack are in the chain.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void EntryPanel::bindFields(const Preferences& prefs)
{
    // Most text boxes share caps. dogPick gets its own dog-name filter, and zip and classes use
    // the plain capitals filter, which takes no preference.
    auto caps = withFilter(KeyAids::autoCaps(prefs.autoCaps));
    FieldLink::bind(entries_, dogEdit, E::dog, caps);
    FieldLink::bind(entries_, dogPick, E::dog, withFilter(KeyAids::dogNameCaps(prefs.autoCaps)));
    FieldLink::bind(entries_, titles, E::titles, caps);
    FieldLink::bind(entries_, atcNum, E::atc_num);
    FieldLink::Options date;
    date.dateMask = true;
    FieldLink::bind(entries_, bdate, E::bdate, date);
    FieldLink::bind(entries_, breedPick, E::breed);
    FieldLink::bind(entries_, breedReadOnly, E::breed);
    FieldLink::bind(entries_, sex, E::sex);
    FieldLink::bind(entries_, breeder, E::breeder, caps);
    FieldLink::bind(entries_, sire, E::sire, caps);
    FieldLink::bind(entries_, dam, E::dam, caps);
    FieldLink::bind(entries_, handler, E::agent, caps);
    FieldLink::bind(entries_, height, E::height);
    FieldLink::bind(entries_, salutation, E::salutation);
    FieldLink::bind(entries_, first, E::first, caps);
    FieldLink::bind(entries_, last, E::last, caps);
    FieldLink::bind(entries_, owner2, E::owner2, caps);
    for (int i = 0; i < 4; ++i)
        FieldLink::bind(entries_, address[i], kAddress[i], caps);
    FieldLink::bind(entries_, zip, E::zip, withFilter(FieldLink::capitals));
    FieldLink::Options countryOptions = caps;
    // On leaving the country box, text that Normalise_Country changes is shown and stored at once.
    // Unchanged text is left alone.
    countryOptions.onExit = [](FieldLink& link) {
        auto* e = qobject_cast<QLineEdit*>(link.widget());
        if (!e) return;
        const std::string shown = e->text().toStdString();
        const std::string normal = Normalise_Country(shown);
        if (normal != shown) {
            e->setText(QString::fromStdString(normal));
            link.storeValue();
        }
    };
    FieldLink::bind(entries_, country, E::country, countryOptions);
    FieldLink::bind(entries_, phone, E::phone);
    FieldLink::bind(entries_, email, E::email);
    FieldLink::bind(entries_, note, E::note);
    FieldLink::bind(entries_, printIt, E::printit);
    FieldLink::bind(entries_, prepaidCat, E::prepaidcat);
    FieldLink::bind(entries_, noPrintAdd, E::noprintadd);
    FieldLink::bind(entries_, classes, E::classes, withFilter(FieldLink::capitals));
    FieldLink::Options armOptions;
    // On leaving the exhibit number, onExhibitNumberLeft is called only if a handler has been set.
    armOptions.onExit = [this](FieldLink&) {
        if (onExhibitNumberLeft) onExhibitNumberLeft();
    };
    FieldLink::bind(entries_, arm, E::arm, armOptions);
}

void EntryPanel::wireDogPickList()
{
    // A pick from the list records its index, and typing resets it to -1. Both mark a pick as
    // pending.
    connect(dogPick, &QComboBox::activated, this, guarded([this](int index) {
        pickedIndex_ = index;
        dogPickPending_ = true;
    }));
    connect(dogPick->lineEdit(), &QLineEdit::textEdited, this, guarded([this] {
        pickedIndex_ = -1;
        dogPickPending_ = true;
    }));
    // Watches focus moves across the application. When focus leaves the shown pick list for
    // another widget in this window, onDogNameLeft is called.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!dogPickListShown() || !old || !(old == dogPick || dogPick->isAncestorOf(old))) return;
        // Opening the pick list's own list, or a dialog, is not leaving the box.
        if (!now || now == dogPick || dogPick->isAncestorOf(now) || now->window() != window()) return;
        if (onDogNameLeft) onDogNameLeft();
    });
}

void EntryPanel::placeDeletedLabel(QLabel* label)
{
    deletedLabel = label;
    // Moved into the holder from the bottom row and kept in deletedLabel.
    label->setParent(deletedSlot_);
    deletedSlot_->layout()->addWidget(label);
    label->show();
}

void EntryPanel::placeOwedBox(QWidget* box)
{
    // After the last box, above the stretch that keeps the boxes together.
    const int row = ownerGrid_->rowCount() - 1;
    // The box takes over the old stretch row, and the stretch moves to the new row below it.
    ownerGrid_->setRowStretch(row, 0);
    ownerGrid_->addWidget(box, row, 0, 1, 2);
    ownerGrid_->setRowStretch(row + 1, 1);
}

void EntryPanel::showDogPickList(bool on)
{
    // Either way the pick state is reset, so an earlier pick does not count for the next entry.
    pickedIndex_ = -1;
    dogPickPending_ = false;
    if (on) {
        dogStack->setCurrentWidget(dogPick);
        // The pick list starts from the text the line box showed.
        dogPick->setEditText(dogEdit->text());
        return;
    }
    // Hiding the pick list takes the focus from it, and a combo box takes its text as
    // chosen when it loses the focus: the entry just saved would be edited again.
    const QSignalBlocker still(dogPick);
    dogStack->setCurrentWidget(dogEdit);
}

bool EntryPanel::dogPickListShown() const { return dogStack->currentWidget() == dogPick; }

void EntryPanel::setDogList(const std::vector<DogListItem>& list)
{
    dogList_ = list;
    QStringList names;
    names.reserve(int(list.size()));
    for (const DogListItem& d : list) names << QString::fromStdString(d.name);
    // Replacing the model clears the box. The typed text is saved, nothing is selected, and the
    // text is put back.
    const QString text = dogPick->currentText();
    dogModel_->setStringList(names);
    dogPick->setCurrentIndex(-1);
    dogPick->setEditText(text);
    pickedIndex_ = -1;
}

const DogListItem* EntryPanel::pickedDog() const
{
    // Null when nothing was picked or the index is past the stored list.
    if (pickedIndex_ < 0 || size_t(pickedIndex_) >= dogList_.size()) return nullptr;
    // A pick that was typed over afterwards no longer counts.
    if (dogPick->currentText() != dogModel_->stringList().value(pickedIndex_)) return nullptr;
    return &dogList_[size_t(pickedIndex_)];
}

bool EntryPanel::dogPickOwnsEnter(QWidget* focus) const
{
    // Only when the focus is in the pick list while it is shown.
    if (!dogPickListShown() || !focus || !(focus == dogPick || dogPick->isAncestorOf(focus))) return false;
    if (pickedIndex_ >= 0) return false;     // chosen: the next Enter leaves the box
    const QString text = dogPick->currentText();
    // Enter belongs to the box when the unpicked text, compared whole and ignoring case, matches
    // an item. Typing "rex" with "Rex" listed gives true, so Enter picks it instead of leaving.
    return !text.isEmpty() && dogPick->findText(text, Qt::MatchFixedString) >= 0;
}

void EntryPanel::setBreeds(const QStringList& names, bool oneBreed)
{
    // The shown text is saved before clear and put back, so a breed not in the new list stays
    // shown.
    const QString shown = breedPick->currentText();
    breedPick->clear();
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    breedPick->addItems(sorted);
    breedPick->setEditText(shown);
    // One breed shows the read-only box, any other case the pick list.
    breedStack->setCurrentWidget(oneBreed ? static_cast<QWidget*>(breedReadOnly) : breedPick);
}

void EntryPanel::setSexWords(const QString& firstWord, const QString& secondWord)
{
    const QString shown = sex->currentText();
    QStringList words{firstWord, secondWord};
    words.sort(Qt::CaseInsensitive);
    sex->clear();
    sex->addItems(words);
    // findText gives -1 when the earlier text is not among the new words, which leaves nothing
    // selected.
    sex->setCurrentIndex(sex->findText(shown));
}

void EntryPanel::setSalutations(QStringList names)
{
    const QString shown = salutation->currentText();
    // names is taken by value, so it can be sorted in place.
    names.sort(Qt::CaseInsensitive);
    salutation->clear();
    salutation->addItems(names);
    salutation->setEditText(shown);
}

void EntryPanel::setHandlerShown(bool shown)
{
    // The caption stays visible but greyed out; only the box itself hides.
    handlerCaption->setEnabled(shown);
    handler->setVisible(shown);
}

void EntryPanel::setNumberingNote(const QString& text) { exhibitNote2->setText(text); }

void EntryPanel::setExhibitNotesShown(bool shown)
{
    exhibitNote1->setVisible(shown);
    exhibitNote2->setVisible(shown);
}

QString EntryPanel::sexText() const { return sex->currentText(); }

void EntryPanel::placeJuniorPanel()
{
    // The panel is at least 420 wide and centred across. Its top is a third of the free height,
    // but no less than 20. In a 900×600 panel with a 420×300 hint, x is 240 and y is 100.
    const QSize s = junior->sizeHint().expandedTo(QSize(420, 0));
    junior->setGeometry((width() - s.width()) / 2, qMax(20, (QWidget::height() - s.height()) / 3), s.width(), s.height());
}

void EntryPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Re-centres the junior panel only while it is visible.
    if (junior->isVisible()) placeJuniorPanel();
}

} // namespace bw
