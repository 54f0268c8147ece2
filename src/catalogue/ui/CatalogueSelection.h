#pragma once

// The part the two catalogue windows share: a tab per section of the catalogue (in
// catalogue order) and, on the chosen tab, the check list of the section's groups that
// have entries, with Select All, Select Opposite and Clear CheckMarks. Changing the tab
// clears the ticks.

#include <QWidget>

#include <string>
#include <vector>

class QTabBar;

namespace bw {

class Tdmod;
class GroupCheckList;

class CatalogueSelection : public QWidget {
    Q_OBJECT
public:
    explicit CatalogueSelection(Tdmod& module, QWidget* parent = nullptr);

    // Reads the tabs from the catalogue the last build left, selects the first tab.
    void refresh();
    // The chosen section without trailing blanks, and its ticked group codes in list order.
    std::string section() const;
    std::vector<std::string> tickedGroups() const;

    QTabBar* tabs() const { return tabs_; }
    GroupCheckList* groups() const { return groups_; }

private:
    void fillGroups();

    Tdmod& m_;
    QTabBar* tabs_;
    GroupCheckList* groups_;
};

} // namespace bw
