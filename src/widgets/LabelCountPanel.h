#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "print/LabelPrinter.h"

class QLabel;
class QVBoxLayout;

namespace bw::labels {

// The figures of a label window: records, sheets needed, what the last sheet uses.
class LabelCountPanel : public QWidget {
    Q_OBJECT
public:
    explicit LabelCountPanel(QWidget* parent = nullptr);
    void setTexts(const print::CountTexts& texts);
    QStringList texts() const;  // the lines shown, top to bottom

private:
    QVBoxLayout* lines_;
    QList<QLabel*> labels_;
};

} // namespace bw::labels
