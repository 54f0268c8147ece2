#pragma once

// The part the two catalogue windows share: a tab per section of the catalogue (in
// catalogue order) and, on the chosen tab, the check list of the section's groups that
// have entries, with Select All, Select Opposite and Clear CheckMarks. Changing the tab
// clears the ticks.

#include <QWidget>

#include <initializer_list>
#include <string>
#include <vector>

class QHBoxLayout;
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

    // Reads the tabs from the catalogue the last build left, selects the first tab.
    void refresh();
    // The chosen section without trailing blanks, and its ticked group codes in list order.
    std::string section() const;
    std::vector<std::string> tickedGroups() const;

    // Select All, Select Opposite and Clear CheckMarks, then the window's own buttons.
    QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> own);
    // The left column of a catalogue window: the prompt, the note on how the groups are
    // printed (read only), then the selection.
    QVBoxLayout* column(const QString& prompt, const QString& note);

    QTabBar* tabs() const { return tabs_; }
    GroupCheckList* groups() const { return groups_; }

private:
    void fillGroups();

    Tdmod& m_;
    QTabBar* tabs_;
    GroupCheckList* groups_;
};

} // namespace bw
