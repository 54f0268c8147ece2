#pragma once

#include <QWizard>

#include <functional>
#include <string>

#include "sample/StarterClub.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableWidget;

namespace bw {

class Prompter;
class Tdmod;

// "Set Up My Club" at the first start: a short sequence of pages in the order the
// program needs its data: the club, the secretary, the breeds (ticked in a list of the
// usual ones, others typed), the show sections, the catalogue groups of those sections,
// and the class library, made from a starter template of the breeds and groups chosen
// that the secretary edits before it is written. No box starts with "Unknown". Nothing is
// written before Finish; Finish writes all of it (sample/StarterClub.h).
class ClubSetupWizard : public QWizard {
    Q_OBJECT
public:
    enum Page { ClubPage, SecretaryPage, BreedsPage, SectionsPage, GroupsPage, ClassesPage };

    ClubSetupWizard(Tdmod& module, Prompter& prompter, QWidget* parent = nullptr);

    // Run at Finish before the club is written; false keeps the wizard open. The first
    // start starts the data module here, so that nothing is written in the data folder
    // before Finish.
    std::function<bool()> beforeWriting;

    // What the pages hold now.
    sample::StarterClub gathered() const;
    // True once Finish has written the club.
    bool written() const { return written_; }

    QLineEdit* clubName() const { return clubName_; }
    QLineEdit* clubCode() const { return clubCode_; }
    QLineEdit* secretaryBox(int i) const { return secretary_[i]; }  // name, address 1-4, postal code, phone, e-mail
    QLineEdit* countryBox() const { return country_; }
    QListWidget* breedList() const { return breeds_; }
    QLineEdit* otherBreed() const { return otherBreed_; }
    QLineEdit* breedFilter() const { return breedFilter_; }
    QComboBox* defaultBreed() const { return defaultBreed_; }
    QListWidget* sectionList() const { return sections_; }
    QListWidget* groupList() const { return groups_; }
    QTableWidget* classTable() const { return classes_; }

    // The class template's columns.
    enum ClassColumn { SectionColumn, GroupColumn, SexColumn, NameColumn };

    bool validateCurrentPage() override;
    void initializePage(int id) override;

protected:
    // Enter in the breed boxes ticks a breed, never the wizard's Next.
    bool eventFilter(QObject* watched, QEvent* event) override;


private:
    void buildClubPage();
    void buildSecretaryPage();
    void buildBreedsPage();
    void buildSectionsPage();
    void buildGroupsPage();
    void buildClassesPage();
    void addOtherBreed();
    void breedsTicked();
    void fillGroups();
    void fillClasses();
    std::vector<std::string> tickedBreeds() const;
    std::vector<sample::StarterGroup> tickedGroups() const;
    bool refuse(const std::string& text);

    Tdmod& m_;
    Prompter& prompter_;
    QLineEdit* clubName_ = nullptr;
    QLineEdit* clubCode_ = nullptr;
    QLineEdit* secretary_[8] = {};
    QRadioButton* british_ = nullptr;
    QLineEdit* country_ = nullptr;
    QListWidget* breeds_ = nullptr;
    QLineEdit* breedFilter_ = nullptr;
    QLineEdit* otherBreed_ = nullptr;
    QComboBox* defaultBreed_ = nullptr;
    QListWidget* sections_ = nullptr;
    QListWidget* groups_ = nullptr;
    QTableWidget* classes_ = nullptr;
    // What the groups and the class template were last made from: going back and
    // forth without changing them keeps the secretary's edits.
    std::vector<std::string> groupsMadeFor_;
    std::string classesMadeFor_;
    bool written_ = false;
};

// The first start's "Set Up My Club" on a data folder the data module has not started
// on: the wizard first, and at its Finish the data module started (startDataModule) and
// the club written. Cancel leaves the folder as it was. True when the module was started.
bool runFirstSetUp(Tdmod& module, const std::string& dataRoot, Prompter& prompter);

// Tools > "Set Up My Club...": the wizard again, on a data folder that holds no club yet;
// one with a club is told where its settings are changed instead.
struct CommandContext;
void openClubSetUp(const CommandContext& c);

} // namespace bw
