#pragma once

#include <QDialog>

#include <functional>

#include "judging/JudgingPlan.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPrinter;
class QSpinBox;
class QTableWidget;

namespace bw {

class Tdmod;

// The judging plan window ("Judging Plan"): the show's classes in catalogue order with
// their counts, day, ring, place in the ring, judge and estimated start. A judge, a ring
// and a day are given to the selected classes at once (the Ring and Day boxes follow the
// selection: they show the ring and day the selected classes have, "(keep)" when these
// differ, so that giving a judge alone moves nothing); a class moves up or down within
// its ring; the show's start time and minutes per exhibit, and a ring's or a judge's
// own, set the times. Each ring's and judge's load and the plan's warnings are shown
// beside it. Every change is written to the plan tables at once.
class TJudgingPlanForm : public QDialog {
    Q_OBJECT
public:
    TJudgingPlanForm(Tdmod& module, QWidget* parent = nullptr);

    // The print dialog; tests answer it.
    std::function<bool(QPrinter&)> choosePrinter;

    // What the buttons do, for tests and the window alike.
    void assignSelected();
    void clearSelected();
    void moveSelected(int step);
    void applyShowTimes();
    void applyRingTimes();
    void applyJudgeMinutes();
    void selectClasses(const std::vector<int>& numbers);

    const judging::Plan& plan() const { return plan_; }
    QTableWidget* classTable() const { return classes_; }
    QTableWidget* ringTable() const { return rings_; }
    QTableWidget* judgeTable() const { return judges_; }
    QListWidget* warningList() const { return warnings_; }
    QComboBox* judgeChoice() const { return judge_; }
    QSpinBox* ringChoice() const { return ring_; }
    QComboBox* dayChoice() const { return day_; }
    QLineEdit* showStartEdit() const { return showStart_; }
    QDoubleSpinBox* showMinutesEdit() const { return showMinutes_; }
    QSpinBox* timesRingChoice() const { return timesRing_; }
    QLineEdit* ringStartEdit() const { return ringStart_; }
    QDoubleSpinBox* ringMinutesEdit() const { return ringMinutes_; }
    QComboBox* timesJudgeChoice() const { return timesJudge_; }
    QDoubleSpinBox* judgeMinutesEdit() const { return judgeMinutes_; }

private:
    void buildClassTable();
    void buildAssignRow();
    void buildTimesPanel();
    void buildLoadsAndWarnings();
    void buildButtons();

    std::vector<int> selectedClasses() const;
    // The Ring and Day boxes set to what the selected classes have.
    void followSelection();
    // The day the Day box names; "" for "(keep)".
    std::string chosenDay() const;
    void changed();   // saves the plan and shows it again
    void refresh();
    void printWith(const char* title, const std::function<int(class QPrinter&)>& print);
    void exportSchedule();

    Tdmod& m_;
    judging::Plan plan_;
    std::vector<judging::EntryPeople> entries_;
    QTableWidget* classes_ = nullptr;
    QTableWidget* rings_ = nullptr;
    QTableWidget* judges_ = nullptr;
    QListWidget* warnings_ = nullptr;
    QComboBox* judge_ = nullptr;
    QSpinBox* ring_ = nullptr;
    QComboBox* day_ = nullptr;
    QLineEdit* showStart_ = nullptr;
    QLineEdit* dayEnd_ = nullptr;  // when judging should be over each day
    QDoubleSpinBox* showMinutes_ = nullptr;
    QSpinBox* timesRing_ = nullptr;
    QLineEdit* ringStart_ = nullptr;
    QDoubleSpinBox* ringMinutes_ = nullptr;
    QComboBox* timesJudge_ = nullptr;
    QDoubleSpinBox* judgeMinutes_ = nullptr;
};

} // namespace bw
