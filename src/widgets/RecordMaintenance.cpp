/*
 * Runs the record-maintenance pattern of one window over a DataSource. It makes the navigation,
 * Add, Edit, Delete, Save, Cancel, Find, hide-deletes, pack and index-order actions and the status
 * labels, and keeps their enabled states and texts in step with the table and its editing state.
 * Every action runs through guarded(prompter_, …), so a failure is reported through the prompter,
 * and Config callbacks can replace the default table operations. follow() hooks the source's
 * afterMove and stateChanged signals and unfollow() cuts them. CloseQuestion sends a window's
 * close through mayClose, which asks whether to save, discard or stay.
 */
#include "widgets/RecordMaintenance.h"

#include "data/CommandGuard.h"
#include "data/CursorKeeper.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QToolBar>

#include "data/Prompter.h"
#include "data/Text.h"
#include "data/ui/DataSource.h"
#include "data/ui/FieldLink.h"
#include "widgets/RightAligned.h"

namespace bw {

namespace {

// Restores the normal cursor when a long command ends, however it ends.
struct BusyCursor {
    // Override cursors stack, so each constructor is paired with exactly one restore in the
    // destructor, even when the command throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Puts every close of a window through the record pattern's question.
class CloseQuestion : public QObject {
public:
    // The filter is a child of the window, so it is deleted with the window. rm_ reads null once
    // the RecordMaintenance is gone, and from then on the filter lets every event through.
    CloseQuestion(RecordMaintenance& rm, QWidget* window) : QObject(window), rm_(&rm), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || !rm_) return false;
        if (event->type() == QEvent::Close) {
            // A failure on the way (the table refusing the cancel) keeps the window open.
            bool may = false;
            runCommand([&] { may = rm_->mayClose(); });
            // Returning false lets the close go ahead. Ignoring the event and consuming it keeps
            // the window open.
            if (may) return false;
            event->ignore();
            return true;
        }
        // A dialog closes on Escape without a close event: while a record is being
        // edited, Escape closes it the way the close box does.
        if (event->type() == QEvent::KeyPress && rm_->saveAction()->isEnabled() &&
            qobject_cast<QDialog*>(window_) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The close sends a Close event back through this same filter, so Escape meets the
            // same question. Consuming the key keeps QDialog from rejecting the dialog without
            // asking.
            window_->close();
            return true;
        }
        return false;
    }

private:
    QPointer<RecordMaintenance> rm_;
    QWidget* window_;
};

} // namespace

// In the message dialog ";" starts a new line, so ";;" leaves a blank line between the two parts.
const char* RecordMaintenance::packQuestion()
{
    return "Packing the database will permanently remove;    all the records marked as "
           "\"Deleted\".;;    Are you sure that is what you want?";
}

