#pragma once

#include <QDialog>
#include <string>

#include "setup/SettingsForms.h"
#include "setup/ui/SettingsParts.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabBar;
class QTabWidget;
class QVBoxLayout;

namespace bw {

class Tdmod;

// The club settings window ("Individual Club Defaults"): one tab per club slot, each
// with the club's name and code, its default breed, its show sections and its entry
// options.
class TClubDefaultsForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TClubDefaultsForm1(Tdmod& m, QWidget* parent = nullptr);

    // Writes the slot shown; false (nothing written) when its club code cannot be used.
    bool apply();
    int slot() const { return slot_; }

    QTabBar* clubTabs() const { return tabs_; }
    QTabWidget* pages() const { return pages_; }
    QPushButton* applyButton() const { return buttons_.apply; }
    QPushButton* okayButton() const { return buttons_.okay; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* codeEdit() const { return code_; }
    QComboBox* breedPick() const { return breed_; }
    QButtonGroup* oneBreedGroup() const { return oneBreed_; }
    QListWidget* sectionList() const { return sections_; }
    QCheckBox* agentsBox() const { return agents_; }
    QCheckBox* heightBox() const { return height_; }

    // Checks the code as leaving the box does; false after telling the user why.
    bool checkCode();

private:
    void buildNamePage();
    void buildBreedPage();
    void buildSectionsPage();
    void buildEntryDefaultsPage();
    void buildButtons(QVBoxLayout* layout);
    void buildClubTabs();
    void loadSlot(int slot);
    void changed();
    void tabChanging(int index);
    void pageChanging(int index);

    Tdmod& m_;
    QTabBar* tabs_;
    QTabWidget* pages_;
    SettingsButtons buttons_;
    QLineEdit *name_, *code_;
    QComboBox* breed_;
    QButtonGroup* oneBreed_;
    QListWidget* sections_;
    QCheckBox *agents_, *height_;
    QLabel *breedNote_, *sectionsNote_;
    int slot_ = 1;
    int page_ = 0;
    bool loading_ = false;
    bool sectionsChanged_ = false;
    std::string defaultBreed_;
};

} // namespace bw
