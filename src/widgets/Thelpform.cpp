/*
 * Shows one built-in help document in a read-only text view and prints it. The constructor builds
 * the view and buttons and sets choosePrinter to the print dialog. The first showEvent calls load,
 * which reads the document from the resources registered by registerHelpDocuments: names ending in
 * ".rtf" go through the RTF reader into the view's document, and any other name is read as UTF-8
 * plain text. print asks choosePrinter for a printer, then printTo lays out the view's current
 * document.
 */
#include "widgets/Thelpform.h"

#include "print/qt/PrintDialogs.h"
#include "print/qt/PrinterCanvas.h"
#include "print/qt/RichTextBridge.h"
#include "print/RichTextPrinter.h"
#include "print/Rtf.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace bw::print;

// The help documents are resources of the program's window library, which is a static
// library: its resources have to be registered by name.
static void registerHelpDocuments()
{
    // A function-local static is initialised once, so Q_INIT_RESOURCE runs a single time even
    // though both the constructor and documentPath call this function.
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)registered;
}

Thelpform::Thelpform(QString documentName, QWidget* parent)
    : QDialog(parent), documentName_(std::move(documentName))
{
    registerHelpDocuments();
    installFontSubstitutes();
    setWindowTitle("Help");
    resize(760, 620);
    edit_ = new QTextEdit(this);
    edit_->setReadOnly(true);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    printButton_ = new QPushButton("Print", this);
    closeButton_ = new QPushButton("Close", this);
    connect(printButton_, &QPushButton::clicked, this, &Thelpform::print);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_, 1);
    layout->addLayout(buttons);

    // Default chooser; print stops without printing when it returns false, and tests can assign
    // another function after construction.
    choosePrinter = [this](QPrinter& printer) { return askPrinter(this, printer); };
}

QString Thelpform::documentPath(const QString& documentName)
{
    // Registering here lets the path resolve before any help window has been built.
    registerHelpDocuments();
    return ":/help/" + documentName;
}

bool Thelpform::load(const QString& documentName, QString* error)
{
    QFile f(documentPath(documentName));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = "Cannot open file \"" + documentName + "\". The help document is missing.";
        return false;
    }
    QByteArray data = f.readAll();
    // Case-insensitive, so "NOTES.RTF" takes the RTF path and "notes.txt" shows as plain text.
    if (!documentName.endsWith(".rtf", Qt::CaseInsensitive)) {
        edit_->setPlainText(QString::fromUtf8(data));
        return true;
    }
    RtfReadResult r = readRtf(data.toStdString());
    // A null document means the RTF could not be read; r.error holds the reason.
    if (!r.doc) {
        if (error) *error = documentName + ": " + QString::fromStdString(r.error);
        return false;
    }
    fillTextDocument(*edit_->document(), *r.doc);
    // Opens the view at the top of the document.
    edit_->moveCursor(QTextCursor::Start);
    return true;
}

void Thelpform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loads only on the first show, so showing the dialog again keeps the loaded text.
    if (loaded_) return;
    loaded_ = true;
    QString error;
    if (!load(documentName_, &error)) {
        // shown once the window stands, as the program shows any other failure
        QTimer::singleShot(0, this, [this, error] {
            QMessageBox::critical(this, QApplication::applicationDisplayName(), error);
        });
    }
}

int Thelpform::printTo(QPrinter& printer) const
{
    RichPrintSetup setup;
    setup.topMm = setup.bottomMm = setup.leftMm = setup.rightMm = 30;
    setup.pageBorders = true;
    // Prints what the view holds, converted back into a rich document, rather than rereading the
    // resource.
    return printRichDocOn(printer, richDocFromTextDocument(*edit_->document()), setup);
}

void Thelpform::print()
{
    QPrinter& printer = bw::print::jobPrinter(documentName_.toStdString(), bw::print::Orientation::Portrait, std::nullopt);
    if (!choosePrinter(printer)) return;
    // A result of 0 from printTo is taken as the printer not opening.
    if (printTo(printer) == 0) QMessageBox::warning(this, windowTitle(), "The printer could not be opened.");
}

void openHelpWindow(QWidget* parent, const QString& documentName)
{
    // exec blocks until the dialog closes; the dialog lives on this stack frame and is destroyed
    // on return.
    Thelpform form(documentName, parent);
    form.exec();
}