RecordMaintenance::RecordMaintenance(DataSource* source, Prompter& prompter, Config config,
                                     QWidget* window)
    : QObject(window), source_(source), prompter_(prompter), config_(std::move(config)),
      window_(window)
{
    // With no shared store given, the last text searched for is kept per instance in ownFindText_.
    if (!config_.lastFindText)
        config_.lastFindText = &ownFindText_;

    // These are made with no slot, so makeAction connects nothing; the move closures below connect
    // them instead.
    first_ = makeAction("First", "First record", nullptr);
    prior_ = makeAction("Prior", "Prior record", nullptr);
    next_ = makeAction("Next", "Next record", nullptr);
    last_ = makeAction("Last", "Last record", nullptr);
    // A move posts the record being edited: its date boxes first hand it their dates, and
    // one holding no real date keeps the record where it is.
    auto move = [this](void (xbase::Table::*to)()) {
        return guarded(prompter_, [this, to] {
            xbase::Table* t = source_->table();
            // With no table, or when a date box refuses its date, the move does not happen.
            if (!t || (source_->editing() && !FieldLink::commitDates(source_, prompter_))) return;
            (t->*to)();
        });
    };
    connect(first_, &QAction::triggered, this, move(&xbase::Table::first));
    connect(prior_, &QAction::triggered, this, move(&xbase::Table::prior));
    connect(next_, &QAction::triggered, this, move(&xbase::Table::next));
    connect(last_, &QAction::triggered, this, move(&xbase::Table::last));
    // These icons come from the theme alone and have no drawn fallback.
    first_->setIcon(QIcon::fromTheme("go-first"));
    prior_->setIcon(QIcon::fromTheme("go-previous"));
    next_->setIcon(QIcon::fromTheme("go-next"));
    last_->setIcon(QIcon::fromTheme("go-last"));

    add_ = makeAction("&Add", "Add a new Entry", &RecordMaintenance::doAdd);
    edit_ = makeAction("&Edit", "Edit the current Entry", &RecordMaintenance::doEdit);
    // applyDeletedDisplay swaps this caption for undeleteCaption while the record shown is marked
    // deleted.
    delete_ = makeAction(config_.deleteCaption, "Toggle Delete/UnDelete",
                         &RecordMaintenance::doDeleteToggle);
    save_ = makeAction("&Save", "Save the current data", &RecordMaintenance::doSave);
    cancel_ = makeAction("&Cancel", "Cancel the current edits", &RecordMaintenance::doCancel);
    find_ = makeAction("&Find", "Find by the current index", &RecordMaintenance::doFind);
    hideDeletes_ = makeAction(config_.hideDeletesCaption, QString(), &RecordMaintenance::doHideDeletes);
    pack_ = makeAction("Permanently Remove Deletes", QString(), &RecordMaintenance::doPack);

    // Exclusive, so checking one order unchecks the others. The same action objects appear in
    // every index menu filled from them.
    orderGroup_ = new QActionGroup(this);
    orderGroup_->setExclusive(true);
    for (size_t i = 0; i < config_.orders.size(); ++i) {
        auto* a = new QAction(config_.orders[i].menuText, this);
        a->setCheckable(true);
        orderGroup_->addAction(a);
        // Each action captures its own position in config_.orders.
        connect(a, &QAction::triggered, this, guarded(prompter_, [this, i] { setOrder(int(i)); }));
        orderActions_.push_back(a);
    }

    // All three labels are children of the window, not of this object.
    recordLabel_ = new QLabel(config_.recordPrefix.trimmed(), window);
    orderLabel_ = new QLabel("Current Index =", window);
    deletedLabel_ = new QLabel(window);
    QFont f = deletedLabel_->font();
    f.setBold(true);
    deletedLabel_->setFont(f);
    QPalette p = deletedLabel_->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    deletedLabel_->setPalette(p);

    currentOrder_ = config_.initialOrder;
    // An initialOrder out of range checks no order, but currentOrder_ keeps that value.
    if (currentOrder_ >= 0 && size_t(currentOrder_) < orderActions_.size())
        orderActions_[size_t(currentOrder_)]->setChecked(true);
    updateInterface();
}

RecordMaintenance::~RecordMaintenance()
{
    unfollow();
}

// The hint becomes the tooltip and status tip only when it is given. A null slot leaves the action
// unconnected.
QAction* RecordMaintenance::makeAction(const QString& text, const QString& hint,
                                       void (RecordMaintenance::*slot)())
{
    auto* a = new QAction(text, this);
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    if (slot)
        connect(a, &QAction::triggered, this, guarded(prompter_, [this, slot] { (this->*slot)(); }));
    return a;
}

void RecordMaintenance::fillIndexMenu(QMenu* menu) const
{
    for (QAction* a : orderActions_)
        menu->addAction(a);
}

void RecordMaintenance::addNavigator(QToolBar* bar) const
{
    bar->addAction(first_);
    bar->addAction(prior_);
    bar->addAction(next_);
    bar->addAction(last_);
}

void RecordMaintenance::follow()
{
    // The guard keeps a second follow() from connecting each signal twice.
    if (following_)
        return;
    following_ = true;
    moveConn_ = connect(source_, &DataSource::afterMove, this, [this] {
        showPosition();
        if (config_.afterMove)
            config_.afterMove();
    });
    stateConn_ = connect(source_, &DataSource::stateChanged, this, &RecordMaintenance::updateInterface);
    // The order is matched to the table's tag before the labels are drawn, so they show the index
    // the table is really using.
    followTableOrder();
    source_->refresh();
    showPosition();
    updateInterface();
}

