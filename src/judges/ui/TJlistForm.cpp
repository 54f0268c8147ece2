/*
 * Fills the shared listing window with the judge list as plain text and sets it to save as .txt.
 * The window's Print action and speed button are rewired to printList, which sets up a portrait
 * job with the configured paper. printOn then prints the window's text line by line under
 * kJudgeListTitle.
 */
#include "judges/ui/TJlistForm.h"

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "judges/Judges.h"
#include "print/Paper.h"
#include "print/TitledList.h"
#include "print/qt/PrintDialogs.h"
#include "print/qt/PrinterCanvas.h"
#include "data/CommandGuard.h"

namespace bw {

namespace {

print::ListingConfig judgeListConfig(Tdmod& m, xbase::Table& judges)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(m.prefs.paper);
    c.caption = "List of Judges";
    c.richText = false;
    c.wordWrap = false;
    c.speedHints = {"Save As|", "Print|", "Exit|", "Copy|", "Paste|", "Cut|", "Undo|", "About|"};
    c.closeCaption = "Done";
    c.saveTitle = "Save As";
    c.saveFilter = "Text files (*.txt)|*.txt";
    c.defaultExtension = ".txt";
    c.saveAsRtf = false;
    c.print.title = kJudgeListTitle;
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    // The table is held by reference, so it must outlive the window. Each build clears the
    // document and adds one line per entry of Judge_ListLines.
    c.build = [&judges](print::RichDoc& doc) {
        doc.clear();
        for (const std::string& line : Judge_ListLines(judges)) doc.addLine(line);
    };
    return c;
}

} // namespace

TJlistForm::TJlistForm(Tdmod& m, xbase::Table& judges, QWidget* parent)
    : print::ListingWindow(judgeListConfig(m, judges), parent)
{
    // The list prints line by line under its title, not through the rich-text printer.
    for (QAction* a : {action("Print"), findChild<QAction*>("speed Print")}) {
        if (!a) continue;
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, guarded([this] { printList(); }));
    }
    resize(800, 500);
}

bool TJlistForm::printOn(QPrinter& printer)
{
    print::PrinterCanvas canvas(printer);
    std::vector<std::string> lines;
    // The lines printed are the window's text as it stands, split on newlines, not a fresh read of
    // the table.
    for (const QString& l : textEdit()->toPlainText().split('\n')) lines.push_back(l.toStdString());
    print::Font f;
    f.name = print::layoutFontName(textEdit()->font().family());
    print::printTitledList(canvas, kJudgeListTitle, lines, f);
    // Returns false when the canvas reports that the print was aborted.
    return !canvas.aborted();
}

void TJlistForm::printList()
{
    QPrinter& printer = print::jobPrinter(kJudgeListTitle, print::Orientation::Portrait, config().print.paper);
    // When choosePrinter returns false, nothing is printed.
    if (!choosePrinter(printer)) return;
    printOn(printer);
}

} // namespace bw
