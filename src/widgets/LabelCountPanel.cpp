/*
 * Shows a label window's figures as one QLabel per line of text, stacked in a vertical layout with
 * no margins.
 */
#include "widgets/LabelCountPanel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace bw::labels {

LabelCountPanel::LabelCountPanel(QWidget* parent) : QWidget(parent)
{
    lines_ = new QVBoxLayout(this);
    lines_->setContentsMargins(0, 0, 0, 0);
    lines_->setSpacing(2);
}

void LabelCountPanel::setTexts(const print::CountTexts& texts)
{
    // Each call deletes the old labels and builds new ones, so the panel holds exactly the lines
    // passed; an empty list leaves it blank.
    qDeleteAll(labels_);
    labels_.clear();
    for (const std::string& line : texts.lines) {
        auto* l = new QLabel(QString::fromStdString(line), this);
        labels_.append(l);
        lines_->addWidget(l);
    }
}

QStringList LabelCountPanel::texts() const
{
    QStringList out;
    for (const QLabel* l : labels_) out << l->text();
    return out;
}

} // namespace bw::labels