void RecordMaintenance::unfollow()
{
    if (!following_)
        return;
    following_ = false;
    disconnect(moveConn_);
    disconnect(stateConn_);
}

void RecordMaintenance::followTableOrder()
{
    // The table's current tag is compared without regard to case. When the order already chosen
    // matches, nothing changes; otherwise the first match is taken, and with no match at all
    // currentOrder_ stays as it was.
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return;
    const QString tag = QString::fromStdString(t->currentTag());
    auto same = [&tag](const Order& o) { return o.tag.compare(tag, Qt::CaseInsensitive) == 0; };
    if (currentOrder_ >= 0 && size_t(currentOrder_) < config_.orders.size() &&
        same(config_.orders[size_t(currentOrder_)]))
        return;
    for (size_t i = 0; i < config_.orders.size(); ++i)
        if (same(config_.orders[i])) {
            currentOrder_ = int(i);
            orderActions_[i]->setChecked(true);
            orderLabel_->setText(config_.orders[i].statusText);
            return;
        }
}

void RecordMaintenance::setOrder(int index)
{
    // An index outside the configured orders is ignored.
    if (index < 0 || size_t(index) >= config_.orders.size())
        return;
    currentOrder_ = index;
    orderActions_[size_t(index)]->setChecked(true);
    orderLabel_->setText(config_.orders[size_t(index)].statusText);
    xbase::Table* t = source_->table();
    if (t && t->isOpen()) {
        // The record shown stays the same record in the new order.
        t->setOrder(config_.orders[size_t(index)].tag.toStdString());
    }
    showPosition();
}

void RecordMaintenance::updateInterface()
{
    xbase::Table* t = source_->table();
    bool open = t && t->isOpen();
    bool editing = source_->editing();
    // The navigation buttons stay enabled while a record is being edited, because a move first
    // posts the record through the move closures.
    for (QAction* a : {first_, prior_, next_, last_})
        a->setEnabled(open);
    // Add, Edit, Delete, Find and Pack work only while not editing; Save and Cancel only while
    // editing.
    add_->setEnabled(open && !editing);
    edit_->setEnabled(open && !editing);
    delete_->setEnabled(open && !editing);
    find_->setEnabled(open && !editing);
    save_->setEnabled(open && editing);
    cancel_->setEnabled(open && editing);
    hideDeletes_->setEnabled(open);
    pack_->setEnabled(open && !editing);
    for (QAction* a : orderActions_)
        a->setEnabled(open);
}

QString RecordMaintenance::positionText() const
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return config_.recordPrefix.trimmed();
    // Builds the prefix, then the record number and the record count, each through rightAligned
    // with width 5.
    return config_.recordPrefix + rightAligned(long(t->recNo()), 5) + " / " +
           rightAligned(long(t->recordCount()), 5);
}

void RecordMaintenance::showPosition()
{
    recordLabel_->setText(positionText());
    if (currentOrder_ >= 0 && size_t(currentOrder_) < config_.orders.size())
        orderLabel_->setText(config_.orders[size_t(currentOrder_)].statusText);
    applyDeletedDisplay();
}

void RecordMaintenance::applyDeletedDisplay()
{
    xbase::Table* t = source_->table();
    // A record counts as marked only when the table is open, a record is current (recNo not 0), it
    // is not a new record being inserted, and it carries the deleted flag.
    bool marked = t && t->isOpen() && t->recNo() != 0 &&
                  t->state() != xbase::TableState::Insert && t->deleted();
    deletedLabel_->setText(marked ? config_.deletedText : QString());
    delete_->setText(marked ? config_.undeleteCaption : config_.deleteCaption);
    // With no panel_, only the labels and the Delete caption change.
    if (!panel_)
        return;
    // Marked records can still be edited; the grey boxes only say what they are.
    QList<QWidget*> boxes;
    for (auto* e : panel_->findChildren<QLineEdit*>())
        boxes << e;
    for (auto* c : panel_->findChildren<QComboBox*>())
        boxes << c;
    // Unmarked boxes go back to the default palette, except a box that is its own window and
    // hidden, which keeps its palette.
    for (QWidget* w : boxes) {
        if (marked) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, config_.deletedColor);
            w->setPalette(p);
        } else if (w->isVisible() || !w->isWindow()) {
            w->setPalette(QPalette());
        }
    }
}

