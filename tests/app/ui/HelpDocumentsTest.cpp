// Every help document the Help menu and the help buttons name ships with the program and
// reads as rich text (or plain text for the version notes).
#include "widgets/Thelpform.h"

#include "data/Version.h"

#include <QTextEdit>

#include <gtest/gtest.h>

TEST(HelpDocuments, EveryDocumentLoadsAndOpensWithItsTitle)
{
    const std::pair<const char*, const char*> documents[] = {
        {"brindlereadfirst.rtf", "Read First - Setting Defaults"},
        {"brindlehowto.rtf", "Starting A Show"},
        {"gentips.rtf", "General Tips"},
        {"brindleclassinfo.rtf", "Adding a New Show Class"},
        {"brindleaddsection.rtf", "Adding a New Show Section"},
        {"brindletransfer.rtf", "Transfer A Show Between PC's"},
        {"brindleimport.rtf", "Importing Entries from a Spreadsheet"},
        {"~brindleNotes.txt", "Brindlewick Manager - Version History"},
    };
    for (auto [name, title] : documents) {
        Thelpform form(name);
        QString error;
        ASSERT_TRUE(form.load(name, &error)) << name << ": " << error.toStdString();
        const QString text = form.textEdit()->toPlainText();
        EXPECT_TRUE(text.startsWith(title)) << name << ": " << text.left(60).toStdString();
    }
}

TEST(HelpDocuments, VersionHistoryNamesThisVersion)
{
    Thelpform form("~brindleNotes.txt");
    ASSERT_TRUE(form.load("~brindleNotes.txt"));
    EXPECT_TRUE(form.textEdit()->toPlainText().contains(QString("Version ") + bw::programVersion()));
}
