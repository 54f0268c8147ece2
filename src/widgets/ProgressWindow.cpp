#include "widgets/ProgressWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QProgressDialog>

#include <algorithm>
#include <vector>

namespace bw {

namespace {

// The windows of the runs going on now, innermost last.
std::vector<ProgressWindow*>& openWindows()
{
    static std::vector<ProgressWindow*> windows;
    return windows;
}

// Steps between two updates of the bar: redrawing it for every item would cost more
// than the items.
size_t stepsPerUpdate(size_t total) { return std::max<size_t>(1, total / 200); }

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent, QString title, QString label, int showAfterMs)
    : parent_(parent), title_(std::move(title)), label_(std::move(label)), showAfterMs_(showAfterMs)
{
    openWindows().push_back(this);
    // Any dialog that comes up while the run goes on (a question, a message) closes the
    // window first, also dialogs that do not go through the program's prompter.
    if (openWindows().size() == 1) qApp->installEventFilter(this);
}

ProgressWindow::~ProgressWindow()
{
    close();
    auto& all = openWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    qApp->removeEventFilter(this);
    // The filter stays with a run still going on around this one.
    if (!all.empty()) qApp->installEventFilter(all.front());
}

void ProgressWindow::open()
{
    // The dialog's own timer shows it once the run has taken showAfterMs: it starts
    // here, with the work, and never before the run's first questions are answered.
    dialog_ = new QProgressDialog(label_, "Cancel", 0, 100, parent_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog_->setWindowTitle(title_);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(showAfterMs_);
    connect(dialog_, &QProgressDialog::canceled, this, [this] { canceled_ = true; });
}

bool ProgressWindow::canceled() const
{
    // The Cancel button, and cancel() called on the dialog (which sends no signal).
    return canceled_ || (dialog_ && dialog_->wasCanceled());
}

bool ProgressWindow::step(size_t done, size_t total)
{
    if (canceled()) return false;
    const bool first = !dialog_;
    if (first) open();
    if (first || done + 1 >= total || done >= lastShown_ + stepsPerUpdate(total) || done < lastShown_) {
        lastShown_ = done;
        dialog_->setMaximum(int(std::min<size_t>(std::max<size_t>(total, 1), size_t(INT32_MAX))));
        dialog_->setValue(int(std::min(done, total)));
        QApplication::processEvents();
    }
    return !canceled();
}

void ProgressWindow::close()
{
    if (!dialog_) return;
    QProgressDialog* d = dialog_;
    canceled_ = canceled();
    dialog_ = nullptr;
    // Hidden, not closed: closing a progress dialog counts as Cancel. The reset stops
    // the dialog's own timer, which would otherwise show it over the very question it
    // was closed for, should that question come before the window's delay is up.
    d->disconnect(this);
    d->reset();
    d->hide();
    d->deleteLater();
}

void ProgressWindow::closeAll()
{
    for (ProgressWindow* w : openWindows()) w->close();
}

bool ProgressWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && !qobject_cast<QProgressDialog*>(dialog)) closeAll();
    }
    return false;
}

} // namespace bw
