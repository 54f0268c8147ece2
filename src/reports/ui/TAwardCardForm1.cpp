/*
 * A dialog for printing award cards. The user picks a placement tab, optionally switches to
 * listing every class, and ticks classes in a check list. Each show of the window runs activate,
 * which reads class counts and breed judges and then fills the list. Changing tab or toggling
 * show-all clears the list and refills it from Award_Classes, keeping listed_ row for row with the
 * check list. Print gathers the ticked rows from listed_, has Fill_Awards load awards_, builds the
 * card report definition and passes it to showReport, then closes awards_.
 */
#include "reports/ui/TAwardCardForm1.h"
#include "print/Paper.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "catalogue/Catalogue.h"
#include "data/Tdmod.h"
#include "data/CommandGuard.h"
#include "data/Text.h"
#include "print/qt/BandReportPreview.h"
#include "reports/AwardCards.h"
#include "reports/ReportTexts.h"
#include "widgets/GroupCheckList.h"

namespace bw {

TAwardCardForm1::TAwardCardForm1(Tdmod& module, QWidget* parent) : QDialog(parent), m_(module)
{
    setWindowTitle("Award Cards");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select the Placement and then check-off the classes you want to print. "));
    layout->addLayout(buildShowTypeRow());
    layout->addLayout(buildPlacementRow());
    classes_ = new GroupCheckList;
    layout->addWidget(classes_, 1);
    layout->addLayout(buildButtonRow());

    connect(tabs_, &QTabBar::currentChanged, this, guarded(m_.prompter(), [this](int p) { chooseTab(p); }));
    connect(showAll_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { toggleShowAll(); }));
    connect(print_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { printCards(); }));

    // The default destination ignores the records it is given. It hands the preview a factory that
    // rewinds awards_ to its first record and returns eof/next callbacks over it, so the preview
    // can walk the table from the start each time it asks.
    showReport = [this](const print::BandReportDef& def, const print::ReportRecords&) {
        print::previewBandReport(this, def, [this] {
            awards_.first();
            return print::ReportRecords{[this] { return awards_.eof(); }, [this] { awards_.next(); }};
        }, Print_Date(m_));
    };
    resize(640, 560);
}

// ---- building ------------------------------------------------------------------------------

// The type of show, and the button that lists every class whatever its entries.
QHBoxLayout* TAwardCardForm1::buildShowTypeRow()
{
    auto* top = new QHBoxLayout;
    auto* type = new QGroupBox("Select Type of Show  ");
    auto* typeLayout = new QVBoxLayout(type);
    open_ = new QRadioButton("Open Show");
    championship_ = new QRadioButton("Championship Show");
    open_->setChecked(true);
    typeLayout->addWidget(open_);
    typeLayout->addWidget(championship_);
    top->addWidget(type);
    auto* modeBox = new QVBoxLayout;
    showAll_ = new QPushButton("Show ALL classes regardless of entries");
    normalNote_ = new QLabel("Only those classes which have enough entries for the placement are listed.");
    allNote_ = new QLabel("All Classes are shown including zero entry classes");
    modeBox->addWidget(showAll_);
    modeBox->addWidget(normalNote_);
    modeBox->addWidget(allNote_);
    top->addLayout(modeBox);
    return top;
}

// A tab per placement, with the judge of the cards.
QHBoxLayout* TAwardCardForm1::buildPlacementRow()
{
    auto* tabRow = new QHBoxLayout;
    tabs_ = new QTabBar;
    for (const char* p : kPlacements) tabs_->addTab(QString::fromLatin1(p));
    tabRow->addWidget(tabs_, 1);
    judgeLabel_ = new QLabel("Judge: ");
    judge_ = new QComboBox;
    judge_->setMinimumContentsLength(24);
    judgeLabel_->setBuddy(judge_);
    tabRow->addWidget(judgeLabel_);
    tabRow->addWidget(judge_);
    return tabRow;
}

