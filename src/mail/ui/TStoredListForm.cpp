/*
 * Builds the stored-records listing window and keeps its place and size between runs.
 * listingConfig gives the base window its paper, caption, help and a build step that lists the
 * module's Mail table. The constructor reads Top, Left, Height and Width from one section of the
 * settings file, and the destructor writes them back.
 */
#include "mail/ui/TStoredListForm.h"

#include <QGuiApplication>
#include <QScreen>

#include "widgets/Thelpform.h"
#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "mail/MailListings.h"
#include "print/Paper.h"

namespace bw::mail {

namespace {

constexpr const char* kSection = "TStoredListForm";

} // namespace

print::ListingConfig TStoredListForm::listingConfig(Tdmod& module)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    xbase::Table& mail = module.Mail;
    c.caption = "List of Stored Records";
    // The lambda holds a reference to the module's Mail table, so the module must outlive every
    // build of the listing.
    c.build = [&mail](print::RichDoc& doc) { Build_StoredListing(mail, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TStoredListForm::TStoredListForm(Tdmod& module, QWidget* parent)
    : print::ListingWindow(listingConfig(module), parent), m_(module)
{
    const IniFile ini(m_.SettingsPath());
    const long top = ini.readInteger(kSection, "Top", -1);
    const long left = ini.readInteger(kSection, "Left", -1);
    const long height = ini.readInteger(kSection, "Height", -1);
    const long width = ini.readInteger(kSection, "Width", -1);
    // A missing value (-1) or zero in either dimension leaves the window at its current size.
    if (width > 0 && height > 0) resize(int(width), int(height));
    // Only Top decides whether the window is centred; with no primary screen it stays where it is.
    if (top == -1) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    } else {
        move(int(left), int(top));
    }
}

TStoredListForm::~TStoredListForm()
{
    try {
        IniFile ini(m_.SettingsPath());
        // The values are saved as text; the constructor reads them back as integers.
        ini.writeString(kSection, "Top", std::to_string(y()));
        ini.writeString(kSection, "Left", std::to_string(x()));
        ini.writeString(kSection, "Height", std::to_string(height()));
        ini.writeString(kSection, "Width", std::to_string(width()));
        ini.save();
    } catch (...) {
        // A settings file that cannot be written costs only the window's place.
    }
}

} // namespace bw::mail
