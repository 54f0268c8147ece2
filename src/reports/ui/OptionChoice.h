#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace bw {

// One option of the printing windows: a caption and a row of radio buttons, one of them
// chosen ("Include Armband Numbers ?   " Yes / No).
class OptionChoice : public QGroupBox {
    Q_OBJECT
public:
    OptionChoice(const QString& caption, const QStringList& choices, int chosen, bool vertical = false,
                 QWidget* parent = nullptr);

    int chosen() const { return group_->checkedId(); }
    void choose(int index);
    // For the two-way choices: true when the choice whose caption is given is made.
    bool is(const QString& caption) const;

signals:
    void chosenChanged(int index);

private:
    QButtonGroup* group_;
    QStringList choices_;
};

} // namespace bw
