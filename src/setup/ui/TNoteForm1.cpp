/*
 * Shows a modal "Special Info" note with fixed text and one Okay button that accepts the dialog.
 * noteText is static, so the text can be read without building the window. The button is both the
 * default and the focused widget, so Enter closes the note as well as a click.
 */
#include "setup/ui/TNoteForm1.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Returns a string literal, so the pointer stays valid for the life of the program.
const char* TNoteForm1::noteText()
{
    return "    You have not specified your preferred Show Sections under\n"
           "        Tools\\Club Defaults\\Show Sections     from the Main Screen.\n"
           "\n"
           "    Therefore all the Sections and Classes from the ALL Show  Classes\n"
           "    database will be shown below after you have selected the Club.\n"
           "\n"
           "        Click the CANCEL button to return to the Main Screen\n"
           "        to update your Preferences.";
}

TNoteForm1::TNoteForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Special Info");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(noteText(), this);
    layout->addWidget(text);
    okay_ = new QPushButton("Okay", this);
    okay_->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(okay_);
    row->addStretch();
    layout->addLayout(row);
    connect(okay_, &QPushButton::clicked, this, &QDialog::accept);
    okay_->setFocus();
}
