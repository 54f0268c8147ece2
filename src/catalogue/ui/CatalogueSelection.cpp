/*
 * Lets the user pick which groups of which catalogue sections to print, with one tab per section
 * over a reorderable check list of that section's groups. Only the shown tab's groups live in the
 * list widget; the other tabs' groups, ticks and order are kept in pages_. Switching tabs copies
 * the list back into its page and then loads the new page. chosen() merges the list with the
 * stored pages. refresh() must run before anything is shown, and it discards earlier ticks.
 */
#include "catalogue/ui/CatalogueSelection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "catalogue/CatalogueSource.h"
#include "data/CommandGuard.h"
#include "data/Text.h"
#include "widgets/GroupCheckList.h"

namespace bw {

CatalogueSelection::CatalogueSelection(Tdmod& module, QWidget* parent)
    : QWidget(parent), m_(module), tabs_(new QTabBar(this)), groups_(new GroupCheckList(this)),
      summary_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    layout->addWidget(groups_, 1);
    layout->addWidget(summary_);
    tabs_->setExpanding(false);
    // The groups print in the list's order, which the user may change.
    groups_->setReorderable(true);
    // These callbacks let the list count and set the ticks on the tabs that are not shown. The
    // first sums the ticked groups there, and the second ticks or clears every group there.
    groups_->setOtherPages(
        [this] {
            int n = 0;
            for (int i = 0; i < int(pages_.size()); ++i)
                if (i != shown_)
                    for (const Group& g : pages_[i].groups) n += g.ticked ? 1 : 0;
            return n;
        },
        [this](bool on) {
            for (int i = 0; i < int(pages_.size()); ++i)
                if (i != shown_)
                    for (Group& g : pages_[i].groups) g.ticked = on;
        });
    // The page being left must be saved first, because showPage clears the list and its ticks and
    // order would be lost.
    connect(tabs_, &QTabBar::currentChanged, this, guarded([this](int index) {
        keepShownPage();
        showPage(index);
    }));
    connect(groups_, &GroupCheckList::tickedCountChanged, this, [this] { showSummary(); });
    for (QPushButton* b : {groups_->selectAllButton(), groups_->clearButton()})
        connect(b, &QPushButton::clicked, this, [this] { showSummary(); });
}

void CatalogueSelection::refresh()
{
    pages_.clear();
    // With shown_ at -1, keepShownPage cannot write the old list over the freshly read pages.
    shown_ = -1;
    for (const std::string& tab : Catalogue_Tabs(m_)) {
        Page page{trimRight(tab), {}};
        for (const CatalogueGroup& g : Catalogue_Groups(m_, page.section)) page.groups.push_back({g.code, g.description});
        pages_.push_back(std::move(page));
    }
    {
        // Without this block, each removal and addition would fire currentChanged and run
        // keepShownPage and showPage in the middle of the rebuild.
        const QSignalBlocker block(tabs_);
        while (tabs_->count() > 0) tabs_->removeTab(0);
        for (const Page& p : pages_) tabs_->addTab(QString::fromStdString(p.section));
        // With no sections the index stays -1, so showPage leaves the list empty and section()
        // returns "".
        tabs_->setCurrentIndex(0);
    }
    groups_->setAllToggle(false);
    showPage(tabs_->currentIndex());
}

std::string CatalogueSelection::section() const
{
    return shown_ < 0 ? std::string() : pages_[shown_].section;
}

// Reads only the shown tab, in the list's current order, which may have been reordered.
std::vector<std::string> CatalogueSelection::tickedGroups() const
{
    std::vector<std::string> out;
    for (const QString& code : groups_->tickedCodes()) out.push_back(code.toStdString());
    return out;
}

// Builds one entry per section in tab order, leaving out sections with nothing ticked. For
// example, A with X ticked and Y not, and B with nothing ticked, gives only A with X. The shown
// tab is read from the widget, since its page may be stale.
std::vector<BookletSection> CatalogueSelection::chosen() const
{
    std::vector<BookletSection> out;
    for (int i = 0; i < int(pages_.size()); ++i) {
        BookletSection s{pages_[i].section, {}};
        for (const Group& g : i == shown_ ? shownGroups() : pages_[i].groups)
            if (g.ticked) s.groups.push_back(g.code);
        if (!s.groups.empty()) out.push_back(std::move(s));
    }
    return out;
}

std::vector<CatalogueSelection::Group> CatalogueSelection::shownGroups() const
{
    std::vector<Group> out;
    // Rows are read in list order, so a reorder by the user is kept.
    for (int row = 0; row < groups_->count(); ++row)
        out.push_back({groups_->code(row).toStdString(), groups_->text(row).toStdString(), groups_->isTicked(row)});
    return out;
}

void CatalogueSelection::keepShownPage()
{
    if (shown_ >= 0 && shown_ < int(pages_.size())) pages_[shown_].groups = shownGroups();
}

void CatalogueSelection::showPage(int index)
{
    // The all-toggle is saved before clear() and restored afterwards, so it carries across tabs.
    const bool toggle = groups_->allToggle();
    shown_ = index < 0 || index >= int(pages_.size()) ? -1 : index;
    groups_->clear();
    if (shown_ >= 0) {
        const std::vector<Group> page = pages_[shown_].groups;
        for (const Group& g : page) groups_->addItem(QString::fromStdString(g.description), QString::fromStdString(g.code));
        // Ticks are restored by row, which matches because items were added in the page's order.
        for (int row = 0; row < int(page.size()); ++row)
            if (page[row].ticked) groups_->setTicked(row, true);
    }
    groups_->setAllToggle(toggle);
    showSummary();
}

void CatalogueSelection::showSummary()
{
    size_t groups = 0;
    const std::vector<BookletSection> sections = chosen();
    for (const BookletSection& s : sections) groups += s.groups.size();
    if (groups == 0) {
        summary_->setText("Nothing ticked yet.");
        return;
    }
    // Counts come from every tab, so three groups over two sections read "Ticked: 3 groups in 2
    // sections".
    summary_->setText(QString("Ticked: %1 %2 in %3 %4")
                          .arg(groups)
                          .arg(groups == 1 ? "group" : "groups")
                          .arg(sections.size())
                          .arg(sections.size() == 1 ? "section" : "sections"));
}

QHBoxLayout* CatalogueSelection::buttonRow(std::initializer_list<QPushButton*> own)
{
    // The list's three selection buttons come first, then the caller's own buttons. The stretch
    // packs them to the left, and the caller installs the returned layout.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {groups_->selectAllButton(), groups_->selectOppositeButton(), groups_->clearButton()})
        buttons->addWidget(b);
    for (QPushButton* b : own) buttons->addWidget(b);
    buttons->addStretch();
    return buttons;
}

QVBoxLayout* CatalogueSelection::column(const QString& prompt, const QString& note)
{
    // The label and note box are parented to this widget's parent, and this widget takes the
    // column's remaining height.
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
