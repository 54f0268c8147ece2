#include "catalogue/ui/CatalogueSelection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "catalogue/CatalogueSource.h"
#include "data/Text.h"
#include "widgets/GroupCheckList.h"
#include "data/CommandGuard.h"

namespace bw {

CatalogueSelection::CatalogueSelection(Tdmod& module, QWidget* parent)
    : QWidget(parent), m_(module), tabs_(new QTabBar(this)), groups_(new GroupCheckList(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    layout->addWidget(groups_, 1);
    tabs_->setExpanding(false);
    // The groups print in the list's order, which the user may change.
    groups_->setReorderable(true);
    connect(tabs_, &QTabBar::currentChanged, this, guarded([this] { fillGroups(); }));
}

void CatalogueSelection::refresh()
{
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (const std::string& tab : Catalogue_Tabs(m_)) tabs_->addTab(QString::fromStdString(tab));
    tabs_->setCurrentIndex(0);
    fillGroups();
}

std::string CatalogueSelection::section() const
{
    return tabs_->currentIndex() < 0 ? std::string() : trimRight(tabs_->tabText(tabs_->currentIndex()).toStdString());
}

std::vector<std::string> CatalogueSelection::tickedGroups() const
{
    std::vector<std::string> out;
    for (const QString& code : groups_->tickedCodes()) out.push_back(code.toStdString());
    return out;
}

void CatalogueSelection::fillGroups()
{
    groups_->clear();
    if (tabs_->currentIndex() < 0) return;
    for (const CatalogueGroup& g : Catalogue_Groups(m_, section()))
        groups_->addItem(QString::fromStdString(g.description), QString::fromStdString(g.code));
}

QHBoxLayout* CatalogueSelection::buttonRow(std::initializer_list<QPushButton*> own)
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {groups_->selectAllButton(), groups_->selectOppositeButton(), groups_->clearButton()})
        buttons->addWidget(b);
    for (QPushButton* b : own) buttons->addWidget(b);
    buttons->addStretch();
    return buttons;
}

QVBoxLayout* CatalogueSelection::column(const QString& prompt, const QString& note)
{
    QWidget* window = parentWidget();
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(prompt, window));
    auto* box = new QPlainTextEdit(window);
    box->setReadOnly(true);
    box->setPlainText(note);
    box->setMaximumHeight(80);
    left->addWidget(box);
    left->addWidget(this, 1);
    return left;
}

} // namespace bw
