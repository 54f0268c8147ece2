#pragma once

#include <QFrame>
#include <QStringList>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bw {

class DataSource;
struct JuniorClass;
struct Preferences;

// The junior handler's details, shown in front of the entry panel.
class JuniorPanel : public QFrame {
    Q_OBJECT
public:
    // Typing is capitalised as prefs.autoCaps says when the key is pressed.
    JuniorPanel(DataSource* entries, const Preferences& prefs, QWidget* parent);
    void setClasses(const std::vector<JuniorClass>& classes);

    QLineEdit* name;
    QLineEdit* age;
    QComboBox* classBox;
    QPushButton* closeButton;

signals:
    // A class was chosen in "Class Entered": its library key.
    void classChosen(const QString& allkey);

private:
    QStringList keys_;
};

} // namespace bw
