/*
 * A dialog that assigns classes to judges, rings and days and sets judging times. The plan and the
 * entries are read once in the constructor. Every edit goes through changed(), which saves the
 * plan and then calls refresh() to rebuild the class table, the ring and judge loads and the
 * warnings from the plan. The buttons print the schedule, ring cards and judges' books through
 * printWith(), or export the schedule as CSV or iCalendar. Every slot runs inside guarded() with
 * the module's prompter.
 */
#include "judging/ui/TJudgingPlanForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <set>

#include "data/CommandGuard.h"
#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "judging/JudgesBooks.h"
#include "judging/JudgingSchedule.h"
#include "print/OutputFile.h"
#include "print/Paper.h"
#include "print/qt/PrintDialogs.h"
#include "print/qt/PrinterCanvas.h"

namespace bw {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Table cells are read-only; numeric cells are right-aligned.
QTableWidgetItem* cell(const std::string& text, bool number = false)
{
    auto* item = new QTableWidgetItem(q(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A read-only table with no row numbers whose last column takes the spare width.
QTableWidget* table(const QStringList& heads)
{
    auto* t = new QTableWidget(0, int(heads.size()));
    t->setHorizontalHeaderLabels(heads);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The selected judge survives a refill. Data 0 is the "none" item, and a judge no longer in the
// plan falls back to it: with judge 7 chosen and 7 missing, findData gives -1 and index 0 is
// shown.
void fillJudges(QComboBox* box, const judging::Plan& plan, const char* none)
{
    const int keep = box->currentData().toInt();
    box->clear();
    box->addItem(none, 0);
    for (const judging::PlanJudge& j : plan.judges) box->addItem(q(j.name), j.number);
    const int at = box->findData(keep);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

} // namespace

TJudgingPlanForm::TJudgingPlanForm(Tdmod& module, QWidget* parent) : QDialog(parent), m_(module)
{
    setWindowTitle("Judging Plan");
    plan_ = judging::loadPlan(m_);
    entries_ = judging::readEntries(m_);
    // choosePrinter is a member, so printWith() asks for the printer through whatever it holds.
    choosePrinter = [this](QPrinter& p) { return print::askPrinter(this, p); };
    // The build methods below cast layout() to QVBoxLayout and append to it in call order, so this
    // layout must exist first and the call order is the screen order.
    new QVBoxLayout(this);
    buildClassTable();
    buildAssignRow();
    buildTimesPanel();
    buildLoadsAndWarnings();
    buildButtons();
    resize(1100, 760);
    refresh();
}

void TJudgingPlanForm::buildClassTable()
{
    // The column order here must match the setItem indexes 0 to 7 in refresh().
    classes_ = table({"Class", "Class Name", "Entries", "Day", "Ring", "Order", "Judge", "Est. Start"});
    classes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    classes_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    classes_->setColumnWidth(0, 50);
    classes_->setColumnWidth(1, 300);
    classes_->setColumnWidth(2, 60);
    classes_->setColumnWidth(3, 40);
    classes_->setColumnWidth(4, 45);
    classes_->setColumnWidth(5, 50);
    classes_->setColumnWidth(6, 220);
    static_cast<QVBoxLayout*>(layout())->addWidget(classes_, 3);
}

void TJudgingPlanForm::buildAssignRow()
{
    auto* box = new QGroupBox("Selected Classes");
    auto* row = new QHBoxLayout(box);
    judge_ = new QComboBox;
    judge_->setMinimumContentsLength(24);
    fillJudges(judge_, plan_, "(keep the judge)");
    ring_ = new QSpinBox;
    // Ring 0 shows "(keep)", and the box starts at ring 1.
    ring_->setRange(0, 99);
    ring_->setSpecialValueText("(keep)");
    ring_->setValue(1);
    day_ = new QComboBox;
    // The "(keep)" day (data 0) is offered only when the show has more than one day; with one day,
    // chosenDay() always names a day.
    if (plan_.days > 1) day_->addItem("(keep)", 0);
    for (int d = 1; d <= plan_.days; ++d) day_->addItem(q(judging::dayHeading(plan_, std::to_string(d), m_.prefs.dateFormat)), d);
    // The box starts on day 1 rather than on "(keep)".
    day_->setCurrentIndex(day_->findData(1));
    auto* assign = new QPushButton("&Assign to Selected");
    auto* clear = new QPushButton("Clea&r Judge and Ring");
    auto* up = new QPushButton("Move &Up");
    auto* down = new QPushButton("Move &Down");
    row->addWidget(new QLabel("Judge:"));
    row->addWidget(judge_);
    row->addWidget(new QLabel("Ring:"));
    row->addWidget(ring_);
    row->addWidget(new QLabel("Day:"));
    row->addWidget(day_);
    row->addWidget(assign);
    row->addWidget(clear);
    row->addStretch();
    row->addWidget(up);
    row->addWidget(down);
    connect(assign, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { assignSelected(); }));
    connect(classes_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(m_.prompter(), [this] { followSelection(); }));
    connect(clear, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { clearSelected(); }));
    connect(up, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { moveSelected(-1); }));
    connect(down, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { moveSelected(1); }));
    static_cast<QVBoxLayout*>(layout())->addWidget(box);
}

void TJudgingPlanForm::buildTimesPanel()
{
    auto* box = new QGroupBox("Times");
    auto* grid = new QGridLayout(box);
    // The same spin box serves the show, the ring and the judge: 0 to 30 minutes in quarter steps.
    // On the ring and judge boxes, 0 shows the special text meaning none is set.
    auto minutesBox = [] {
        auto* s = new QDoubleSpinBox;
        s->setRange(0, 30);
        s->setDecimals(2);
        s->setSingleStep(0.25);
        s->setSuffix(" min per exhibit");
        return s;
    };
    showStart_ = new QLineEdit(q(judging::timeText(plan_.times.showStart)));
    showStart_->setMaxLength(5);
    showMinutes_ = minutesBox();
    // The show's minutes cannot be 0, unlike the ring and judge boxes where 0 clears the setting.
    showMinutes_->setMinimum(0.25);
    showMinutes_->setValue(plan_.times.showMinutes);
    auto* setShow = new QPushButton("Set for the Show");
    dayEnd_ = new QLineEdit(q(judging::timeText(plan_.times.dayEnd)));
    dayEnd_->setMaxLength(5);
    dayEnd_->setToolTip("A ring still judging after this time, or past midnight, is a warning");
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(showMinutes_);
    endRow->addWidget(new QLabel("the day ends at"));
    endRow->addWidget(dayEnd_);
    grid->addWidget(new QLabel("Show: rings start at"), 0, 0);
    grid->addWidget(showStart_, 0, 1);
    grid->addLayout(endRow, 0, 2);
    grid->addWidget(setShow, 0, 3);

    timesRing_ = new QSpinBox;
    timesRing_->setRange(1, 99);
    ringStart_ = new QLineEdit;
    ringStart_->setMaxLength(5);
    ringStart_->setPlaceholderText("show's");
    ringMinutes_ = minutesBox();
    ringMinutes_->setSpecialValueText("show's minutes");
    auto* setRing = new QPushButton("Set for the Ring");
    auto* ringRow = new QHBoxLayout;
    ringRow->addWidget(new QLabel("Ring"));
    ringRow->addWidget(timesRing_);
    ringRow->addWidget(new QLabel("on the day chosen above starts at"));
    grid->addLayout(ringRow, 1, 0);
    grid->addWidget(ringStart_, 1, 1);
    grid->addWidget(ringMinutes_, 1, 2);
    grid->addWidget(setRing, 1, 3);

    timesJudge_ = new QComboBox;
    fillJudges(timesJudge_, plan_, "(choose a judge)");
    judgeMinutes_ = minutesBox();
    judgeMinutes_->setSpecialValueText("ring's or show's minutes");
    auto* setJudge = new QPushButton("Set for the Judge");
    grid->addWidget(timesJudge_, 2, 0);
    grid->addWidget(new QLabel("judges at"), 2, 1, Qt::AlignRight);
    grid->addWidget(judgeMinutes_, 2, 2);
    grid->addWidget(setJudge, 2, 3);
    grid->setColumnStretch(4, 1);
    connect(setShow, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { applyShowTimes(); }));
    connect(setRing, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { applyRingTimes(); }));
    connect(setJudge, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { applyJudgeMinutes(); }));
    // Changing the ring number loads that ring's start and minutes for the chosen day, or day "1"
    // when "(keep)" is chosen. The same key is used in applyRingTimes(), and an unset value shows
    // as empty text or 0.
    connect(timesRing_, &QSpinBox::valueChanged, this, guarded(m_.prompter(), [this](int ring) {
                const std::pair<std::string, int> key{chosenDay().empty() ? "1" : chosenDay(), ring};
                const auto st = plan_.times.ringStart.find(key);
                ringStart_->setText(st == plan_.times.ringStart.end() ? QString() : q(judging::timeText(st->second)));
                const auto mi = plan_.times.ringMinutes.find(key);
                ringMinutes_->setValue(mi == plan_.times.ringMinutes.end() ? 0.0 : mi->second);
            }));
    // Choosing a judge shows that judge's minutes, or 0 when none are set.
    connect(timesJudge_, &QComboBox::currentIndexChanged, this, guarded(m_.prompter(), [this](int) {
                const auto it = plan_.times.judgeMinutes.find(timesJudge_->currentData().toInt());
                judgeMinutes_->setValue(it == plan_.times.judgeMinutes.end() ? 0.0 : it->second);
            }));
    static_cast<QVBoxLayout*>(layout())->addWidget(box);
}

