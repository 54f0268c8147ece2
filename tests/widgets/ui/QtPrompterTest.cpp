// The program's own file dialogs, driven as the user drives them.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "widgets/QtPrompter.h"

// A name typed without an extension takes the extension of the file type chosen in the
// save dialog; a typed extension stands.
TEST(QtPrompter, TheChosenFileTypeGivesTheExtensionOfANameTypedWithout)
{
    bwtest::TempDir dir;
    bw::QtPrompter prompter;
    struct Case {
        int type;  // 0: Spreadsheet (*.csv), 1: Calendar (*.ics), 2: All files
        const char* typed;
        const char* saved;
    };
    for (const Case& c : {Case{1, "schedule", "schedule.ics"}, Case{0, "schedule", "schedule.csv"},
                          Case{2, "schedule", "schedule.csv"}, Case{1, "schedule.csv", "schedule.csv"}}) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.typed);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(types && name);
            // As a click on a file type does.
            types->setCurrentIndex(c.type);
            emit types->activated(c.type);
            emit types->textActivated(types->itemText(c.type));
            name->setText(c.typed);
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as Save does
        });
        bw::FileRequest request;
        request.title = "Export Schedule";
        request.filter = "Spreadsheet (*.csv)|*.csv|Calendar (*.ics)|*.ics|All files (*.*)|*";
        request.defaultExt = ".csv";
        request.folder = dir.path().string();
        const std::optional<std::string> chosen = prompter.Ask_Save_File(request);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, dir.file(c.saved));
    }
}
