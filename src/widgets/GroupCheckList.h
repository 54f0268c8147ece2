#pragma once

#include <QListWidget>
#include <QStringList>
#include <QWidget>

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
    bool updating_ = false;
};

} // namespace bw
