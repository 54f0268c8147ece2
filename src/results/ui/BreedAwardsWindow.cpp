/*
 * Lets the club set, section by section, the list of breed awards, one per line. The left list
 * picks a section; showSection fills the text box from results::breedAwards and marks it
 * unmodified, and save hands the lines to results::setBreedAwards, showing any refusal in red.
 * Changing section or pressing Close first saves an edited list, and a list that cannot be kept
 * holds the window where it is. Default Awards puts the section back on results::resetBreedAwards
 * without saving what was typed.
 */
#include "results/ui/BreedAwardsWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "results/Results.h"

namespace bw {

namespace {

std::vector<std::string> linesOf(const QString& text)
{
    std::vector<std::string> lines;
    // Splitting keeps empty lines, so text ending in a newline gives a last empty string; the
    // lines go to setBreedAwards as they are.
    for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
    return lines;
}

} // namespace

BreedAwardsWindow::BreedAwardsWindow(Tdmod& m, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_(m), prompter_(prompter)
{
    setWindowTitle("Breed Awards");
    sections_ = new QListWidget(this);
    for (const std::string& s : results::awardSections(m_)) sections_->addItem(QString::fromStdString(s));
    sections_->setMaximumWidth(200);
    awards_ = new QPlainTextEdit(this);
    awards_->setTabChangesFocus(true);
    auto* note = new QLabel("One award per line, in the order they are given after the last class of a breed. "
                            "Leave the list empty for a section that gives no breed awards.",
                            this);
    note->setWordWrap(true);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setStyleSheet("color: #b00020; font-weight: bold;");

    auto* save = new QPushButton("Save", this);
    auto* standard = new QPushButton("Default Awards", this);
    auto* close = new QPushButton("Close", this);
    // No button is auto-default, so Enter presses none of them.
    for (QPushButton* b : {save, standard, close}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(standard);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(awards_, 1);
    right->addWidget(message_);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addWidget(sections_);
    top->addLayout(right, 1);
    resize(560, 340);

    // Another section, or Close, keeps what was typed for the one shown first; a list
    // that cannot be kept keeps the window on it.
    connect(sections_, &QListWidget::currentRowChanged, this, guarded(prompter_, [this](int row) {
                // Choosing the section already shown does nothing.
                if (row == shown_) return;
                if (!keepEdits()) {
                    // The blocker keeps the reverted row from running this handler again.
                    const QSignalBlocker still(sections_);
                    sections_->setCurrentRow(shown_);
                    return;
                }
                showSection(row);
            }));
    connect(save, &QPushButton::clicked, this, guarded(prompter_, [this] { this->save(); }));
    connect(standard, &QPushButton::clicked, this, guarded(prompter_, [this] { useDefault(); }));
    connect(close, &QPushButton::clicked, this, guarded(prompter_, [this] {
                if (keepEdits()) accept();
            }));
    // shown_ is still -1, so selecting the first row runs the handler and shows it; with no
    // sections shown_ stays -1, and save and useDefault do nothing.
    if (sections_->count() > 0) sections_->setCurrentRow(0);
}

QString BreedAwardsWindow::message() const { return message_->text(); }

std::string BreedAwardsWindow::section() const
{
    return shown_ < 0 ? std::string() : sections_->item(shown_)->text().toStdString();
}

void BreedAwardsWindow::showSection(int row)
{
    shown_ = row;
    message_->clear();
    QString text;
    if (row >= 0)
        for (const std::string& a : results::breedAwards(m_, section(), "")) text += QString::fromStdString(a) + "\n";
    awards_->setPlainText(text);
    // Clearing the modified flag after filling lets keepEdits tell typing from this load.
    awards_->document()->setModified(false);
}

bool BreedAwardsWindow::keepEdits()
{
    // An unedited list passes without saving.
    return !awards_->document()->isModified() || save();
}

bool BreedAwardsWindow::save()
{
    if (shown_ < 0) return false;
    const std::string problem = results::setBreedAwards(m_, section(), linesOf(awards_->toPlainText()));
    message_->setText(QString::fromStdString(problem));
    if (!problem.empty()) {
        QApplication::beep();
        return false;
    }
    // After a save the box is refilled from what was stored, which also clears the modified flag.
    showSection(shown_);
    return true;
}

void BreedAwardsWindow::useDefault()
{
    if (shown_ < 0) return;
    // Anything typed and not saved for the section is dropped.
    results::resetBreedAwards(m_, section());
    showSection(shown_);
}

} // namespace bw
