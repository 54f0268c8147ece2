/*
 * Serves a Qt view from a DataSource's table by keeping a list of visible record numbers and
 * reading each cell straight from the table by record number, without moving it. reload rebuilds
 * that list on every rowsChanged signal, and resolveFieldNumbers keeps fieldNumbers_ parallel to
 * columns_ so cells skip name lookups. data() runs the virtual cell() inside guardedValue with the
 * shared reported_ flag, while setData writes through the table's cursor and posts.
 */
#include "data/ui/TableModel.h"

#include <QBrush>
#include <QColor>

#include "data/CommandGuard.h"
#include "data/ui/DataSource.h"

namespace bw {

TableModel::TableModel(DataSource* source, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns))
{
    resolveFieldNumbers();
    connect(source_, &DataSource::rowsChanged, this, &TableModel::reload);
    // Fills the rows now; the signal only covers later changes.
    reload();
}

void TableModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    resolveFieldNumbers();
    endResetModel();
}

void TableModel::resolveFieldNumbers()
{
    // One entry per column, 0 when the table is closed; cell() treats any number outside
    // 1..fieldCount as no field.
    fieldNumbers_.clear();
    xbase::Table* t = source_->table();
    for (const Column& c : columns_)
        fieldNumbers_.push_back(t && t->isOpen() ? t->fieldNumber(c.field.toStdString()) : 0);
}

void TableModel::reload()
{
    beginResetModel();
    rows_.clear();
    xbase::Table* t = source_->table();
    // Field numbers are resolved again here because the rows change on open and close; a failure
    // inside the guard leaves rows_ empty and the grid blank.
    bool read = guardedValue(reported_, false, [&] {
        resolveFieldNumbers();
        if (t && t->isOpen())
            rows_ = t->visibleRecords();
        return true;
    });
    // Only a successful read clears reported_, so the next failing read or cell is reported once
    // more.
    if (read)
        reported_ = false;
    endResetModel();
}

int TableModel::rowOfRecNo(uint32_t recNo) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == recNo)
            return int(i);
    return -1;
}

uint32_t TableModel::recNoOfRow(int row) const
{
    return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)] : 0;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

uint32_t TableModel::liveRecNo(int row) const
{
    xbase::Table* t = source_->table();
    uint32_t rec = recNoOfRow(row);
    // Guards against a row list older than the table: with rows_ {3, 7} and a table cut to 5
    // records, row 1 gives 7 > 5 and so 0, and the cell shows empty.
    if (!t || !t->isOpen() || rec > t->recordCount())
        return 0;
    return rec;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= int(columns_.size()) || liveRecNo(index.row()) == 0)
        return {};
    return guardedValue(reported_, QVariant(), [&] { return cell(index, role); });
}

QVariant TableModel::cell(const QModelIndex& index, int role) const
{
    const Column& c = columns_[size_t(index.column())];
    int fieldNo = fieldNumbers_[size_t(index.column())];
    xbase::Table* t = source_->table();
    uint32_t rec = liveRecNo(index.row());
    if (rec == 0 || fieldNo <= 0 || fieldNo > t->fieldCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        std::string v = t->peek(fieldNo, rec);
        // Trailing blanks are cut for every type: a value "Smith     " shows as "Smith".
        while (!v.empty() && v.back() == ' ')
            v.pop_back();
        // lead is taken after the trailing cut, so an all-blank numeric value gives npos and shows
        // empty, while "   12.50" shows as "12.50".
        size_t lead = v.find_first_not_of(' ');
        // Numbers are stored right-aligned; the grid aligns them itself.
        if (t->fields()[size_t(fieldNo - 1)].type == xbase::FieldType::Numeric)
            v = lead == std::string::npos ? std::string() : v.substr(lead);
        return QString::fromStdString(v);
    }
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    case Qt::ForegroundRole:
        // Field 0 is read as the record's mark; a record marked "*" is drawn grey, any other in
        // the view's default colour.
        if (t->peek(0, rec) == "*")
            return QBrush(QColor(128, 128, 128));
        return {};
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || size_t(section) >= columns_.size())
        return {};
    const Column& c = columns_[size_t(section)];
    return c.title.isEmpty() ? c.field.toUpper() : c.title;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && size_t(index.column()) < columns_.size() && columns_[size_t(index.column())].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || size_t(index.column()) >= columns_.size() ||
        !columns_[size_t(index.column())].editable)
        return false;
    xbase::Table* t = source_->table();
    uint32_t rec = liveRecNo(index.row());
    if (rec == 0)
        return false;
    // Edit through the cursor, as a data-aware grid does, so the table's keys, its
    // after-post work and the windows following it all see the change.
    // A write that fails (a full disk, a read-only file) is shown; the record keeps what
    // it had and the grid shows it again.
    const bool saved = runCommand([&] {
        if (t->recNo() != rec)
            t->go(rec);
        t->setField(columns_[size_t(index.column())].field.toStdString(), value.toString().toStdString());
        t->post();
    });
    // A failed command can leave the table in edit or append state holding the unposted value;
    // cancelling returns it to browse so the record keeps what it had.
    if (!saved && t->isOpen() && t->state() != xbase::TableState::Browse)
        runCommand([t] { t->cancel(); });
    // Sent whether or not the save worked, so the view reads the cell from the table again and a
    // refused value disappears.
    emit dataChanged(index, index);
    return saved;
}

} // namespace bw
