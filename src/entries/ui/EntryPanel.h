#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "entries/DogMaster.h"
#include "entries/ui/JuniorPanel.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStringListModel;

namespace bw {

class DataSource;
struct Preferences;

// Every field of one entry, bound to the entries table (DataSource1). The window decides
// what happens on Add, Save and the other commands; the panel only shows and edits.
class EntryPanel : public QWidget {
    Q_OBJECT
public:
    // Typing into the names is capitalised as prefs.autoCaps says when the key is pressed.
    EntryPanel(DataSource* entries, const Preferences& prefs, QWidget* parent);

    // ---- the dog's name: a plain box, or during Add the pick list of the master -------
    void showDogPickList(bool on);
    bool dogPickListShown() const;
    void setDogList(const std::vector<DogListItem>& list);
    // The item picked in the pick list since it was last typed into; nullptr if none.
    const DogListItem* pickedDog() const;
    // True while the pick list holds text not yet taken into the entry.
    bool dogPickPending() const { return dogPickPending_; }
    void clearDogPickPending() { dogPickPending_ = false; }
    // Enter is the pick list's own while it would choose an item.
    bool dogPickOwnsEnter(QWidget* focus) const;
    std::function<void()> onDogNameLeft;   // the focus left the pick list (not to a popup)
    std::function<void()> onExhibitNumberLeft;  // the focus left the exhibit number's box

    // ---- lists --------------------------------------------------------------------------
    void setBreeds(const QStringList& names, bool oneBreed);
    void setSexWords(const QString& first, const QString& second);
    void setSalutations(QStringList names);
    void setHandlerShown(bool shown);
    void setNumberingNote(const QString& note);
    void setExhibitNotesShown(bool shown);
    // Text of the sex box as shown.
    QString sexText() const;

    QLineEdit* dogEdit;          // plain box, AutoCaps
    QComboBox* dogPick;          // pick list during Add, DogName_Caps
    QStackedWidget* dogStack;
    QLineEdit* titles;
    QLineEdit* atcNum;
    QLineEdit* bdate;
    QComboBox* breedPick;
    QLineEdit* breedReadOnly;
    QStackedWidget* breedStack;
    QComboBox* sex;
    QLineEdit* breeder;
    QLineEdit* sire;
    QLineEdit* dam;
    QLabel* handlerCaption;
    QLineEdit* handler;
    QLineEdit* height;
    QComboBox* salutation;
    QLineEdit* first;
    QLineEdit* last;
    QLineEdit* owner2;
    QLineEdit* address[4];
    QLineEdit* zip;
    QLineEdit* country;
    QLineEdit* phone;
    QLineEdit* email;
    QLineEdit* note;
    QCheckBox* printIt;
    QCheckBox* prepaidCat;
    QCheckBox* noPrintAdd;
    QLineEdit* classes;
    QLineEdit* arm;
    QLabel* exhibitNote1;
    QLabel* exhibitNote2;
    QLabel* deletedLabel = nullptr;   // placed by the window (the record maintenance owns it)
    QPushButton* juniorButton;
    JuniorPanel* junior;

    void placeDeletedLabel(QLabel* label);
    // What the owner owes, under the owner's boxes (placed by the window).
    void placeOwedBox(QWidget* box);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Each builder makes the boxes of one part of the panel and returns the part laid out.
    QGroupBox* buildDogBox();
    QGroupBox* buildOwnerBox();
    QGroupBox* buildEntryInfoBox();
    QGroupBox* buildNotesBox();
    QHBoxLayout* buildBottomRow();
    void setEntryTabOrder();
    void bindFields(const Preferences& prefs);
    void wireDogPickList();
    void placeJuniorPanel();

    DataSource* entries_;
    QStringListModel* dogModel_;
    std::vector<DogListItem> dogList_;
    int pickedIndex_ = -1;
    bool dogPickPending_ = false;
    QWidget* deletedSlot_;
    QGridLayout* ownerGrid_ = nullptr;
};

} // namespace bw
