/*
 * A modal dialog that lists the judges register in a check list and prints address labels for the
 * ticked judges. The Index menu's three checkable actions, kept in orderActions_, set the
 * register's order and rebuild the list. showEvent centres the window, checks the action matching
 * the register's current tag and fills the list. The stock chooser reshapes the start panel, and
 * PrintClick passes every row with its tick state, the chosen stock and the start position to the
 * printing routine. While a run is going, printing_ turns Close into a request to stop it through
 * aborted_.
 */
#include "labels/ui/TJudgeLabelsForm.h"

#include <QAction>
#include <QActionGroup>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "data/Tdmod.h"
#include "labels/JudgeLabels.h"
#include "print/qt/LabelStartPanel.h"
#include "widgets/LabelStockChooser.h"
#include "data/CommandGuard.h"
#include "widgets/GroupCheckList.h"

namespace bw::labels {

TJudgeLabelsForm::TJudgeLabelsForm(Tdmod& module, QWidget* parent) : QDialog(parent), m_(module)
{
    setWindowTitle("Judge Labels");
    // The register is opened here, before showEvent and setOrder read its order and records.
    m_.Open_Judges();
    auto* outer = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    outer->setMenuBar(menu);
    menu->addMenu("&File")->addAction("Exit", this, guarded(m_.prompter(), [this] { CloseClick(); }));
    QMenu* index = menu->addMenu("&Index");
    auto* group = new QActionGroup(this);
    // Each action carries its order tag as data, which showEvent and setOrder compare to decide
    // the checked action; the action group lets only one action stay checked.
    for (const auto& [text, tag] : {std::pair{"Last Name", "NAME"}, {"ID Number", "JUDGENUM"}, {"Postal Code", "ZIP"}}) {
        QAction* a = index->addAction(text);
        a->setCheckable(true);
        a->setData(QString(tag));
        group->addAction(a);
        orderActions_.append(a);
        connect(a, &QAction::triggered, this, [this, tag = QString(tag)] { setOrder(tag); });
    }

    list_ = new GroupCheckList(this);
    list_->clearButton()->hide();
    list_->list()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* tools = new QHBoxLayout;
    tools->addWidget(list_->selectAllButton());
    tools->addWidget(list_->selectOppositeButton());
    auto* print = new QPushButton("Print", this);
    close_ = new QPushButton("Close", this);
    tools->addWidget(print);
    tools->addWidget(close_);
    tools->addStretch();
    outer->addLayout(tools);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Select the Judges to have labels printed", this));
    left->addWidget(list_, 1);
    body->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    selected_ = new QLabel("Selected records = 0", this);
    right->addWidget(selected_);
    stocks_ = new LabelStockChooser(m_.ProgramFolder, m_.prompter(), print::LabelStock::judge().name, this);
    right->addWidget(stocks_);
    // The panel defaults to the 21-label, 3-across sheet, and stockChosen reshapes it to whichever
    // stock is picked.
    start_ = new print::LabelStartPanel("Select Label to start printing with", 21, 3, this);
    start_->setNotes("Avery Labels #  J8160", "3 - Across -- 21 labels per page");
    right->addWidget(start_);
    body->addLayout(right);
    outer->addLayout(body, 1);

    connect(list_, &GroupCheckList::tickedCountChanged, this,
            [this](int n) { selected_->setText("Selected records = " + QString::number(n)); });
    connect(stocks_, &LabelStockChooser::stockChosen, this, guarded(m_.prompter(), [this](const print::LabelStock& s) {
                start_->setLabels(s.perSheet(), s.across());
                // The default judge stock keeps its fixed notes; any other stock gets notes built
                // from its name and geometry.
                if (s.name == print::LabelStock::judge().name)
                    start_->setNotes("Avery Labels #  J8160", "3 - Across -- 21 labels per page");
                else
                    start_->setNotes(QString::fromStdString(s.name),
                                     QString("%1 - Across -- %2 labels per page").arg(s.across()).arg(s.perSheet()));
            }));
    connect(print, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { PrintClick(); }));
    connect(close_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { CloseClick(); }));
    resize(860, 520);
}

void TJudgeLabelsForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The frame is centred on the primary screen's available area; this step is skipped when there
    // is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    runCommand(m_.prompter(), [this] {
        const QString tag = QString::fromStdString(m_.Judges.currentTag()).toUpper();
        // An empty tag counts as NAME, and upper-casing lets a tag such as "zip" match the ZIP
        // action.
        for (QAction* a : orderActions_) a->setChecked(a->data().toString() == (tag.isEmpty() ? "NAME" : tag));
        rebuildList();
    });
    // Every showing resets the start position to label 1 and restores the Close text.
    start_->press(1);
    close_->setText("Close");
}

void TJudgeLabelsForm::rebuildList()
{
    list_->clear();
    for (const JudgeItem& item : judgeCheckList(m_.Judges)) {
        const QString text = QString::fromStdString(item.text);
        // The text serves as both the display and the code; PrintClick reads it back through
        // code(i).
        list_->addItem(text, text);
    }
    selected_->setText("Selected records = 0");
}

void TJudgeLabelsForm::setOrder(const QString& tag)
{
    m_.Judges.setOrder(tag.toStdString());
    // The checked action is set here as well, so a call that does not come from the menu still
    // updates the menu.
    for (QAction* a : orderActions_) a->setChecked(a->data().toString() == tag);
    rebuildList();
}

void TJudgeLabelsForm::PrintClick()
{
    std::vector<JudgeItem> items;
    // Every row is sent in list order with its tick flag, not only the ticked ones.
    for (int i = 0; i < list_->count(); ++i) items.push_back({list_->code(i).toStdString(), list_->isTicked(i)});
    aborted_ = false;
    // For the length of the run, printing_ makes CloseClick request a stop instead of closing, and
    // the button text says so.
    printing_ = true;
    close_->setText("Abort Printing");
    const auto result = printOnChosenPrinter(
        this, choosePrinter, [this] { return aborted_; },
        [&](print::Canvas& canvas, const RunControl& control) {
            return printJudgeLabels(m_.Judges, items, canvas, control, stocks_->stock());
        },
        start_->start());
    // Reset before the result is checked, so a cancelled print dialog leaves Close working
    // normally.
    printing_ = false;
    close_->setText("Close");
    if (!result) return;  // the print dialog was cancelled
    m_.prompter().Message_Box(BoxKind::Information, "", result->aborted ? "Printing aborted" : "All Done!");
    // A finished or aborted run closes the dialog; only a cancelled print dialog keeps it open.
    accept();
}

void TJudgeLabelsForm::CloseClick()
{
    if (printing_) aborted_ = true;
    else reject();
}

} // namespace bw::labels
