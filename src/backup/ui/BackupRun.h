#pragma once

#include <QString>
#include <functional>

#include "backup/Backup.h"

class QWidget;

namespace bw {

class Prompter;
class Tdmod;

// Runs work (a backup, a check of the archives, a restore) on a thread of its own, so the
// windows keep drawing themselves, while a progress window tells how far it has come
// (it appears once the work has run a moment). Input to the windows waits meanwhile:
// nothing may change a table that is being read. An error of work is thrown again here,
// once the thread has ended.
void runWithProgress(QWidget* parent, const QString& title, const QString& label,
                     const std::function<void(const BackupProgress&)>& work);

// Sets the module's backup hook for the windows: the backup before a bulk write, and the
// day's first, made with runWithProgress. One that fails before a bulk write ends that
// command (its error says the command was not run); one that fails before the day's first
// change is told, and the change goes on. made is called after every backup made.
void keepBackupsWithWindows(QWidget* parent, Tdmod& m, Prompter& prompter, std::function<void()> made);

} // namespace bw
