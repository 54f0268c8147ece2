#pragma once

#include <QDialog>

#include "mail/MailUpdate.h"

class QPushButton;
class QRadioButton;

namespace bw::mail {

// The question of a mailing-list update when the second owner stored in the list is not
// the one the show has: which second owner and which first address line to keep. "Okay"
// goes on to the next exhibitor, "Same for All the Rest" answers every later one of the
// run alike, and Cancel (Esc, the close button) stops the run.
class TUpdMailForm1 : public QDialog {
    Q_OBJECT
public:
    TUpdMailForm1(const SecondOwnerCase& about, QWidget* parent = nullptr);

    // Both choices as the radio buttons stand (Mailing List keeps the list's value).
    ReplaceChoices choices() const;

    QRadioButton* owner2FromList() const { return owner2List_; }
    QRadioButton* owner2FromShow() const { return owner2Show_; }
    QRadioButton* addressFromList() const { return addressList_; }
    QRadioButton* addressFromShow() const { return addressShow_; }

    QPushButton* okayButton() const { return okay_; }
    QPushButton* sameForRestButton() const { return sameForRest_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The answer as the dialog ended: its choices and what the run does next.
    SecondOwnerAnswer answer() const;

    // The update's question, answered by this dialog.
    static SecondOwnerAnswer ask(QWidget* parent, const SecondOwnerCase& about);

private:
    QRadioButton *owner2List_, *owner2Show_, *addressList_, *addressShow_;
    QPushButton *okay_, *sameForRest_, *cancel_;
    bool sameForRestChosen_ = false;
};

} // namespace bw::mail
