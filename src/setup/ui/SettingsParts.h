#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QButtonGroup;
class QDialog;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace bw {

// What both settings windows (TGeneralDefaultsForm, TClubDefaultsForm1) are made of.

// The buttons both settings windows share: "Okay " (apply and close), "Cancel ",
// "Apply" and "Help ".
struct SettingsButtons {
    QPushButton* okay;
    QPushButton* cancel;
    QPushButton* apply;
    QPushButton* help;
};

// Adds the buttons in a row at the end of layout; Cancel closes, Help shows the help.
SettingsButtons addSettingsButtons(QDialog* window, QVBoxLayout* layout);

// A titled group of radio buttons, numbered from 0 in the order given, added to into.
QButtonGroup* radioGroup(const QString& title, const QStringList& items, QVBoxLayout* into, QWidget* parent);

// A new page of pages with its layout.
QWidget* settingsPage(QTabWidget* pages, const QString& title, QVBoxLayout*& layout);

// A box still showing "Unknown" has its text selected when clicked into, so that what
// the user types replaces it (Tab into a box selects it anyway).
void selectUnknownOnFocus(QLineEdit* edit);

std::string boxText(const QLineEdit* e);

} // namespace bw
