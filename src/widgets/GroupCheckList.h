#pragma once

#include <QListWidget>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;
class QShortcut;

namespace bw {

// A check list with its three buttons, as the printing windows use it to choose the
// groups or classes to print:
//  - "Select All" ticks every item when its toggle is off (caption becomes
//    "De-Select All") and unticks every item when it is on; the toggle flips;
//  - "Select Opposite" inverts every tick;
//  - "Clear CheckMarks" unticks all and is enabled exactly while something is ticked.
// Each item carries a hidden code (the group code, the allkey) beside its text.
class GroupCheckList : public QWidget {
    Q_OBJECT
public:
    explicit GroupCheckList(QWidget* parent = nullptr);

    void clear();                                        // also resets the toggle
    void addItem(const QString& text, const QString& code);
    int count() const;
    int tickedCount() const { return ticked_; }
    bool isTicked(int row) const;
    void setTicked(int row, bool on);
    QString code(int row) const;
    QString text(int row) const;
    QStringList tickedCodes() const;                     // in list order

    QListWidget* list() const { return list_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* selectOppositeButton() const { return selectOpposite_; }
    QPushButton* clearButton() const { return clear_; }

    // Lets the user put the items in another order: drag an item within the list, or
    // move the current one with Ctrl+Up and Ctrl+Down. tickedCodes() follows that order.
    void setReorderable(bool on);
    void moveItem(int from, int to);

    void selectAll();        // the toggle
    void selectOpposite();
    void clearCheckMarks();

    // The Select All toggle as it stands; a list refilled with another page of a larger
    // choice sets it back as it was.
    bool allToggle() const { return allToggle_; }
    void setAllToggle(bool on);

    // For a list that shows one page of a larger choice (a section of a catalogue):
    // tickedElsewhere counts the ticks on the other pages and tickElsewhere(on) ticks or
    // unticks all of them. Select All and Clear CheckMarks then act on every page, and
    // Clear CheckMarks is enabled while anything is ticked on any page; Select Opposite
    // stays with the page shown.
    void setOtherPages(std::function<int()> tickedElsewhere, std::function<void(bool on)> tickElsewhere);

signals:
    void tickedCountChanged(int count);

private:
    void recount();

    QListWidget* list_;
    QPushButton* selectAll_;
    QPushButton* selectOpposite_;
    QPushButton* clear_;
    QShortcut* moveUp_ = nullptr;
    QShortcut* moveDown_ = nullptr;
    bool allToggle_ = false;
    int ticked_ = 0;
    std::function<int()> tickedElsewhere_;
    std::function<void(bool)> tickElsewhere_;
    bool updating_ = false;
};

} // namespace bw