void RecordMaintenance::doAdd()
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return;
    // onAdd takes the place of the table's append.
    if (config_.onAdd)
        config_.onAdd();
    else
        t->append();
    // The controls show the new, blank record, not the one shown before.
    source_->refresh();
    updateInterface();
}

void RecordMaintenance::doEdit()
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return;
    // Without onEdit, editing starts only when a record is current.
    if (config_.onEdit)
        config_.onEdit();
    else if (t->recNo() != 0)
        t->edit();
    updateInterface();
}

void RecordMaintenance::doSave()
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return;
    // A date box holding part of a date keeps the record from being saved with a blank date.
    if (source_->editing() && !FieldLink::commitDates(source_, prompter_))
        return;
    // onSave takes the place of the post; the default posts only while a record is being edited.
    if (config_.onSave)
        config_.onSave();
    else if (source_->editing())
        t->post();
    source_->refresh();
    showPosition();
    updateInterface();
}

void RecordMaintenance::doCancel()
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return;
    // onCancel takes the place of the table's cancel.
    if (config_.onCancel)
        config_.onCancel();
    else
        t->cancel();
    source_->refresh();
    showPosition();
    updateInterface();
}

void RecordMaintenance::doDeleteToggle()
{
    xbase::Table* t = source_->table();
    // With no current record there is nothing to toggle.
    if (!t || !t->isOpen() || t->recNo() == 0)
        return;
    if (config_.onDeleteToggle) {
        // When the callback returns false, the labels, the buttons and afterDeleteToggle are all
        // left as they were.
        if (!config_.onDeleteToggle())
            return;
    } else if (t->deleted()) {
        // Undeleting a marked record asks nothing.
        t->recall();
    } else {
        // A question is asked only when deleteQuestion is set, and only Ok deletes.
        if (!config_.deleteQuestion.isEmpty()) {
            BoxButton b = prompter_.Message_Box(BoxKind::Confirmation, "",
                                                config_.deleteQuestion.toStdString(),
                                                {BoxButton::Ok, BoxButton::Cancel});
            if (b != BoxButton::Ok)
                return;
        }
        t->deleteRecord();
    }
    showPosition();
    updateInterface();
    if (config_.afterDeleteToggle)
        config_.afterDeleteToggle();
}

std::function<QString(const QString&)> RecordMaintenance::numberKey(int width)
{
    // Reads the typed text leniently as an integer and right-aligns it to width, so a typed number
    // matches a key stored right-aligned.
    return [width](const QString& typed) {
        return rightAligned(Lenient_Int(typed.toStdString()), width);
    };
}

