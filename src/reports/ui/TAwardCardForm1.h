#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "data/Tdmod.h"
#include "print/BandReport.h"
#include "reports/AwardCards.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace bw {

class GroupCheckList;
class Tdmod;

// "Award Cards": pick a placement tab, tick the classes, print one card per class two to
// an A4 sheet through the band report preview. With several breed judges a judge list
// beside the tabs names the judge of the cards.
class TAwardCardForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TAwardCardForm1(Tdmod& module, QWidget* parent = nullptr);

    // Fills the window as every activation does: counts, judges, the class list.
    void activate();
    void chooseTab(int placement);
    void toggleShowAll();
    void printCards();

    QTabBar* tabs() const { return tabs_; }
    GroupCheckList* classes() const { return classes_; }
    QComboBox* judgeList() const { return judge_; }
    QPushButton* showAllButton() const { return showAll_; }
    QRadioButton* championshipButton() const { return championship_; }
    QPushButton* printButton() const { return print_; }

    // Where the report goes: the preview by default; tests print it on their canvas.
    std::function<void(const print::BandReportDef&, const print::ReportRecords&)> showReport;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QHBoxLayout* buildShowTypeRow();
    QHBoxLayout* buildPlacementRow();
    QHBoxLayout* buildButtonRow();
    void fillClasses();

    Tdmod& m_;
    xbase::Table awards_;
    std::vector<AwardClass> listed_;  // the classes of the check list, row by row
    bool showAllMode_ = false;
    bool severalJudges_ = false;
    std::string singleJudge_;
    QTabBar* tabs_;
    GroupCheckList* classes_;
    QComboBox* judge_;
    QLabel* judgeLabel_;
    QLabel* normalNote_;
    QLabel* allNote_;
    QPushButton* showAll_;
    QRadioButton* open_;
    QRadioButton* championship_;
    QPushButton* print_;
};

} // namespace bw
