#pragma once

#include <QDialog>

#include "mail/MailUpdate.h"

class QRadioButton;

namespace bw::mail {

// The question of a mailing-list update when the second owner stored in the list is not
// the one the show has: which second owner and which first address line to keep.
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

    // The update's question, answered by this dialog.
    static ReplaceChoices ask(QWidget* parent, const SecondOwnerCase& about);

private:
    QRadioButton *owner2List_, *owner2Show_, *addressList_, *addressShow_;
};

} // namespace bw::mail
