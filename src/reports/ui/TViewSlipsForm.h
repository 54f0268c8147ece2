#pragma once

#include "print/qt/ListingWindow.h"

namespace bw {

class MailHandoff;
class Tdmod;

// "View Exhibitor Confirmation for Current Dog": the entry confirmation of the entry the
// entries table stands on, built when the window is shown, which the secretary may edit,
// save, print, copy, or send to the owner through the mail program ("Send Email").
class TViewSlipsForm : public print::ListingWindow {
    Q_OBJECT
public:
    TViewSlipsForm(Tdmod& module, MailHandoff& mail, QWidget* parent = nullptr);
    static print::ListingConfig listingConfig(Tdmod& module);

    QPushButton* sendButton() const { return send_; }
    // Send Email: the document as it stands on screen goes to the owner.
    void sendEmail();

private:
    Tdmod& m_;
    MailHandoff& mail_;
    QPushButton* send_;
};

} // namespace bw
