/*
 * Lists the label stocks read from the data root in a combo box, with a line describing the
 * current stock and a button that opens a form for a new one. reload reads the stocks again and
 * refills the list with its signals blocked, while a choice the user makes updates the description
 * and emits stockChosen. A new stock is written with addLabelStock, then the list is reloaded and
 * that stock chosen. Errors in the slots are routed through guarded with the prompter.
 */
#include "widgets/LabelStockChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/LabelStocks.h"
#include "data/Prompter.h"

namespace bw::labels {

LabelStockChooser::LabelStockChooser(const std::string& dataRoot, Prompter& prompter, const std::string& chosen,
                                     QWidget* parent)
    : QWidget(parent), root_(dataRoot), prompter_(prompter)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Label Stock: ", this));
    list_ = new QComboBox(this);
    row->addWidget(list_, 1);
    new_ = new QPushButton("New Stock...", this);
    new_->setAutoDefault(false);
    row->addWidget(new_);
    layout->addLayout(row);
    description_ = new QLabel(this);
    layout->addWidget(description_);
    // The first choice is made before the handler is connected, so building the widget emits no
    // stockChosen.
    reload(chosen);
    connect(list_, &QComboBox::currentIndexChanged, this, guarded(prompter_, [this] {
        description_->setText(QString::fromStdString(stockDescription(stock())));
        emit stockChosen(stock());
    }));
    connect(new_, &QPushButton::clicked, this, guarded(prompter_, [this] { askNewStock(); }));
}

const print::LabelStock& LabelStockChooser::stock() const
{
    const int i = list_->currentIndex();
    // A current index of -1 or one past the list falls back to the first stock; this relies on
    // stocks_ holding at least one stock.
    return stocks_[size_t(i >= 0 && i < int(stocks_.size()) ? i : 0)];
}

void LabelStockChooser::choose(const std::string& name)
{
    // Every matching name sets the index, so the last match wins; an unknown name leaves the index
    // where reload's refill put it, the first item.
    for (size_t i = 0; i < stocks_.size(); ++i)
        if (stocks_[i].name == name) list_->setCurrentIndex(int(i));
}

void LabelStockChooser::reload(const std::string& chosen)
{
    // Blocks currentIndexChanged while the list is cleared and refilled, so no stockChosen goes
    // out mid-refill and the description is set once at the end.
    const QSignalBlocker quiet(list_);
    stocks_ = labelStocks(root_);
    list_->clear();
    for (const print::LabelStock& s : stocks_) list_->addItem(QString::fromStdString(s.name));
    choose(chosen);
    // Set here because the blocked signal did not update the description.
    description_->setText(QString::fromStdString(stockDescription(stock())));
}

bool LabelStockChooser::addStock(const print::LabelStock& stock)
{
    // A non-empty message from addLabelStock means the stock was refused: it is shown, and the
    // list is not reloaded.
    if (const std::string problem = addLabelStock(root_, stock); !problem.empty()) {
        prompter_.Show_Message("", "", problem);
        return false;
    }
    reload(stock.name);
    // Emitted by hand because reload keeps the combo box quiet.
    emit stockChosen(this->stock());
    return true;
}

void LabelStockChooser::askNewStock()
{
    // The dialog is on the stack and every field is its child, so all of them go when askNewStock
    // returns.
    QDialog d(this);
    d.setWindowTitle("New Label Stock");
    auto* form = new QFormLayout(&d);
    auto* name = new QLineEdit(&d);
    auto* paper = new QComboBox(&d);
    paper->addItems({"A4", "Letter"});
    auto* landscape = new QCheckBox("Print with the sheet turned (landscape)", &d);
    // Counts run from 1 to 40; sizes run from 0 to 400 mm with one decimal.
    auto count = [&](int v) {
        auto* b = new QSpinBox(&d);
        b->setRange(1, 40);
        b->setValue(v);
        return b;
    };
    auto size = [&](double v) {
        auto* b = new QDoubleSpinBox(&d);
        b->setRange(0, 400);
        b->setDecimals(1);
        b->setSuffix(" mm");
        b->setValue(v);
        return b;
    };
    // The form opens on a 3 by 7 grid of 63.5 by 38.1 mm labels, spaced 66.0 mm across and 38.1 mm
    // down, with margins of 7.2 mm left and 15.2 mm top.
    QSpinBox *across = count(3), *down = count(7);
    QDoubleSpinBox *width = size(63.5), *height = size(38.1), *pitchX = size(66.0), *pitchY = size(38.1),
                   *left = size(7.2), *top = size(15.2);
    form->addRow("Name", name);
    form->addRow("Sheet", paper);
    form->addRow("", landscape);
    form->addRow("Labels across", across);
    form->addRow("Labels down", down);
    form->addRow("Label width", width);
    form->addRow("Label height", height);
    form->addRow("Across: from one label to the next", pitchX);
    form->addRow("Down: from one label to the next", pitchY);
    form->addRow("Left margin", left);
    form->addRow("Top margin", top);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // OK does not close the form by itself: it is accepted only when addStock keeps the stock, so
    // a refused stock leaves the entries open to correct. The locals captured by reference stay
    // valid because exec blocks until the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, &d, guarded(prompter_, [&] {
        // Paper index 1 is Letter and any other index A4, following the order given to addItems.
        const print::LabelStock s = print::LabelStock::grid(
            name->text().trimmed().toStdString(),
            paper->currentIndex() == 1 ? print::PaperSize::letter() : print::PaperSize::a4(), across->value(),
            down->value(), width->value(), height->value(), pitchX->value(), pitchY->value(), left->value(),
            top->value(), landscape->isChecked() ? print::Orientation::Landscape : print::Orientation::Portrait);
        if (addStock(s)) d.accept();
    }));
    d.exec();
}

} // namespace bw::labels