void RecordMaintenance::doFind()
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen() || config_.orders.empty())
        return;
    const Order& order = config_.orders[size_t(currentOrder_)];
    QString label = order.findLabel;
    // The last search is padded on the right with spaces to findPresetWidth; leftJustified does
    // not cut a longer text.
    QString preset = config_.lastFindText->leftJustified(config_.findPresetWidth, ' ');
    auto answer = prompter_.Ask_Text(config_.findCaption.toStdString(),
                                     ("Enter " + label + " to find: ").toStdString(),
                                     preset.toStdString(), config_.findIcon.toStdString());
    if (!answer)
        return;
    QString text = QString::fromStdString(*answer);
    // Trailing spaces from the padded preset are removed and the text is upper-cased, so "smith
    // " becomes "SMITH". That is what gets remembered.
    while (text.endsWith(' '))
        text.chop(1);
    text = text.toUpper();
    *config_.lastFindText = text;

    auto notFound = [&](const QString& shown) {
        // With notFoundNamesOrder the message names the order's label, as in "Could not find Name
        // SMITH"; otherwise the label is left out.
        const QString what = config_.notFoundNamesOrder ? label + " " : QString(" ");
        prompter_.Show_Message("", config_.notFoundIcon.toStdString(),
                               ("Could not find " + what + shown).toStdString());
    };

    if (order.tag.isEmpty()) {
        // Natural order: the answer is a record number.
        long n = numberKey(1)(text).trimmed().toLong();
        // Only numbers from 1 to the record count are real records; 0, negatives and numbers past
        // the end report "not found".
        if (n >= 1 && uint32_t(n) <= t->recordCount())
            t->go(uint32_t(n));
        else
            notFound(text);
        source_->refresh();
        return;
    }

    // An order's findKey turns the typed text into its key form, and that key, not the typed text,
    // becomes the next preset.
    QString key = order.findKey ? order.findKey(text) : text;
    *config_.lastFindText = key;
    bool found = false;
    {
        TableWalk walk(*source_);
        // A key that is not there leaves the record shown as it was.
        CursorKeeper keep(*t);
        found = t->seek(key.toStdString());
        // Dismissing the keeper leaves the table on the record found.
        if (found)
            keep.dismiss();
    }
    // The message comes after the block has ended, so the table is already back on its record when
    // the message shows.
    if (!found)
        notFound(key);
    source_->refresh();
    showPosition();
}

void RecordMaintenance::doHideDeletes()
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return;
    t->setHideDeleted(!t->hideDeleted());
    // While deleted records are hidden, the action offers to show them, and the other way round.
    hideDeletes_->setText(t->hideDeleted() ? config_.showDeletesCaption : config_.hideDeletesCaption);
    source_->refresh();
    showPosition();
}

void RecordMaintenance::doPack()
{
    xbase::Table* t = source_->table();
    if (!t || !t->isOpen())
        return;
    const std::string question =
        config_.packQuestion.isEmpty() ? std::string(packQuestion()) : config_.packQuestion.toStdString();
    // Only the answer 'P' packs; any other answer leaves the table untouched, though the view is
    // still refreshed below.
    char answer = prompter_.Show_Message("", "?", question, "Cancel Pack");
    if (answer == 'P') {
        if (config_.beforePack) config_.beforePack();
        {
            // The wait cursor covers only the pack itself, not the callbacks before and after it.
            BusyCursor busy;
            t->pack();
        }
        if (config_.afterPack)
            config_.afterPack();
    }
    source_->refresh();
    showPosition();
    updateInterface();
}

bool RecordMaintenance::mayClose()
{
    xbase::Table* t = source_->table();
    // With no open table, or nothing being edited, there is nothing to lose.
    if (!t || !t->isOpen() || !source_->editing()) return true;
    // A box still being typed into hands its text to the record when it loses the focus.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Only a focus inside this window is cleared, so a box in another window is not touched.
    if (focus && window_ && window_->isAncestorOf(focus)) focus->clearFocus();
    // Checked again, because handing the text to the record as the focus leaves may already have
    // ended the edit.
    if (!source_->editing()) return true;
    // A date box left holding no real date has not reached the record, but is a change.
    if (t->state() == xbase::TableState::Edit && !t->modified() && !FieldLink::incompleteDate(source_)) {
        doCancel();
        return true;
    }
    const char answer = prompter_.Show_Message(
        "Unsaved Changes", "?", "The changes to this record have not been saved.;;Save them before closing?",
        "&Save &Discard S&tay");
    bool mayGo = false;
    // 'S' saves and 'D' discards. Stay, or closing the question, gives any other letter and keeps
    // the window open.
    if (answer == 'S') {
        // A save refused by the window's rules (or failing) keeps the window open.
        mayGo = runCommand(prompter_, [this] { doSave(); }) && !source_->editing();
    } else if (answer == 'D') {
        mayGo = runCommand(prompter_, [this] { doCancel(); });
    }
    // When the window stays open, the focus goes back to the box that had it.
    if (!mayGo && focus) focus->setFocus();
    return mayGo;
}

void RecordMaintenance::askBeforeClosing(QWidget* window)
{
    // The filter is parented on the window, which deletes it when the window is destroyed.
    window->installEventFilter(new CloseQuestion(*this, window));
}

} // namespace bw
