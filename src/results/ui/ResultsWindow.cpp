/*
 * Builds the steward's results dialog: a list of classes in judging order on the left, and on the
 * right one box per placing, an absentees box and award boxes that are rebuilt for each class.
 * Each box is saved to the ResultsSession when Enter is pressed or the box loses focus. commit
 * checks the value through the session and, on a refusal, puts back the kept text taken from
 * storedText. Enter walks the places, then the absentees, then the award boxes; after the last box
 * it checks for a gap before showing the next class. filling_ marks changes made by the code
 * itself, so setText, setCurrentRow and focus moves do not save or switch classes, and
 * mayLeaveClass guards every way out of a class.
 */
#include "results/ui/ResultsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "results/ResultsCsv.h"
#include "results/ResultsSession.h"
#include "results/ui/BreedAwardsWindow.h"
#include "data/CommandGuard.h"

namespace bw {

namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// session_ is built in the initializer list because the body fills the list and shows the first
// class from it.
ResultsWindow::ResultsWindow(Tdmod& m, Prompter& prompter, std::vector<long> order, QWidget* parent)
    : QDialog(parent), m_(m), prompter_(prompter),
      session_(std::make_unique<results::ResultsSession>(m, std::move(order)))
{
    setWindowTitle("Enter Results");
    list_ = new QListWidget(this);
    list_->setMinimumWidth(280);
    // Row i of the list is class i of session_->classes(), so a list row and current_ are the same
    // index everywhere below; refreshListItem needs the item to be added first.
    for (size_t i = 0; i < session_->classes().size(); ++i) {
        list_->addItem(q(session_->heading(session_->classes()[i])));
        refreshListItem(int(i));
    }

    heading_ = new QLabel(this);
    QFont big = heading_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    heading_->setFont(big);
    entered_ = new QLabel(this);
    entered_->setWordWrap(true);
    message_ = new QLabel(this);
    message_->setWordWrap(true);

    auto* form = new QFormLayout;
    // places_[p] is placing p: commit passes p to setPlacing, and storedText and fillBoxes read
    // r.placed[p].
    for (int i = 0; i < results::kPlaces; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(results::placeNames()[size_t(i)]);
        box->setMaxLength(5);
        box->setMaximumWidth(90);
        form->addRow(QString(results::placeNames()[size_t(i)]) + ":", box);
        places_.push_back(box);
    }
    absent_ = new QLineEdit(this);
    absent_->setObjectName("Absent");
    absent_->setToolTip("The exhibit numbers absent from the class, separated by blanks or commas");
    form->addRow("Absent:", absent_);
    awardsForm_ = new QFormLayout;

    auto* importButton = new QPushButton("Import from a Spreadsheet (CSV)...", this);
    auto* awardsButton = new QPushButton("Breed Awards...", this);
    awardsButton->setToolTip("The awards given after the last class of a breed, per section");
    auto* close = new QPushButton("Close", this);
    // With no auto-default button, Enter in a box is left to that box's returnPressed handler
    // instead of also clicking a button of the dialog.
    for (QPushButton* b : {importButton, awardsButton, close}) b->setAutoDefault(false);

    auto* right = new QVBoxLayout;
    right->addWidget(heading_);
    right->addWidget(entered_);
    right->addLayout(form);
    right->addLayout(awardsForm_);
    right->addWidget(message_);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(importButton);
    buttons->addWidget(awardsButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addWidget(list_);
    top->addLayout(right, 1);
    resize(760, 520);

    for (QLineEdit* box : places_) {
        // Enter emits returnPressed and then editingFinished, so commit can run a second time on
        // the same text once enterPressed has moved the focus.
        connect(box, &QLineEdit::returnPressed, this, guarded(prompter_, [this, box] { enterPressed(box); }));
        connect(box, &QLineEdit::editingFinished, this, guarded(prompter_, [this, box] { commit(box); }));
    }
    connect(absent_, &QLineEdit::returnPressed, this, guarded(prompter_, [this] { enterPressed(absent_); }));
    connect(absent_, &QLineEdit::editingFinished, this, guarded(prompter_, [this] { commit(absent_); }));
    connect(list_, &QListWidget::currentRowChanged, this, guarded(prompter_, [this](int row) {
                // filling_ is set while the code moves the row itself; the same row is no change;
                // -1 means no row is selected.
                if (filling_ || row == current_ || row < 0) return;
                if (mayLeaveClass()) {
                    showClass(row);
                    return;
                }
                // The class stays: the list shows it again.
                filling_ = true;
                // Putting the old row back emits currentRowChanged again; filling_ makes this
                // handler ignore it.
                list_->setCurrentRow(current_);
                filling_ = false;
            }));
    connect(importButton, &QPushButton::clicked, this, guarded(prompter_, [this] { importCsvClick(); }));
    connect(awardsButton, &QPushButton::clicked, this, guarded(prompter_, [this] {
                BreedAwardsWindow window(m_, prompter_, this);
                window.exec();
                // The awards window can change awards that this class's award boxes show, so the
                // class is shown again to reload them; this also puts the focus in the first
                // placing box.
                if (current_ >= 0) showClass(current_);  // the class's award boxes as now set
            }));
    connect(close, &QPushButton::clicked, this, guarded(prompter_, [this] { closeClick(); }));

    // With no classes, current_ stays -1, and every handler that indexes classes() checks for that
    // first.
    if (!session_->classes().empty()) showClass(0);
    else say("The show has no classes with entries to give results for.", false);
}

ResultsWindow::~ResultsWindow() = default;

QString ResultsWindow::message() const { return message_->text(); }

void ResultsWindow::say(const QString& text, bool refusal)
{
    // An empty style sheet puts a plain note back to the default look after a red refusal.
    message_->setStyleSheet(refusal ? "color: #b00020; font-weight: bold;" : "");
    message_->setText(text);
    if (refusal) QApplication::beep();
}

// Maps a box to what the session keeps: absentees joined by single spaces, a placing by the box's
// index in places_, an award by the same index in awardAsked_; empty for any other box or when no
// class is shown.
QString ResultsWindow::storedText(QLineEdit* box) const
{
    if (current_ < 0) return QString();
    const long n = session_->classes()[size_t(current_)];
    const results::ClassResult r = session_->classResult(n);
    if (box == absent_) {
        QString absent;
        for (const std::string& arm : r.absent) absent += (absent.isEmpty() ? "" : " ") + q(arm);
        return absent;
    }
    if (const auto place = std::find(places_.begin(), places_.end(), box); place != places_.end())
        return q(r.placed[size_t(place - places_.begin())]);
    if (const auto award = std::find(awardBoxes_.begin(), awardBoxes_.end(), box); award != awardBoxes_.end()) {
        const results::Award& asked = awardAsked_[size_t(award - awardBoxes_.begin())];
        return q(session_->results().award(asked.scope, asked.award));
    }
    return QString();
}

bool ResultsWindow::mayLeaveClass()
{
    if (current_ < 0) return true;
    // The box being typed into is saved first, as leaving it would.
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The focused box is saved only when it lies in this window and differs from what is kept; if
    // that save is refused, the focus goes back to the box with its text selected and the class
    // stays.
    if (focused && focused->window() == this && focused->text() != storedText(focused) && !commit(focused)) {
        focused->setFocus();
        focused->selectAll();
        return false;
    }
    const long n = session_->classes()[size_t(current_)];
    // checkBeforeLeaving gives a message when the placings have a gap; the first empty placing box
    // gets the focus and the red message.
    if (const std::string gap = session_->checkBeforeLeaving(n); !gap.empty()) {
        for (QLineEdit* place : places_)
            if (place->text().trimmed().isEmpty()) {
                refuse(place, gap);
                return false;
            }
    }
    return true;
}

void ResultsWindow::closeClick()
{
    if (mayLeaveClass()) accept();
}

void ResultsWindow::reject()
{
    // Esc and QDialog's close both come here; closing_ is set while closeEvent has already run the
    // check, so it is not run twice.
    if (closing_ || mayLeaveClass()) QDialog::reject();
}

void ResultsWindow::closeEvent(QCloseEvent* e)
{
    bool may = true;
    // may is captured by reference so the result of the check comes back out of the wrapped call.
    runCommand(prompter_, [&] { may = mayLeaveClass(); });
    if (!may) {
        e->ignore();
        return;
    }
    closing_ = true;  // the dialog's own close rejects it: already checked
    // QDialog::closeEvent calls reject, which sees closing_ and closes without a second check.
    QDialog::closeEvent(e);
    closing_ = false;
}

void ResultsWindow::refreshListItem(int i)
{
    const long n = session_->classes()[size_t(i)];
    const results::ClassResult r = session_->classResult(n);
    QListWidgetItem* item = list_->item(i);
    QFont f = item->font();
    // The font is taken from the item and changed, so only the weight changes.
    f.setBold(!r.empty());  // classes with results stand out
    item->setFont(f);
}

void ResultsWindow::showClass(int i)
{
    // An index outside the judging order is ignored and the class shown stays.
    if (i < 0 || i >= int(session_->classes().size())) return;
    current_ = i;
    // filling_ keeps the list's currentRowChanged handler from running mayLeaveClass for this
    // move.
    filling_ = true;
    list_->setCurrentRow(i);
    filling_ = false;
    fillBoxes();
    message_->clear();
    // selectAll lets the first keystroke replace what the box holds.
    places_[0]->setFocus();
    places_[0]->selectAll();
}

// Reads current_, so the caller must set it to a valid index first.
void ResultsWindow::fillBoxes()
{
    const long n = session_->classes()[size_t(current_)];
    const results::ClassResult r = session_->classResult(n);
    heading_->setText(q(session_->heading(n)));
    QString entered;
    std::vector<std::string> arms = session_->entries().arms(n);
    // Sorting by length and then by text puts exhibit numbers of the same width in numeric order:
    // "9", "10", "102" rather than "10", "102", "9".
    std::sort(arms.begin(), arms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const std::string& arm : arms) entered += (entered.isEmpty() ? "" : "  ") + q(arm);
    entered_->setText("Entered: " + entered);
    // While filling_ is true, commit returns at once, so neither setText nor hiding old award
    // boxes (which can move the focus and emit editingFinished) saves anything.
    filling_ = true;
    for (int p = 0; p < results::kPlaces; ++p) places_[size_t(p)]->setText(q(r.placed[size_t(p)]));
    QString absent;
    for (const std::string& arm : r.absent) absent += (absent.isEmpty() ? "" : " ") + q(arm);
    absent_->setText(absent);

    // The boxes of the class before go later: Enter in one of them got here.
    while (awardsForm_->rowCount() > 0) {
        // takeRow takes the row out without deleting it: the layout items are deleted here, and
        // the widgets later through deleteLater, since one of them may be the box whose Enter is
        // still being handled.
        const QFormLayout::TakeRowResult row = awardsForm_->takeRow(0);
        for (QLayoutItem* item : {row.labelItem, row.fieldItem}) {
            if (!item) continue;
            if (QWidget* w = item->widget()) {
                w->disconnect(this);  // before hiding it moves the focus (and saves)
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
    }
    awardBoxes_.clear();
    awardAsked_.clear();
    // awardAsked_ and awardBoxes_ are filled in the same order, so index k of one belongs to index
    // k of the other; commit and storedText depend on this.
    for (const results::AwardsDue& due : session_->awardsAfter(n))
        for (const std::string& award : due.names) awardAsked_.push_back({due.scope, award, ""});
    for (const results::Award& asked : awardAsked_) {
        auto* box = new QLineEdit(this);
        box->setObjectName(q(asked.award));
        box->setMaxLength(5);
        box->setMaximumWidth(90);
        box->setText(q(session_->results().award(asked.scope, asked.award)));
        // A breed award is labelled with the award and the breed; a group award takes its label
        // from footerLabel and adds the group.
        const std::string label = asked.scope.isBreed()
                                      ? asked.award + ", " + asked.scope.breed
                                      : results::footerLabel(session_->entries(), asked.scope.group, asked.award) + ", " +
                                            asked.scope.group;
        awardsForm_->addRow(q(label + ":"), box);
        awardBoxes_.push_back(box);
        box->show();  // at once, so that Enter can move into it
        connect(box, &QLineEdit::returnPressed, this, guarded(prompter_, [this, box] { enterPressed(box); }));
        connect(box, &QLineEdit::editingFinished, this, guarded(prompter_, [this, box] { commit(box); }));
    }
    filling_ = false;
}

void ResultsWindow::refuse(QLineEdit* box, const std::string& why)
{
    box->setFocus();
    box->selectAll();
    say(q(why), true);
}

bool ResultsWindow::commit(QLineEdit* box)
{
    // During filling, or with no class shown, nothing is saved and the value counts as standing.
    if (filling_ || current_ < 0) return true;
    const long n = session_->classes()[size_t(current_)];
    const std::string text = box->text().toStdString();
    std::string why;
    if (box == absent_) {
        why = session_->setAbsent(n, text);
    } else {
        auto place = std::find(places_.begin(), places_.end(), box);
        if (place != places_.end()) {
            why = session_->setPlacing(n, int(place - places_.begin()), text);
        } else {
            auto award = std::find(awardBoxes_.begin(), awardBoxes_.end(), box);
            // A box that is no longer one of this class's boxes is ignored.
            if (award == awardBoxes_.end()) return true;
            const results::Award& asked = awardAsked_[size_t(award - awardBoxes_.begin())];
            why = session_->setAward(asked.scope, asked.award, text);
        }
    }
    if (!why.empty()) {
        // What was refused is said; the box shows again what is kept.
        say(q(why), true);
        filling_ = true;
        // filling_ is set so that putting back the kept text does not save it again.
        box->setText(storedText(box));
        filling_ = false;
        return false;
    }
    // After each saved value, the class's list row is made bold or plain again.
    refreshListItem(current_);
    return true;
}

void ResultsWindow::enterPressed(QLineEdit* box)
{
    if (!commit(box)) {
        box->setFocus();
        box->selectAll();
        return;
    }
    message_->clear();
    // Enter moves through this order: the placings, the absentees, then the award boxes of the
    // class.
    std::vector<QLineEdit*> order = places_;
    order.push_back(absent_);
    order.insert(order.end(), awardBoxes_.begin(), awardBoxes_.end());
    auto it = std::find(order.begin(), order.end(), box);
    // If the box is the last one in the order (the absentees box when the class has no awards),
    // the class is done.
    if (it != order.end() && it + 1 != order.end()) {
        (*(it + 1))->setFocus();
        (*(it + 1))->selectAll();
        return;
    }
    // the class is done: no placing may be left empty above a filled one
    const long n = session_->classes()[size_t(current_)];
    if (const std::string gap = session_->checkBeforeLeaving(n); !gap.empty()) {
        for (QLineEdit* place : places_)
            if (place->text().trimmed().isEmpty()) {
                refuse(place, gap);
                return;
            }
    }
    // At the last class the window stays on it and only a note is shown.
    if (current_ + 1 < int(session_->classes().size())) showClass(current_ + 1);
    else say("That was the last class.", false);
}

void ResultsWindow::importCsvClick()
{
    // Cancelling the file dialog returns an empty path and nothing is done.
    const QString path = QFileDialog::getOpenFileName(this, "Import Results from a Spreadsheet (CSV)", QString(),
                                                      "Spreadsheet files (*.csv);;All files (*)");
    if (path.isEmpty()) return;
    // The whole file is read as raw bytes into one string, which importResults parses against the
    // entries, the current results and the award plan.
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const results::ResultsImport r = results::importResults(text.str(), session_->entries(), session_->results(),
                                                            results::AwardPlan(m_, session_->entries()));
    // Any problem means nothing is taken: the session stays as it was, and every problem is listed
    // in one warning.
    if (!r.problems.empty()) {
        std::string all = "Nothing was taken from the file:";
        for (const std::string& p : r.problems) all += "\n" + p;
        prompter_.Message_Box(BoxKind::Warning, "Import Results", all);
        return;
    }
    // merged replaces all results at once; then every list row and the boxes of the class shown
    // are reloaded from the session.
    session_->replaceAll(r.merged);
    for (int i = 0; i < list_->count(); ++i) refreshListItem(i);
    if (current_ >= 0) fillBoxes();
    prompter_.Message_Box(BoxKind::Information, "Import Results",
                          "Took the results of " + std::to_string(r.classes.size()) + " classes.");
}

} // namespace bw
