#pragma once

#include <QDialog>

namespace bw {

class DataSource;
class RecordMaintenance;
class Tdmod;

// "Salutations Database": the salutations the entry window offers, kept in a grid with
// the record pattern (navigator, Edit, Save, Cancel, Add, the delete toggle).
class TSalutesForm1 : public QDialog {
    Q_OBJECT
public:
    TSalutesForm1(Tdmod& module, DataSource& salutations, QWidget* parent = nullptr);
    RecordMaintenance& records() const { return *rm_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    RecordMaintenance* rm_;
};

} // namespace bw
