/*
 * Builds the widgets shared by the settings dialogs: a row of Okay, Cancel, Apply and Help
 * buttons, titled radio-button groups, tab pages with their own layouts, a line-edit text reader
 * and a focus filter for boxes showing "Unknown". Each helper parents what it creates to a widget
 * passed in, so Qt's parent ownership frees it. Callers wire the returned Okay and Apply buttons
 * and radio groups to their own handlers.
 */
#include "setup/ui/SettingsParts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Settings.h"
#include "widgets/Thelpform.h"

namespace bw {

namespace {

const char* const kHelpDocument = "brindlereadfirst.rtf";

class SelectUnknownFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && event->type() == QEvent::FocusIn && edit->text() == ini::kUnknown)
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        // Returning false lets every event, including this focus-in, reach the box as usual.
        return false;
    }
};

} // namespace

SettingsButtons addSettingsButtons(QDialog* window, QVBoxLayout* layout)
{
    SettingsButtons b;
    auto* row = new QHBoxLayout;
    row->addStretch();
    b.okay = new QPushButton("Okay ", window);
    b.cancel = new QPushButton("Cancel ", window);
    b.apply = new QPushButton("Apply", window);
    b.help = new QPushButton("Help ", window);
    for (QPushButton* p : {b.okay, b.cancel, b.apply, b.help}) {
        // With autoDefault off on every button, Okay stays the only default button. Enter then
        // triggers Okay rather than whichever button last had focus.
        p->setAutoDefault(false);
        row->addWidget(p);
    }
    b.okay->setDefault(true);
    layout->addLayout(row);
    QObject::connect(b.cancel, &QPushButton::clicked, window, &QDialog::reject);
    QObject::connect(b.help, &QPushButton::clicked, window, guarded([window] { showHelp(window, kHelpDocument); }));
    return b;
}

QButtonGroup* radioGroup(const QString& title, const QStringList& items, QVBoxLayout* into, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        // Each button's id is its index in items, so checkedId() maps straight onto a stored
        // setting number and is -1 while none is checked.
        group->addButton(r, i);
        l->addWidget(r);
    }
    into->addWidget(box);
    return group;
}


QWidget* settingsPage(QTabWidget* pages, const QString& title, QVBoxLayout*& layout)
{
    auto* w = new QWidget(pages);
    // layout is an out parameter set to the page's new layout, so the caller adds its widgets to
    // it.
    layout = new QVBoxLayout(w);
    pages->addTab(w, title);
    return w;
}

std::string boxText(const QLineEdit* e) { return e->text().toStdString(); }

// The filter is parented to the edit, so it is deleted with it.
void selectUnknownOnFocus(QLineEdit* edit) { edit->installEventFilter(new SelectUnknownFilter(edit)); }

} // namespace bw