QHBoxLayout* TAwardCardForm1::buildButtonRow()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    print_ = new QPushButton("Print");
    auto* close = new QPushButton("Close");
    buttons->addWidget(print_);
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void TAwardCardForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Activation repeats on every show, so counts, judges and the class list are fresh each time
    // the dialog opens.
    runCommand(m_.prompter(), [this] { activate(); });
}

void TAwardCardForm1::activate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    classes_->clear();
    Get_Class_Counts(m_);
    // Show-all mode is reset to off on every activation, together with its button text and notes.
    showAllMode_ = false;
    normalNote_->show();
    allNote_->hide();
    showAll_->setText("Show ALL classes regardless of entries");
    const std::vector<std::string> judges = Breed_Judges(m_);
    // The check uses the raw judge list, before duplicates are removed. For example, judges
    // {"A","A"} give severalJudges_ true, and the combo then holds a blank item and "A".
    severalJudges_ = judges.size() >= 2;
    // With no judges, singleJudge_ is the empty string.
    singleJudge_ = judges.size() == 1 ? judges.front() : std::string();
    judge_->clear();
    if (severalJudges_) {
        // A leading blank item means no judge is chosen until the user picks one; printing then
        // passes the blank text.
        judge_->addItem(QString());
        for (const std::string& name : Distinct(judges)) judge_->addItem(QString::fromStdString(name));
    }
    judge_->setVisible(severalJudges_);
    judgeLabel_->setVisible(severalJudges_);
    fillClasses();
    QApplication::restoreOverrideCursor();
}

void TAwardCardForm1::chooseTab(int)
{
    classes_->clear();
    fillClasses();
}

void TAwardCardForm1::toggleShowAll()
{
    showAllMode_ = !showAllMode_;
    showAll_->setText(showAllMode_ ? "Show only classes which have entries"
                                   : "Show ALL classes regardless of entries");
    normalNote_->setVisible(!showAllMode_);
    allNote_->setVisible(showAllMode_);
    classes_->clear();
    fillClasses();
}

void TAwardCardForm1::fillClasses()
{
    // currentIndex is -1 when the bar has no current tab, so it is clamped to the first placement.
    listed_ = Award_Classes(m_, std::max(0, tabs_->currentIndex()), showAllMode_);
    for (const AwardClass& c : listed_)
        classes_->addItem(QString::fromStdString(c.name), QString::fromStdString(c.allkey));
}

void TAwardCardForm1::printCards()
{
    if (classes_->tickedCount() == 0) {
        m_.prompter().Show_Message("", "", kNoClassesSelected);
        return;
    }
    AwardPrint print;
    print.placement = tabs_->currentIndex();
    print.championship = championship_->isChecked();
    // Ticked rows are mapped to listed_ by position. The loop stops at the shorter of the two so a
    // mismatch cannot index past listed_.
    for (int row = 0; row < classes_->count() && row < int(listed_.size()); ++row)
        if (classes_->isTicked(row)) print.classes.push_back(listed_[size_t(row)]);
    print.classJudges = m_.Get_ClassJudges();
    print.severalJudges = severalJudges_;
    // The judge is the combo's text when there are several judges; otherwise it is the one stored
    // judge, or empty when there is none.
    print.judge = severalJudges_ ? judge_->currentText().toStdString() : singleJudge_;
    // The report is built and shown only when Fill_Awards reports at least one record.
    if (Fill_Awards(m_, awards_, print) > 0) {
        const print::BandReportDef def =
            AwardCardReport(awards_, upperAscii(m_.Get_ClubName()),
                            print.championship ? "CHAMPIONSHIP SHOW" : "OPEN SHOW", m_.Get_ShowDateText(),
                            print::paperNamed(m_.prefs.paper));
        showReport(def, {[this] { return awards_.eof(); }, [this] { awards_.next(); }});
    }
    // awards_ is closed whether or not a report was shown.
    awards_.close();
}

} // namespace bw
