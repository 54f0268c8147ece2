#pragma once

// Tasks > "Enter Results": the results typed class by class as a steward reads them from
// the judges' books, keyboard only. Each box is checked when Enter is pressed (or the
// box is left) and the class saved at once; Enter then moves to the next box, after the
// absentees to the breed awards when the class is the last of its breed in its section
// (and to its group's own awards after the group's last class), then to the next class.
// A refusal is said under the boxes, with a beep; the box shows again what is kept.
// Leaving a class (Enter after its last box, another class chosen in the list, Close,
// Esc) holds to the same checks: a placing left empty above a filled one keeps the class
// shown.

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bw {
class Prompter;
class Tdmod;
namespace results {
class ResultsSession;
struct Award;
}

class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    // order: the classes in judging order.
    ResultsWindow(Tdmod& m, Prompter& prompter, std::vector<long> order, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    results::ResultsSession& session() { return *session_; }
    // Shows class at index i of the judging order, the cursor in its 1st box.
    void showClass(int i);
    int currentClassIndex() const { return current_; }
    QLineEdit* placeBox(int place) const { return places_[size_t(place)]; }
    QLineEdit* absentBox() const { return absent_; }
    const std::vector<QLineEdit*>& awardBoxes() const { return awardBoxes_; }
    QString message() const;
    QLabel* messageLabel() const { return message_; }
    QListWidget* classList() const { return list_; }

    void importCsvClick();
    // Close: the class shown is checked first (a gap in its placings keeps the window open).
    void closeClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // Saves a box; true when its value stands. A refused box shows what is kept.
    bool commit(QLineEdit* box);
    // What the table keeps for a box of the class shown.
    QString storedText(QLineEdit* box) const;
    // The class shown may be left: the box being typed into is saved, and no placing is
    // empty above a filled one (else the empty box is refused).
    bool mayLeaveClass();
    // A line under the boxes: a refusal (red) or a note.
    void say(const QString& text, bool refusal);
    void enterPressed(QLineEdit* box);
    void refuse(QLineEdit* box, const std::string& why);
    void fillBoxes();
    void refreshListItem(int i);

    Tdmod& m_;
    Prompter& prompter_;
    std::unique_ptr<results::ResultsSession> session_;
    int current_ = -1;
    bool filling_ = false;
    bool closing_ = false;

    QListWidget* list_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* entered_ = nullptr;
    QLabel* message_ = nullptr;
    std::vector<QLineEdit*> places_;
    QLineEdit* absent_ = nullptr;
    QFormLayout* awardsForm_ = nullptr;
    std::vector<QLineEdit*> awardBoxes_;
    std::vector<results::Award> awardAsked_;  // per award box: its scope and name
};

} // namespace bw