void TJudgingPlanForm::buildLoadsAndWarnings()
{
    auto* row = new QHBoxLayout;
    rings_ = table({"Day", "Ring", "Classes", "Exhibits", "Starts", "Est. End"});
    judges_ = table({"Judge", "Day", "Rings", "Exhibits", "Starts", "Est. End"});
    judges_->setColumnWidth(0, 200);
    warnings_ = new QListWidget;
    // A warning is a sentence: wrapped to the list's width, read without scrolling sideways.
    warnings_->setWordWrap(true);
    warnings_->setResizeMode(QListView::Adjust);
    warnings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    warnings_->setTextElideMode(Qt::ElideNone);
    auto titled = [](const char* title, QWidget* w) {
        auto* box = new QGroupBox(title);
        auto* l = new QVBoxLayout(box);
        l->addWidget(w);
        return box;
    };
    // Stretch factors 2:3:4 give the warnings list the most width.
    row->addWidget(titled("Rings", rings_), 2);
    row->addWidget(titled("Judges", judges_), 3);
    row->addWidget(titled("Warnings", warnings_), 4);
    static_cast<QVBoxLayout*>(layout())->addLayout(row, 2);
}

void TJudgingPlanForm::buildButtons()
{
    auto* row = new QHBoxLayout;
    auto* schedule = new QPushButton("Print &Schedule");
    auto* cards = new QPushButton("Print Ring &Cards");
    auto* books = new QPushButton("Print Judges' &Books");
    auto* exportButton = new QPushButton("&Export Schedule...");
    auto* close = new QPushButton("C&lose");
    row->addWidget(schedule);
    row->addWidget(cards);
    row->addWidget(books);
    row->addWidget(exportButton);
    row->addStretch();
    row->addWidget(close);
    // The titles and the paper are read once, when the dialog is built, and copied into each print
    // slot.
    const judging::ShowTitles titles = judging::showTitles(m_);
    const print::PaperSize paper = print::paperNamed(m_.prefs.paper);
    connect(schedule, &QPushButton::clicked, this, guarded(m_.prompter(), [this, titles, paper] {
                printWith("Judging Schedule", [&](QPrinter& p) {
                    print::PrinterCanvas canvas(p);
                    return judging::printSchedule(canvas, plan_, titles, paper);
                });
            }));
    connect(cards, &QPushButton::clicked, this, guarded(m_.prompter(), [this, titles, paper] {
                printWith("Ring Cards", [&](QPrinter& p) {
                    print::PrinterCanvas canvas(p);
                    return judging::printRingCards(canvas, plan_, titles, paper);
                });
            }));
    connect(books, &QPushButton::clicked, this, guarded(m_.prompter(), [this, titles, paper] {
                // An empty book list gets a message and prints nothing.
                const std::vector<judging::Book> list = judging::judgesBooks(m_, plan_);
                if (list.empty()) {
                    m_.prompter().Show_Message("", "i", "No class has a judge and a ring yet.");
                    return;
                }
                printWith("Judges' Books", [&](QPrinter& p) {
                    print::PrinterCanvas canvas(p);
                    return judging::printJudgesBooks(canvas, list, titles, paper);
                });
            }));
    connect(exportButton, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { exportSchedule(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// ---- what the buttons do -------------------------------------------------------------

std::vector<int> TJudgingPlanForm::selectedClasses() const
{
    // A std::set removes duplicate rows and sorts them into table order. Row r maps to
    // plan_.classes[r] because refresh() fills rows in plan order, and rows beyond the plan are
    // skipped.
    std::set<int> rows;
    for (const QModelIndex& i : classes_->selectionModel()->selectedRows()) rows.insert(i.row());
    std::vector<int> numbers;
    for (int r : rows)
        if (r >= 0 && size_t(r) < plan_.classes.size()) numbers.push_back(plan_.classes[size_t(r)].number);
    return numbers;
}

std::string TJudgingPlanForm::chosenDay() const
{
    const int day = day_->currentData().toInt();
    // The "(keep)" entry (data 0), or no entry at all, gives an empty day.
    return day > 0 ? std::to_string(day) : std::string();
}

// Mirrors the selection into the ring and day boxes. If classes in rings 2 and 3 are selected, the
// ring becomes 0 "(keep)"; if every selected class is in ring 2 on day 2, the boxes show ring 2
// and day 2.
void TJudgingPlanForm::followSelection()
{
    const std::vector<int> chosen = selectedClasses();
    const std::set<int> wanted(chosen.begin(), chosen.end());
    std::set<int> rings;
    std::set<std::string> days;
    bool someWithoutRing = false;
    for (const judging::PlanClass& c : plan_.classes) {
        if (!wanted.count(c.number)) continue;
        if (c.ring > 0) {
            rings.insert(c.ring);
            days.insert(c.day);
        } else {
            someWithoutRing = true;
        }
    }
    // Classes without a ring yet leave the boxes as they are (the ring about to be given).
    if (rings.empty()) return;
    // Mixed rings, or any selected class without a ring, set the ring to 0, "(keep)".
    ring_->setValue(rings.size() == 1 && !someWithoutRing ? *rings.begin() : 0);
    // Days are stored as text, so atoi turns "2" into the box's data 2 for the lookup.
    const int same = days.size() == 1 && !someWithoutRing ? day_->findData(std::atoi(days.begin()->c_str())) : -1;
    const int keep = day_->findData(0);
    // With no single day, "(keep)" is chosen when it exists; on a one-day show the day box is left
    // alone.
    if (same >= 0) day_->setCurrentIndex(same);
    else if (keep >= 0) day_->setCurrentIndex(keep);
}

// The rows are reselected by class number, so a class moved by moveSelected() stays selected at
// its new row.
void TJudgingPlanForm::selectClasses(const std::vector<int>& numbers)
{
    classes_->clearSelection();
    const std::set<int> wanted(numbers.begin(), numbers.end());
    for (size_t r = 0; r < plan_.classes.size(); ++r)
        if (wanted.count(plan_.classes[r].number))
            classes_->selectionModel()->select(classes_->model()->index(int(r), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TJudgingPlanForm::assignSelected()
{
    const std::vector<int> chosen = selectedClasses();
    if (chosen.empty()) {
        m_.prompter().Show_Message("", "i", "Select the classes first.");
        return;
    }
    // Judge 0, ring 0 and the empty day are the values the boxes label as keep.
    judging::assign(plan_, chosen, judge_->currentData().toInt(), ring_->value(), chosenDay());
    changed();
    selectClasses(chosen);
}

void TJudgingPlanForm::clearSelected()
{
    const std::vector<int> chosen = selectedClasses();
    judging::clear(plan_, chosen);
    changed();
    selectClasses(chosen);
}

void TJudgingPlanForm::moveSelected(int step)
{
    const std::vector<int> chosen = selectedClasses();
    // Only one class can be moved at a time. The plan is saved only when move() reports a change,
    // so a class already at the end of its ring causes no save.
    if (chosen.size() != 1) {
        m_.prompter().Show_Message("", "i", "Select one class with a ring to move it within its ring.");
        return;
    }
    if (judging::move(plan_, chosen.front(), step)) changed();
    selectClasses(chosen);
}

void TJudgingPlanForm::applyShowTimes()
{
    // Both times are checked before either is stored, so a bad end time leaves the show's start as
    // it was.
    const std::optional<int> start = judging::parseTime(showStart_->text().toStdString());
    if (!start) {
        m_.prompter().Show_Message("", "!", "Type the start time as hours and minutes, e.g. 09:30.");
        return;
    }
    const std::optional<int> end = judging::parseTime(dayEnd_->text().toStdString());
    if (!end) {
        m_.prompter().Show_Message("", "!", "Type the end of the day as hours and minutes, e.g. 18:00.");
        return;
    }
    plan_.times.showStart = *start;
    plan_.times.showMinutes = showMinutes_->value();
    plan_.times.dayEnd = *end;
    changed();
}

void TJudgingPlanForm::applyRingTimes()
{
    // When "(keep)" is the day, day "1" is the key, as in the ring box's handler.
    const std::pair<std::string, int> key{chosenDay().empty() ? "1" : chosenDay(), timesRing_->value()};
    const std::string typed = ringStart_->text().trimmed().toStdString();
    const std::optional<int> start = judging::parseTime(typed);
    // Empty text is accepted and removes the ring's own start, so the show's start applies.
    if (!typed.empty() && !start) {
        m_.prompter().Show_Message("", "!", "Type the start time as hours and minutes, e.g. 09:30, or leave it empty "
                                            "for the show's.");
        return;
    }
    if (start) plan_.times.ringStart[key] = *start;
    else plan_.times.ringStart.erase(key);
    // 0 minutes removes the ring's own rate instead of storing 0.
    if (ringMinutes_->value() > 0) plan_.times.ringMinutes[key] = ringMinutes_->value();
    else plan_.times.ringMinutes.erase(key);
    changed();
}

void TJudgingPlanForm::applyJudgeMinutes()
{
    const int judge = timesJudge_->currentData().toInt();
    if (judge <= 0) {
        m_.prompter().Show_Message("", "i", "Choose the judge first.");
        return;
    }
    // 0 minutes removes the judge's own rate, so the ring's or the show's rate applies.
    if (judgeMinutes_->value() > 0) plan_.times.judgeMinutes[judge] = judgeMinutes_->value();
    else plan_.times.judgeMinutes.erase(judge);
    changed();
}

// Each edit is saved at once; Close only accepts the dialog and has nothing to undo.
void TJudgingPlanForm::changed()
{
    judging::savePlan(m_, plan_);
    refresh();
}

void TJudgingPlanForm::refresh()
{
    // Start times come from the computed schedule, keyed by class number. A class with no slot
    // shows an empty start.
    std::map<int, double> starts;
    for (const judging::Slot& s : judging::schedule(plan_)) starts[s.classNumber] = s.start;
    classes_->setRowCount(int(plan_.classes.size()));
    for (size_t r = 0; r < plan_.classes.size(); ++r) {
        const judging::PlanClass& c = plan_.classes[r];
        const int row = int(r);
        const auto start = starts.find(c.number);
        classes_->setItem(row, 0, cell(std::to_string(c.number), true));
        classes_->setItem(row, 1, cell(c.name));
        classes_->setItem(row, 2, cell(std::to_string(c.count), true));
        classes_->setItem(row, 3, cell(c.day, true));
        classes_->setItem(row, 4, cell(c.ring > 0 ? std::to_string(c.ring) : "", true));
        classes_->setItem(row, 5, cell(c.ring > 0 ? std::to_string(c.order) : "", true));
        classes_->setItem(row, 6, cell(plan_.judgeName(c.judge)));
        classes_->setItem(row, 7, cell(start != starts.end() ? judging::timeText(start->second) : "", true));
    }

    const std::vector<judging::Load> rings = judging::ringLoads(plan_);
    rings_->setRowCount(int(rings.size()));
    for (size_t r = 0; r < rings.size(); ++r) {
        const judging::Load& l = rings[r];
        const std::string texts[] = {l.day, std::to_string(l.ring), std::to_string(l.classes), std::to_string(l.exhibits),
                                     judging::timeText(l.start), judging::timeText(l.end)};
        // Only the day column is left-aligned; the other ring columns are numbers.
        for (int col = 0; col < 6; ++col) rings_->setItem(int(r), col, cell(texts[col], col != 0));
    }
    const std::vector<judging::Load> judges = judging::judgeLoads(plan_);
    judges_->setRowCount(int(judges.size()));
    for (size_t r = 0; r < judges.size(); ++r) {
        const judging::Load& l = judges[r];
        std::string ringList;
        for (int ring : l.rings) ringList += (ringList.empty() ? "" : ", ") + std::to_string(ring);
        const std::string texts[] = {plan_.judgeName(l.judge), l.day, ringList, std::to_string(l.exhibits),
                                     judging::timeText(l.start), judging::timeText(l.end)};
        // The exhibits, start and end columns are right-aligned, while the judge, day and rings
        // columns are left-aligned.
        for (int col = 0; col < 6; ++col) judges_->setItem(int(r), col, cell(texts[col], col == 3 || col >= 4));
    }

    rings_->resizeColumnsToContents();
    judges_->resizeColumnsToContents();

    warnings_->clear();
    // The warnings are checked against the entries read when the dialog opened.
    const std::vector<std::string> found = judging::warnings(plan_, entries_);
    for (const std::string& w : found) warnings_->addItem(q(w));
    if (found.empty()) warnings_->addItem("No warnings.");
}

void TJudgingPlanForm::printWith(const char* title, const std::function<int(QPrinter&)>& print)
{
    // The job uses the preferred paper in portrait orientation. If the printer choice is
    // cancelled, nothing is printed.
    QPrinter& printer = print::jobPrinter(title, print::Orientation::Portrait, print::paperNamed(m_.prefs.paper));
    if (!choosePrinter(printer)) return;
    // A print function that reports 0 pages counts as a failure.
    if (print(printer) == 0) m_.prompter().Show_Message("", "!", std::string(title) + " could not be printed.");
}

void TJudgingPlanForm::exportSchedule()
{
    FileRequest request;
    request.title = "Export Schedule";
    request.filter = "Spreadsheet (*.csv)|*.csv|Calendar (*.ics)|*.ics";
    request.defaultExt = ".csv";
    request.fileName = "schedule.csv";
    const std::optional<std::string> path = m_.prompter().Ask_Save_File(request);
    if (!path) return;
    // The extension is compared without regard to case. "Plan.ICS" gives a calendar, and any other
    // name, such as "plan.txt", is written as CSV.
    const bool calendar = path->size() >= 4 && upperAscii(path->substr(path->size() - 4)) == ".ICS";
    std::string text;
    if (calendar) {
        // scheduleIcs throws DataError when the show's first date is unknown. Nothing here catches
        // it, so it leaves through the guarded slot.
        text = judging::scheduleIcs(plan_, judging::showTitles(m_), judging::utcStamp());
    } else {
        text = judging::scheduleCsv(plan_, m_.prefs.dateFormat);
    }
    std::string error;
    if (!print::writeOutputFile(*path, text, &error, ".csv or .ics")) {
        m_.prompter().Show_Message("", "!", error);
        return;
    }
    m_.prompter().Show_Message("", "i", "The judging schedule was written to " + *path + ".");
}

} // namespace bw
