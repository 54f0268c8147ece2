#pragma once

// The one progress window of the program's long runs (processing a show into the mailing
// list, importing entries, printing the catalogue or the slips).
//
//  - It appears only once the work runs: nothing is shown while the run still asks its
//    first questions, and a run shorter than the delay shows nothing at all.
//  - It is never left standing over a question or a message: whenever a dialog comes up
//    while it is shown (the message that ends the work, "All Done!", a question asked on
//    the way), it closes first; when the work goes on after a question, the next step
//    brings it back.
//  - Cancel is remembered for the whole run, also across such closings.
//
//   ProgressWindow progress(this, "Process A Show", "Processing the show ...");
//   for (...) { if (!progress.step(done, total)) break; ... }
//   prompter.Show_Message("", "", "All Done!");   // the window is gone by then

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>

#include <QProgressDialog>

namespace bw {

class ProgressWindow : public QObject {
    Q_OBJECT
public:
    // showAfterMs: how long a run goes before the window appears.
    ProgressWindow(QWidget* parent, QString title, QString label, int showAfterMs = 1500);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // How far the run has come. Every so many items (and at the last) the window is
    // brought up to date and the program's events are handled. False once Cancel has
    // been pressed.
    bool step(size_t done, size_t total);
    bool canceled() const;

    // Closes the window now (the run has ended, or a message follows).
    void close();

    // The window as it stands, null while it is closed (for tests).
    QProgressDialog* dialog() const { return dialog_; }

    // Closes every progress window open; the program's message dialogs call it before
    // they show themselves.
    static void closeAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();

    QPointer<QWidget> parent_;
    QString title_, label_;
    int showAfterMs_;
    QPointer<QProgressDialog> dialog_;
    bool canceled_ = false;
    size_t lastShown_ = 0;
};

} // namespace bw
