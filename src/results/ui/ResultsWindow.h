#pragma once

// Tasks > "Enter Results": the results typed class by class as a steward reads them from
// the judges' books, keyboard only. Each box is checked when Enter is pressed (or the
// box is left) and the class saved at once; Enter then moves to the next box, after the
// absentees to the breed awards when the class is the last of its breed in its section
// (and to its group's own awards after the group's last class), then to the next class. A refusal is said under the boxes, with a beep, and the cursor stays.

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
    QListWidget* classList() const { return list_; }

    void importCsvClick();

private:
    // Saves a box; true when its value stands.
    bool commit(QLineEdit* box);
    void enterPressed(QLineEdit* box);
    void refuse(QLineEdit* box, const std::string& why);
    void fillBoxes();
    void refreshListItem(int i);

    Tdmod& m_;
    Prompter& prompter_;
    std::unique_ptr<results::ResultsSession> session_;
    int current_ = -1;
    bool filling_ = false;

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
