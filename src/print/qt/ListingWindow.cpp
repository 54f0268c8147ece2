/*
 * A dialog that shows one listing in a text edit, with menus, a speed-button tool bar and a Close
 * button built from a ListingConfig. Each time it is shown, the builder fills a RichDoc and
 * setDocument loads it, replacing earlier text and edits. Save and Print read the text back
 * through document(), so what is saved or printed includes the user's edits. The file and printer
 * dialogs are reached only through the chooseSaveFile and choosePrinter members set in the
 * constructor, so a caller may replace them.
 */
#include "print/qt/ListingWindow.h"

#include "print/OutputFile.h"
#include "print/qt/PrintDialogs.h"
#include "print/qt/PrinterCanvas.h"
#include "print/qt/RichTextBridge.h"
#include "print/Rtf.h"
#include "data/CommandGuard.h"
#include "data/ui/HelpOpener.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace bw::print {

QString qtFileFilter(const QString& pipeFilter)
{
    // Pairs are read as description then pattern; an odd last part has no pattern and is dropped.
    // For example "Text|*.txt;*.log" becomes "Text (*.txt *.log)", while "Text files
    // (*.rtf)|*.rtf" keeps its description as it is.
    const QStringList parts = pipeFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QString pattern = QString(parts[i + 1]).replace(';', ' ');
        out << (desc.contains('(') ? desc : desc + " (" + pattern + ")");
    }
    // A filter with no '|' runs no loop step and is passed to Qt unchanged.
    if (out.isEmpty() && !pipeFilter.isEmpty()) out << pipeFilter;
    return out.join(";;");
}

