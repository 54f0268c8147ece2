#include "print/qt/PrintProgress.h"

#include <QApplication>

namespace bw::print {

namespace {

// A run this long shows the window.
constexpr int kShowAfterMs = 1500;
// Items between two updates of the window.
constexpr size_t kItemsPerUpdate = 20;

} // namespace

PrintProgressWindow::PrintProgressWindow(QWidget* parent, const QString& label)
    : dialog_(label, "Cancel", 0, 100, parent)
{
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(kShowAfterMs);
}

bool PrintProgressWindow::step(size_t done, size_t total)
{
    if (done % kItemsPerUpdate == 0 || done == total) {
        dialog_.setMaximum(int(std::max(total, done)));
        dialog_.setValue(int(done));
        QApplication::processEvents();
    }
    return !dialog_.wasCanceled();
}

} // namespace bw::print
