#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace bw {

class TwoListChooser;

// "Field List Manager" of the entry grid: the fields shown, in their order ("Displayed
// Fields", left), and the fields hidden ("Hidden Fields", right), with ">", ">>", "<",
// "<<" between them, several lines moved at once, and dragging within the left list to
// reorder it. "OK" closes the dialog.
class TDualListDlg : public QDialog {
    Q_OBJECT
public:
    TDualListDlg(const QStringList& shown, const QStringList& hidden, QWidget* parent = nullptr);

    QStringList shown() const;
    QStringList hidden() const;
    TwoListChooser* lists() const { return lists_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TwoListChooser* lists_;
    QPushButton* ok_;
};

} // namespace bw
