#pragma once

#include <QDialog>
#include <string>

#include "mail/SmtpTransport.h"
#include "setup/SettingsForms.h"
#include "setup/ui/SettingsParts.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QThread;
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
    ~TClubDefaultsForm1() override;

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

    // The "E-mail" page: the mail server of the confirmations (the same for every club).
    QLineEdit* smtpHostEdit() const { return smtpHost_; }
    QSpinBox* smtpPortBox() const { return smtpPort_; }
    QComboBox* smtpSecurityPick() const { return smtpSecurity_; }
    QLineEdit* smtpUserEdit() const { return smtpUser_; }
    QLineEdit* smtpPasswordEdit() const { return smtpPassword_; }
    QPushButton* testMessageButton() const { return testButton_; }
    QLabel* testMessageAnswer() const { return testAnswer_; }
    // "Send a test message": sent on a thread of its own with the settings on screen; the
    // server's answer shows on the page when it comes.
    void sendTestMessage();
    bool testMessageUnderWay() const { return tester_ != nullptr; }

private:
    void buildNamePage();
    void buildBreedPage();
    void buildSectionsPage();
    void buildEntryDefaultsPage();
    void buildEmailPage();
    void loadSmtp();
    bool applySmtp();
    mail::SmtpSettings smtpOnScreen() const;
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

    QLineEdit *smtpHost_, *smtpUser_, *smtpPassword_;
    QSpinBox* smtpPort_;
    QComboBox* smtpSecurity_;
    QLabel* passwordNote_;
    QPushButton* testButton_;
    QLabel* testAnswer_;
    bool smtpChanged_ = false;
    QThread* tester_ = nullptr;
    std::string testAnswerText_;  // written by the sending thread before it finishes
};

} // namespace bw