ListingWindow::ListingWindow(ListingConfig config, QWidget* parent)
    : QDialog(parent), config_(std::move(config))
{
    // Runs before the text edit is made, so that Arial and Courier New in the listing show with
    // their Liberation substitutes.
    installFontSubstitutes();
    setWindowTitle(config_.caption);
    setSizeGripEnabled(true);
    resize(820, 600);

    edit_ = new QTextEdit(this);
    edit_->setAcceptRichText(config_.richText);
    edit_->setLineWrapMode(config_.wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    // Tab types a tab into the listing instead of moving focus.
    edit_->setTabChangesFocus(false);
    // text typed where the listing set no format is Arial 10, as the listings' own text
    edit_->document()->setDefaultFont(toQFont(Font{}));

    menuBar_ = new QMenuBar(this);
    toolBar_ = new QToolBar(this);
    closeButton_ = new QPushButton(config_.closeCaption, this);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    tabs_ = new QTabBar(this);
    tabs_->setVisible(config_.tabStrip);

    // The menu bar and tool bar must exist before these fill them.
    buildMenus();
    buildToolBar();

    auto* top = new QHBoxLayout;
    top->addWidget(toolBar_);
    top->addStretch(1);
    top->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addLayout(top);
    layout->addWidget(tabs_);
    layout->addWidget(edit_, 1);

    chooseSaveFile = [this](const QString& title, const QString& filter, const QString& proposed) {
        QFileDialog dlg(this, title, QString(), qtFileFilter(filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        QString ext = config_.defaultExtension;
        // Qt wants the suffix without its dot: ".rtf" becomes "rtf".
        dlg.setDefaultSuffix(ext.startsWith('.') ? ext.mid(1) : ext);
        if (!proposed.isEmpty()) dlg.selectFile(proposed);
        // A cancelled dialog gives an empty path, which saveAs takes as "do nothing".
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().front();
    };
    choosePrinter = [this](QPrinter& printer) { return askPrinter(this, printer); };
}

void ListingWindow::buildMenus()
{
    // The action's object name is its visible name, which action() looks it up by.
    auto add = [this](QMenu* menu, const QString& name, auto slot) {
        QAction* a = menu->addAction(name);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        actions_.append(a);
    };
    QMenu* file = menuBar_->addMenu("File");
    add(file, "Save As", [this] { saveAs(); });
    add(file, "Print", [this] { print(); });
    add(file, "Exit", [this] { close(); });
    QMenu* edit = menuBar_->addMenu("Edit");
    add(edit, "Select All", [this] { edit_->selectAll(); });
    add(edit, "Undo", [this] { edit_->undo(); });
    add(edit, "Copy", [this] { copyAll(); });
    add(edit, "Paste", [this] { edit_->paste(); });
    add(edit, "Cut", [this] { edit_->cut(); });
    // Help is an action placed directly on the menu bar, not a menu.
    QAction* help = menuBar_->addAction("Help");
    help->setObjectName("Help");
    connect(help, &QAction::triggered, this, guarded([this] { runHelp(); }));
    actions_.append(help);
}

void ListingWindow::runHelp()
{
    // A listing's own help takes the place of the general help document.
    if (config_.help) config_.help();
    else showHelp(this, kGeneralHelpDocument);
}

void ListingWindow::buildToolBar()
{
    struct Command {
        const char* name;
        const char* icon;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"Save As", "document-save-as", [this] { saveAs(); }},
        {"Print", "document-print", [this] { print(); }},
        {"Exit", "application-exit", [this] { close(); }},
        {"Copy", "edit-copy", [this] { copyAll(); }},
        {"Paste", "edit-paste", [this] { edit_->paste(); }},
        {"Cut", "edit-cut", [this] { edit_->cut(); }},
        {"Undo", "edit-undo", [this] { edit_->undo(); }},
        {"About", "help-about", [this] { runHelp(); }},
    };
    bool allIcons = true;
    for (const QString& hint : config_.speedHints) {
        // "Print|Prints the list" gives tooltip "Print" and status "Prints the list"; section(…,
        // 1) keeps everything after the first '|'.
        const QString tip = hint.section('|', 0, 0);
        const QString status = hint.section('|', 1);
        const Command* cmd = nullptr;
        // A command is found by its exact name; a hint naming none still gets a button, with no
        // icon and nothing connected.
        for (const auto& c : commands)
            if (tip == QLatin1String(c.name)) cmd = &c;
        QIcon icon = cmd ? QIcon::fromTheme(cmd->icon) : QIcon();
        // One missing theme icon makes the whole bar text-only, so the buttons stay alike.
        allIcons = allIcons && !icon.isNull();
        QAction* a = toolBar_->addAction(icon, tip);
        a->setObjectName("speed " + tip);
        a->setToolTip(tip);
        a->setStatusTip(status);
        if (cmd) {
            auto run = cmd->run;
            connect(a, &QAction::triggered, this, guarded([run] { run(); }));
        }
    }
    toolBar_->setToolButtonStyle(allIcons ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
}

QAction* ListingWindow::action(const QString& name) const
{
    // Menu actions are searched first, so "Print" gives the menu's action; "About" is found only
    // as a speed button.
    for (QAction* a : actions_)
        if (a->objectName() == name) return a;
    for (QAction* a : toolBar_->actions())
        if (a->objectName() == "speed " + name) return a;
    return nullptr;
}

QPushButton* ListingWindow::addButton(const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    toolBar_->addWidget(b);
    return b;
}

void ListingWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Rebuilding on every show discards edits made during an earlier showing.
    runCommand([this] { rebuild(); });
}

void ListingWindow::rebuild()
{
    while (tabs_->count() > 0) tabs_->removeTab(0);
    // With no builder, the tabs are emptied but the text is kept.
    if (!config_.build) return;
    RichDoc doc;
    config_.build(doc);
    setDocument(doc);
}

void ListingWindow::setDocument(const RichDoc& doc)
{
    if (config_.richText) {
        // Filled apart from the window, then handed over: the window lays out a new
        // document a page at a time, where one filled in place is laid out whole first
        // (seconds for the catalogue of a large show).
        auto* fresh = new QTextDocument(edit_);
        // A new document does not carry the default font set in the constructor, so it is copied
        // over.
        fresh->setDefaultFont(edit_->document()->defaultFont());
        fillTextDocument(*fresh, doc);
        edit_->setDocument(fresh);  // the document it replaces, the window's own, goes
    } else {
        // Plain mode has one font for the whole widget, taken from the document's format.
        edit_->setFont(toQFont(doc.format()));
        edit_->setPlainText(QString::fromStdString(doc.plainText()));
    }
    // Without this, Undo could step back into the loading of the text or into the previous
    // listing.
    edit_->document()->clearUndoRedoStacks();
    edit_->moveCursor(QTextCursor::Start);
}

RichDoc ListingWindow::document() const
{
    if (config_.richText) return richDocFromTextDocument(*edit_->document());
    RichDoc doc;
    QFont f = edit_->font();
    // Liberation families are mapped back to layout names, e.g. "Liberation Sans" to "Arial", so
    // the document prints as it was laid out.
    doc.setFont(layoutFontName(f.family()), f.pointSizeF(), f.bold(), f.italic(), f.underline());
    // The whole text goes in as one line; an empty edit yields a document with no lines.
    if (!edit_->document()->isEmpty()) doc.addLine(edit_->toPlainText().toStdString());
    return doc;
}

void ListingWindow::copyAll()
{
    edit_->selectAll();
    edit_->copy();
}

void ListingWindow::saveAs()
{
    QString path = chooseSaveFile(config_.saveTitle, config_.saveFilter, config_.proposedFileName);
    if (path.isEmpty()) return;
    QString error;
    // The error text comes from the writer, shown under the save dialog's title.
    if (!saveTo(path, &error)) QMessageBox::warning(this, config_.saveTitle, error);
}

bool ListingWindow::saveTo(const QString& path, QString* error) const
{
    if (config_.saveAsRtf) {
        std::string e;
        // Goes through document(), so the RTF holds the on-screen text and formatting with the
        // user's edits.
        bool ok = saveRtfFile(document(), path.toStdString(), &e);
        if (!ok && error) *error = QString::fromStdString(e);
        return ok;
    }
    QByteArray data = edit_->toPlainText().toUtf8();
    // The last line is ended with a newline: "a\nb" is written as "a\nb\n"; empty text gives an
    // empty file.
    if (!data.isEmpty() && !data.endsWith('\n')) data += '\n';
    std::string e;
    const bool ok = writeOutputFile(path.toStdString(), std::string_view(data.constData(), size_t(data.size())), &e);
    if (!ok && error) *error = QString::fromStdString(e);
    return ok;
}

void ListingWindow::print()
{
    // The shared printer, reset for this job with the listing's title, orientation and paper.
    QPrinter& printer = jobPrinter(config_.print.title, config_.print.orientation, config_.print.paper);
    if (!choosePrinter(printer)) return;
    // printTo returns 0 pages when the printer could not be opened.
    if (printTo(printer) == 0)
        QMessageBox::warning(this, windowTitle(), "The printer could not be opened.");
}

int ListingWindow::printTo(QPrinter& printer) const
{
    // The printer was set up on the paper setting; the paper chosen in the print dialog
    // is the one printed on.
    RichPrintSetup setup = config_.print;
    setup.paper.reset();
    // Prints document(), the text as it stands on screen.
    return printRichDocOn(printer, document(), setup);
}

} // namespace bw::print
