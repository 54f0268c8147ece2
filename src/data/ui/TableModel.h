#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "data/ui/FieldName.h"

namespace bw {

class DataSource;

// A grid model over a table in its current order, hiding state and filter: one row per
// record the table's own movement would visit, one column per configured field. Every
// grid of the program (entries, exhibit numbers, judges, mail, breeds ...) is this model
// with other columns.
//
// Cells are read with peek, without moving the table. The model follows its table by
// itself: whenever the rows may have changed (open and close, order, hiding, filter,
// pack, zap, an appended or posted record; DataSource::rowsChanged) the row list is read
// again and the views reset. While a routine holds the controls still the list is read
// once, when it lets go; until then a row whose record is gone shows empty. No error
// leaves data(): a cell that cannot be read shows empty and the error is shown once
// through the error display. Subclasses give their own cells in cell(), not data().
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;                  // field name: fieldName(tables::Judges::first)
        QString title;                  // header text; empty shows the field name
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool editable = false;          // typing into the cell edits the record
        int width = 0;                  // pixels; 0 = the view decides
    };

    explicit TableModel(DataSource* source, std::vector<Column> columns, QObject* parent = nullptr);

    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return columns_; }

    // Reads the row list again (the model does so by itself when the rows change).
    void reload();
    DataSource* source() const { return source_; }
    int rowOfRecNo(uint32_t recNo) const;   // -1 when the record has no row
    uint32_t recNoOfRow(int row) const;     // 0 when out of range

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const final;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

protected:
    // One cell of a row whose record is in the table; may throw (data() reports it).
    virtual QVariant cell(const QModelIndex& index, int role) const;
    // The record of a row, in the table; 0 when out of range or gone.
    uint32_t liveRecNo(int row) const;

private:
    void resolveFieldNumbers();

    DataSource* source_;
    std::vector<Column> columns_;
    std::vector<int> fieldNumbers_;
    std::vector<uint32_t> rows_;
    mutable bool reported_ = false;
};

} // namespace bw
