/*
 * Sets up a listing window holding the source table's e-mail addresses as one string, built by
 * Build_EmailString and saved as a plain-text file.
 */
#include "mail/ui/TEmailStringForm1.h"

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "print/Paper.h"
#include "mail/MailListings.h"

namespace bw::mail {

print::ListingConfig TEmailStringForm1::listingConfig(Tdmod& module, xbase::Table& source)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "String of Emails";
    c.speedHints << "About|";
    c.saveFilter = "Text files (*.txt)|*.txt";
    c.defaultExtension = ".txt";
    // Together with the .txt filter and extension, this makes Save write plain text rather than
    // RTF.
    c.saveAsRtf = false;
    // The source table is captured by reference and must stay open for as long as the window can
    // rebuild its text.
    c.build = [&source](print::RichDoc& doc) { mail::Build_EmailString(source, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TEmailStringForm1::TEmailStringForm1(Tdmod& module, xbase::Table& source, QWidget* parent)
    : print::ListingWindow(listingConfig(module, source), parent) {}

} // namespace bw::mail
