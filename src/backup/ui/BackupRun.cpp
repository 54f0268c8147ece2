/*
 * Runs the backup, check and restore work on a worker thread while the calling thread spins short
 * event loops that keep a progress window drawn, and rethrows any error of the work once the
 * thread has ended. keepBackupsWithWindows installs a module hook that wraps backupBeforeWrite in
 * that run and decides, by command, whether a failure ends the write or is only shown.
 */
#include "backup/ui/BackupRun.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "data/DataRoot.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"

namespace bw {

void runWithProgress(QWidget* parent, const QString& title, const QString& label,
                     const std::function<void(const BackupProgress&)>& work)
{
    // The worker writes these and the window thread reads them every pass; atomics let both touch
    // them without a lock.
    std::atomic<uint64_t> done{0}, total{0};
    std::atomic<bool> finished{false};
    // Written only by the worker and read only after join, so it needs no atomic.
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work([&](uint64_t d, uint64_t t) {
                total = t;
                done = d;
            });
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
    });

    QProgressDialog progress(label, QString(), 0, 1000, parent);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(400);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    // Each pass runs the event loop for up to 40 ms with user input held back, so windows repaint
    // but no click can start another command while the tables are read.
    while (!finished) {
        QEventLoop wait;
        QTimer::singleShot(40, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        const uint64_t t = total;
        // Scaled to 0..1000: 3 MB done of 12 MB gives 250. done is capped at total, and nothing is
        // set before the first report, so there is no division by zero.
        if (t > 0) progress.setValue(int(std::min<uint64_t>(done, t) * 1000 / t));
    }
    worker.join();
    progress.close();
    if (error) std::rethrow_exception(error);
}

void keepBackupsWithWindows(QWidget* parent, Tdmod& m, Prompter& prompter, std::function<void()> made)
{
    m.setBackupHook([parent, &m, &prompter, made = std::move(made)](const std::string& command) {
        const QString label = command.empty() ? QString("Making the day's backup of the data folder ...")
                                              : QString("Making a backup of the data folder before %1 ...")
                                                    .arg(QString::fromStdString(command));
        try {
            bool any = false;
            runWithProgress(parent, "Backup", label, [&](const BackupProgress& progress) {
                any = backupBeforeWrite(m.ProgramFolder, command, progress).has_value();
            });
            if (any && made) made();
        } catch (const std::exception& e) {
            // An empty command is the day's first change: its failure is only shown, the hook
            // returns, and the change goes on.
            if (!command.empty()) throw DataError(backupRefusal(e.what(), command));
            prompter.Message_Box(BoxKind::Warning, "", e.what());
        }
    });
}

} // namespace bw
