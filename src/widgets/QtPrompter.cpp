/*
 * Implements Prompter with Qt dialogs parented on parentWidget(): the program's message and input
 * dialogs, QMessageBox, QFileDialog and QPrintDialog. Each answer comes back in the Prompter's own
 * types, and std::nullopt means the dialog was cancelled. toQtFilter converts the program's
 * "|"-separated filters into the form fileDialog hands to Qt.
 */
#include "widgets/QtPrompter.h"

#include "print/qt/PrintDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "widgets/MessageDialog.h"

namespace bw {

QtPrompter::QtPrompter(QWidget* parent) : parent_(parent) {}
QtPrompter::~QtPrompter() = default;

QWidget* QtPrompter::parentWidget() const
{
    // parent_ is a QPointer, so once the given widget is destroyed it reads null and the active
    // window is used instead. That window may itself be null.
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

char QtPrompter::Show_Message(const std::string& caption, const std::string& icon,
                              const std::string& text, const std::string& buttons)
{
    return bw::Show_Message(caption, icon, text, buttons, parentWidget());
}

std::optional<std::string> QtPrompter::Ask_Text(const std::string& caption, const std::string& prompt,
                                                const std::string& preset, const std::string& icon)
{
    return bw::Ask_Text(caption, prompt, preset, icon, parentWidget());
}

BoxButton QtPrompter::Message_Box(BoxKind kind, const std::string& caption, const std::string& text,
                                  const std::vector<BoxButton>& buttons)
{
    // One table serves both ways: it builds the set of buttons shown, and it turns the button
    // pressed back into a BoxButton.
    static const std::pair<BoxButton, QMessageBox::StandardButton> kMap[] = {
        {BoxButton::Ok, QMessageBox::Ok},       {BoxButton::Cancel, QMessageBox::Cancel},
        {BoxButton::Yes, QMessageBox::Yes},     {BoxButton::No, QMessageBox::No},
        {BoxButton::Abort, QMessageBox::Abort}, {BoxButton::Retry, QMessageBox::Retry},
        {BoxButton::Ignore, QMessageBox::Ignore},
    };
    // Any kind not listed in the switch keeps the information icon.
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case BoxKind::Information: icon = QMessageBox::Information; break;
    case BoxKind::Warning: icon = QMessageBox::Warning; break;
    case BoxKind::Error: icon = QMessageBox::Critical; break;
    case BoxKind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons set;
    // A BoxButton with no entry in kMap is left out of the box.
    for (BoxButton b : buttons)
        for (const auto& [ours, qt] : kMap)
            if (ours == b) set |= qt;
    // An empty or unmappable list still gets an OK button, so the box can always be answered.
    if (!set) set = QMessageBox::Ok;
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), set, parentWidget());
    const int pressed = box.exec();
    for (const auto& [ours, qt] : kMap)
        if (qt == pressed) return ours;
    // Closed without a button: the way out the box offers.
    for (BoxButton b : {BoxButton::Cancel, BoxButton::No})
        for (BoxButton offered : buttons)
            if (offered == b) return b;
    // When neither Cancel nor No is offered, the answer is the last button asked for, or Ok for an
    // empty list. For example, {Yes, No} closed with Escape gives No, and {Yes} gives Yes.
    return buttons.empty() ? BoxButton::Ok : buttons.back();
}

QString toQtFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // The text is read in pairs, and a trailing description with no pattern is dropped. "Show
    // files (*.bws)|*.bws|All (*.*)|*.*" becomes "Show files (*.bws);;All (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // "*.txt;*.rtf" becomes "*.txt *.rtf", and empty items between separators are skipped.
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        // Qt takes the patterns from a parenthesis at the end of the description.
        description.remove(QRegularExpression("\\s*\\([^()]*\\)$"));
        out << description + " (" + patterns + ")";
    }
    return out.join(";;");
}

std::optional<std::string> QtPrompter::fileDialog(const FileRequest& request, bool save)
{
    QFileDialog dlg(parentWidget(), QString::fromStdString(request.title));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only a file that exists; saving accepts any name.
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.filter.empty()) dlg.setNameFilter(toQtFilter(request.filter));
    QString ext = QString::fromStdString(request.defaultExt);
    // Qt's default suffix is given without its dot, so ".ics" and "ics" both become "ics".
    if (ext.startsWith('.')) ext.remove(0, 1);
    if (!ext.isEmpty()) dlg.setDefaultSuffix(ext);
    // A name typed without an extension takes that of the file type chosen in the dialog
    // ("Calendar (*.ics)" and "schedule" make schedule.ics); a type that allows any file
    // leaves the request's own.
    if (save)
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, ext](const QString& filter) {
            // The regular expression takes the first "(*.ext" that is followed by a space, ";" or
            // ")". "(*.*)" does not match, so that filter falls back to the request's extension.
            static const QRegularExpression single(R"(\(\*\.([A-Za-z0-9]+)[ ;)])");
            const QRegularExpressionMatch m = single.match(filter);
            dlg.setDefaultSuffix(m.hasMatch() ? m.captured(1) : ext);
        });
    if (!request.folder.empty()) dlg.setDirectory(QString::fromStdString(request.folder));
    if (!request.fileName.empty()) dlg.selectFile(QString::fromStdString(request.fileName));
    // Both a rejected dialog and an accepted one with nothing selected count as no answer.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front().toStdString();
}

std::optional<std::string> QtPrompter::Ask_Open_File(const FileRequest& request)
{
    return fileDialog(request, false);
}

std::optional<std::string> QtPrompter::Ask_Save_File(const FileRequest& request)
{
    return fileDialog(request, true);
}

std::optional<std::string> QtPrompter::Ask_Folder(const std::string& title, const std::string& folder)
{
    // The folder dialog returns an empty string when cancelled, and that becomes no answer.
    QString chosen = QFileDialog::getExistingDirectory(parentWidget(), QString::fromStdString(title),
                                                       QString::fromStdString(folder));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

std::optional<PrintChoice> QtPrompter::Ask_Print(const PrintRequest& request)
{
    // The dialog edits this printer in place, so the choice is read back from the printer
    // afterwards.
    QPrinter& printer = print::jobPrinter(
        request.title, request.landscape ? print::Orientation::Landscape : print::Orientation::Portrait, std::nullopt);
    printer.setCopyCount(request.copies);
    QPrintDialog dlg(&printer, parentWidget());
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    PrintChoice choice;
    choice.printerName = printer.printerName().toStdString();
    choice.outputFile = printer.outputFileName().toStdString();
    choice.copies = printer.copyCount();
    choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return choice;
}

} // namespace bw
