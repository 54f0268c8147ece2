/*
 * Declares the general settings dialog. Its accessors expose the widgets of each tab, current()
 * gathers the screen into a setup::GeneralSettings, and apply() stores it. One private builder per
 * tab creates the widgets that load() fills and that changed() and refreshSecretaryLine react to.
 */
#pragma once

#include <QDialog>
#include <vector>

#include "setup/SettingsForms.h"
#include "setup/ui/SettingsParts.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace bw {

class Tdmod;

// The general settings window ("Specialty Show General Default Settings"): the
// secretary's details and the program-wide preferences of gendefs.ini.
class TGeneralDefaultsForm : public QDialog {
    Q_OBJECT
public:
    // Builds all tabs and loads the stored settings; the Apply button starts disabled.
    explicit TGeneralDefaultsForm(Tdmod& m, QWidget* parent = nullptr);

    // Writes the settings file and the backup settings. On failure it shows the error and leaves
    // Apply enabled.
    void apply();
    // Reads every box except the backup ones. Unchecked groups fall back to defaults rather than
    // -1.
    setup::GeneralSettings current() const;

    QTabWidget* pages() const { return pages_; }
    QPushButton* applyButton() const { return buttons_.apply; }
    QPushButton* okayButton() const { return buttons_.okay; }
    QLineEdit* secretaryEdit(int i) const { return secretary_[size_t(i)]; }  // Name, Address1..4, Zip, Phone, Email
    QButtonGroup* dateGroup() const { return date_; }
    QButtonGroup* sexGroup() const { return sex_; }
    QButtonGroup* armbandGroup() const { return armbands_; }
    QButtonGroup* paperGroup() const { return paper_; }  // A4, Letter
    QLineEdit* countryEdit() const { return country_; }
    QLineEdit* startEdit() const { return start_; }
    QLineEdit* commentEdit() const { return comment_; }
    QLineEdit* secretaryLineBox() const { return secretaryLine_; }
    QCheckBox* enterAsTabBox() const { return enterAsTab_; }
    QLineEdit* backupFolderEdit() const { return backupFolder_; }
    QSpinBox* backupsKeptBox() const { return backupsKept_; }
    QSpinBox* monthsKeptBox() const { return monthsKept_; }

private:
    void buildSecretaryPage();
    void buildDataEntryPage();
    void buildEditingPage();
    void buildExhibitNumbersPage();
    void buildSlipsPage();
    void buildPrintingPage();
    void buildBackupsPage();
    void buildButtons(QVBoxLayout* layout);
    void load();
    void changed();
    void refreshSecretaryLine();

    Tdmod& m_;
    QTabWidget* pages_;
    SettingsButtons buttons_;
    // Eight boxes in the order the Secretary Info page adds them. secretaryEdit indexes them
    // unchecked.
    std::vector<QLineEdit*> secretary_;
    // Radio groups from radioGroup, whose button ids are the stored setting values.
    QButtonGroup *date_, *sex_, *armbands_, *paper_;
    QLineEdit *country_, *start_, *comment_, *secretaryLine_;
    QCheckBox *enterAsTab_, *pgdnAsSave_, *autoCaps_;
    QLineEdit* backupFolder_;
    QSpinBox *backupsKept_, *monthsKept_;
    // True only inside load(). It keeps changed() and refreshSecretaryLine from acting.
    bool loading_ = false;
    bool autoCapsOn_ = true;  // capitals in the name and address boxes, as the Auto Caps box says
};

} // namespace bw
