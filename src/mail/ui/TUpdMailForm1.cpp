/*
 * Asks, for one exhibitor whose second owner differs between the mailing list and the current
 * show, which second owner and which first address line to keep. The constructor shows both sides'
 * values, two radio-button questions and three buttons. ask runs the dialog modally, then answer
 * reads the radio states through choices and picks the next step from the result code and the Same
 * for All flag. Okay and Same for All the Rest both accept the dialog; everything else is a
 * rejection and stops the run.
 */
#include "mail/ui/TUpdMailForm1.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Text.h"

namespace bw::mail {

namespace {

// A name or an address as it stands: a label without a buddy shows "&" as it is, and
// plain text shows "<" as it is.
QLabel* plainLabel(const std::string& text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromStdString(text), parent);
    // Without PlainText, Qt could take a string that looks like markup as rich text and render it.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QGroupBox* infoBox(const QString& title, const std::string& owner2, const std::string& address, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    form->addRow("Owner2", plainLabel(owner2, box));
    form->addRow("Address", plainLabel(address, box));
    return box;
}

} // namespace

TUpdMailForm1::TUpdMailForm1(const SecondOwnerCase& about, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Second Owners Differ");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Second Owners differ between Mailing List and Current Show for:", this));
    QLabel* name = plainLabel(about.name, this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(infoBox("Mailing List Info", about.listOwner2, about.listAddress1, this));
    boxes->addWidget(infoBox("Current Show Data", about.showOwner2, about.showAddress1, this));
    layout->addLayout(boxes);

    // Each call adds one labelled row and gives its two buttons their own exclusive group, so
    // answering one question never unchecks the other. The new buttons are handed back through the
    // pointer references.
    auto choice = [this, layout](const QString& question, QRadioButton*& list, QRadioButton*& show) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(question, this));
        list = new QRadioButton("Mailing List", this);
        show = new QRadioButton("Current Show", this);
        auto* group = new QButtonGroup(this);
        group->addButton(list);
        group->addButton(show);
        row->addWidget(list);
        row->addWidget(show);
        row->addStretch();
        layout->addLayout(row);
    };
    choice("Which  OWNER2  Shall I Use?  ", owner2List_, owner2Show_);
    choice("Which   ADDRESS  Shall I Use?  ", addressList_, addressShow_);
    // The defaults keep the list's second owner and take the show's address, so choices() gives
    // {false, true} unless the user changes them.
    owner2List_->setChecked(true);
    addressShow_->setChecked(true);

    okay_ = new QPushButton("Okay", this);
    okay_->setDefault(true);
    sameForRest_ = new QPushButton("Same for All the &Rest", this);
    sameForRest_->setToolTip("Take these choices for every later exhibitor of this show without asking");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setToolTip("Stop processing: the exhibitors before this one stay in the mailing list");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {okay_, sameForRest_, cancel_}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(okay_, &QPushButton::clicked, this, &QDialog::accept);
    // The flag is set before accept so that answer() sees it; Okay leaves it false.
    connect(sameForRest_, &QPushButton::clicked, this, [this] {
        sameForRestChosen_ = true;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

ReplaceChoices TUpdMailForm1::choices() const
{
    return {owner2Show_->isChecked(), addressShow_->isChecked()};
}

SecondOwnerAnswer TUpdMailForm1::answer() const
{
    using Then = SecondOwnerAnswer::Then;
    // A rejected dialog gives Stop but still carries the radio choices as they stand.
    if (result() != QDialog::Accepted) return {choices(), Then::Stop};
    return {choices(), sameForRestChosen_ ? Then::SameForTheRest : Then::AskAgain};
}

SecondOwnerAnswer TUpdMailForm1::ask(QWidget* parent, const SecondOwnerCase& about)
{
    // The dialog lives on the stack: answer() is read after exec returns and before the dialog is
    // destroyed.
    TUpdMailForm1 dialog(about, parent);
    dialog.exec();
    return dialog.answer();
}

} // namespace bw::mail
