/*
 * Presents an ImportPreview as a Qt table model: one row per preview row, one column per Column
 * value, with texts, tips, check states and colours derived from each ImportRow. Marks changed
 * through setData or setMarked are written to the row and also recorded in chosen_ under the
 * file's row number. setPreview swaps in a whole new preview, applies the recorded marks to the
 * rows that are still importable, and, like any change of marks, emits marksChanged once.
 */
#include "entries/ui/ImportPreviewModel.h"

#include <QBrush>
#include <QColor>

namespace bw {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Parts joined with ", ", empty parts left out.
QString joined(std::initializer_list<const std::string*> parts, const char* gap = ", ")
{
    QString out;
    for (const std::string* p : parts) {
        if (p->empty()) continue;
        if (!out.isEmpty()) out += gap;
        out += qs(*p);
    }
    return out;
}

} // namespace

ImportPreviewModel::ImportPreviewModel(DateFormat dates, QObject* parent) : QAbstractTableModel(parent), dates_(dates) {}

void ImportPreviewModel::setPreview(ImportPreview preview)
{
    beginResetModel();
    preview_ = std::move(preview);
    for (ImportRow& r : preview_.rows) {
        // Example: the user unticked file row 7; after the columns are matched otherwise, row 7 is
        // unticked again if it is still importable, otherwise it keeps the mark the new preview
        // gave it.
        const auto it = chosen_.find(r.rowNumber);
        if (it != chosen_.end() && r.importable) r.import = it->second;
    }
    endResetModel();
    emit marksChanged();
}

bool ImportPreviewModel::setMarked(int row, bool import)
{
    // Returns true for a valid importable row even when its mark was already the one asked for.
    if (row < 0 || row >= rowCount() || !preview_.rows[size_t(row)].importable) return false;
    setMarked(std::vector<int>{row}, import);
    return true;
}

int ImportPreviewModel::setMarked(const std::vector<int>& rows, bool import)
{
    int changed = 0;
    for (int row : rows) {
        if (row < 0 || row >= rowCount()) continue;
        ImportRow& r = preview_.rows[size_t(row)];
        // Rows that cannot be imported and rows already carrying this mark are skipped, so they
        // are neither recorded nor counted.
        if (!r.importable || r.import == import) continue;
        r.import = import;
        chosen_[r.rowNumber] = import;
        // The whole row is reported changed because the mark's text and check state both change.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        ++changed;
    }
    // One marksChanged per call, and none when nothing changed.
    if (changed) emit marksChanged();
    return changed;
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(preview_.rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString ImportPreviewModel::text(const ImportRow& row, int column) const
{
    const EntryDraft& e = row.entry;
    switch (column) {
    case Mark: return !row.importable ? "Cannot" : row.import ? "Import" : "Skip";
    case RowNumber: return QString::number(row.rowNumber);
    case Dog: return qs(e.dog);
    case Titles: return qs(e.titles);
    case Breed: return qs(e.breed);
    case Sex: return qs(e.sex);
    case Born:
        // The date is read as eight characters, year, month, day: "20190315" shows as 15/03/2019
        // in British format and 03/15/2019 otherwise; any other length shows nothing.
        if (e.bdate.size() != 8) return {};
        // Day and month in the order the club writes them.
        return dates_ == DateFormat::British
                   ? qs(e.bdate.substr(6, 2) + "/" + e.bdate.substr(4, 2) + "/" + e.bdate.substr(0, 4))
                   : qs(e.bdate.substr(4, 2) + "/" + e.bdate.substr(6, 2) + "/" + e.bdate.substr(0, 4));
    case AtcNumber: return qs(e.atc_num);
    case Owner: return joined({&e.salutation, &e.first, &e.last}, " ");
    case Address: return joined({&e.address1, &e.address2, &e.address3, &e.address4, &e.zip, &e.country});
    case Classes: return qs(e.classes);
    // Blank when no junior name is given, even if a junior class is.
    case Junior: return e.jr_name.empty() ? QString() : joined({&e.jr_name, &e.jr_class});
    case Problems: return qs(row.problemText());
    case Breeder: return qs(e.breeder);
    case Sire: return qs(e.sire);
    case Dam: return qs(e.dam);
    case Phone: return qs(e.phone);
    case Email: return qs(e.email);
    case Handler: return qs(e.agent);
    case Note: return qs(e.note);
    case Catalogue: return e.prepaidcat ? "Pre-paid" : "";
    case ExhibitNumber: return qs(e.arm);
    }
    return {};
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ImportRow& row = preview_.rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return text(row, index.column());
    case Qt::ToolTipRole:
        return index.column() == Problems || index.column() == Mark ? QVariant(qs(row.problemText())) : QVariant();
    case Qt::CheckStateRole:
        if (index.column() != Mark) return {};
        // A row that cannot be imported is always shown unchecked, whatever its import flag holds.
        return row.import && row.importable ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // Rows that cannot be imported get one background and grey text; importable rows with
        // problems get another background; other rows keep the view's default.
        if (!row.importable) return QBrush(QColor(0xF4, 0xC7, 0xC3));
        if (!row.problems.empty()) return QBrush(QColor(0xFF, 0xEC, 0xB3));
        return {};
    case Qt::ForegroundRole:
        return !row.importable ? QVariant(QBrush(QColor(0x70, 0x70, 0x70))) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == RowNumber ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    return {};
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // The titles are indexed by Column, so their order must follow the enum.
    static const char* const titles[ColumnCount] = {
        "Import",  "Row",     "Dog's Name", "Problems", "Titles",  "Breed",   "Sex",     "Born",
        "ATC Number", "Owner", "Address",   "Classes",  "Junior Handler", "Breeder", "Sire", "Dam",
        "Phone",   "E-mail",  "Handler",    "Note",     "Catalogue", "Exhibit #"};
    return section >= 0 && section < ColumnCount ? QVariant(titles[section]) : QVariant();
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only the Mark cell of an importable row can be checked, so a click on a row that cannot be
    // imported never reaches setData.
    if (index.column() == Mark && preview_.rows[size_t(index.row())].importable) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != Mark || role != Qt::CheckStateRole) return false;
    // Goes through setMarked so the user's choice is recorded in chosen_ and survives the next
    // preview.
    return setMarked(index.row(), value.toInt() == Qt::Checked);
}

} // namespace bw
