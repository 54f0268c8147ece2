/*
 * Shows the catalogue grouping codes as plain text in a listing window configured by
 * groupListConfig. Printing goes line by line through a PrinterCanvas instead of through the
 * listing window's own printing. The constructor points the Print action and its speed button at
 * printList, which picks a printer and then calls printOn.
 */
#include "setup/ui/TCatGrpListForm.h"

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>

#include "data/Tdmod.h"
#include "print/qt/PrintDialogs.h"
#include "print/qt/PrinterCanvas.h"
#include "setup/CodeLists.h"
#include "data/CommandGuard.h"
#include "widgets/Thelpform.h"
#include "print/Paper.h"

namespace bw {

namespace {

print::ListingConfig groupListConfig(Tdmod& m)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(m.prefs.paper);
    c.caption = "List of Catalog Grouping Codes";
    c.richText = false;
    c.wordWrap = false;
    c.speedHints = {"Save As|", "Print|", "Exit|", "Copy|", "Paste|", "Cut|", "Undo|", "About|"};
    c.saveTitle = "Save As";
    c.saveFilter = "Text files (*.txt)|*.txt";
    c.defaultExtension = ".txt";
    c.saveAsRtf = false;
    c.print.title = "Catalog Grouping Codes";
    c.help = [] { showHelp(nullptr, "brindleaddsection.rtf"); };
    // The build callback clears the document and fills it in Courier New 10, one line per entry
    // from groupCodeListLines. It captures the module by reference, so the module must outlive the
    // window.
    c.build = [&m](print::RichDoc& doc) {
        doc.clear();
        doc.setFont("Courier New", 10);
        for (const std::string& line : setup::groupCodeListLines(m.CatGroups)) doc.addLine(line);
    };
    return c;
}

} // namespace

TCatGrpListForm::TCatGrpListForm(Tdmod& m, QWidget* parent) : print::ListingWindow(groupListConfig(m), parent)
{
    // This list prints line by line, not through the rich-text printer.
    for (const char* name : {"Print"}) {
        // For each name, both the menu action and the "speed " toolbar action are rewired; a
        // missing one is skipped. All existing triggered connections are dropped first, so only
        // printList runs.
        for (QAction* a : {action(name), findChild<QAction*>(QString("speed ") + name)}) {
            if (!a) continue;
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, guarded([this] { printList(); }));
        }
    }
    resize(760, 560);
}

bool TCatGrpListForm::printOn(QPrinter& printer)
{
    print::PrinterCanvas canvas(printer);
    std::vector<std::string> lines;
    // The text is taken from the editor as it now stands, split on newlines, rather than read
    // again from the table.
    for (const QString& l : textEdit()->toPlainText().split('\n')) lines.push_back(l.toStdString());
    print::Font f;
    // The editor's font family is mapped to the layout font name the canvas printing uses.
    f.name = print::layoutFontName(textEdit()->font().family());
    setup::printGroupCodeList(canvas, lines, f);
    // Returns false when the canvas reports the job was aborted.
    return !canvas.aborted();
}

void TCatGrpListForm::printList()
{
    QPrinter& printer =
        print::jobPrinter("Catalog Grouping Codes", print::Orientation::Portrait, config().print.paper);
    // If the user cancels the printer choice, nothing is printed.
    if (!choosePrinter(printer)) return;
    printOn(printer);
}

} // namespace bw
