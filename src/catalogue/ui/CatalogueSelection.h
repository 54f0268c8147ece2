#pragma once

// The part the two catalogue windows share: a tab per section of the catalogue (in
// catalogue order, each section once) and, on the chosen tab, the check list of the
// section's groups that have entries, with Select All, Select Opposite and Clear
// CheckMarks. Each section keeps its ticks and its order while another tab is shown;
// Select All and Clear CheckMarks act on the whole catalogue, Select Opposite on the
// section shown. What is printed is every ticked group of every section.

#include <QWidget>

#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/Booklet.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabBar;
class QVBoxLayout;

namespace bw {

class Tdmod;
class GroupCheckList;

class CatalogueSelection : public QWidget {
    Q_OBJECT
public:
    explicit CatalogueSelection(Tdmod& module, QWidget* parent = nullptr);

    // Reads the sections and their groups from the catalogue the last build left,
    // nothing ticked, and shows the first section.
    void refresh();
    // The section shown without trailing blanks, and its ticked group codes in list order.
    std::string section() const;
    std::vector<std::string> tickedGroups() const;
    // Every section with a ticked group, in catalogue order, each with its ticked groups
    // in its list's order.
    std::vector<BookletSection> chosen() const;

    // Select All, Select Opposite and Clear CheckMarks, then the window's own buttons.
    QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> own);
    // The left column of a catalogue window: the prompt, the note on how the groups are
    // printed (read only), then the selection.
    QVBoxLayout* column(const QString& prompt, const QString& note);

    QTabBar* tabs() const { return tabs_; }
    GroupCheckList* groups() const { return groups_; }
    // "Ticked: 12 groups in 2 sections", below the list.
    QLabel* summary() const { return summary_; }

private:
    struct Group {
        std::string code, description;
        bool ticked = false;
    };
    struct Page {
        std::string section;  // trailing blanks removed
        std::vector<Group> groups;
    };

    // The groups of the page shown, in the list's order, with the list's ticks.
    std::vector<Group> shownGroups() const;
    void keepShownPage();
    void showPage(int index);
    void showSummary();

    Tdmod& m_;
    QTabBar* tabs_;
    GroupCheckList* groups_;
    QLabel* summary_;
    std::vector<Page> pages_;
    int shown_ = -1;
};

} // namespace bw
