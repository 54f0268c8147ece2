#pragma once

#include <QAbstractTableModel>
#include <map>
#include <vector>

#include "data/Dates.h"
#include "entries/CsvImport.h"

namespace bw {

// The rows of an import as a grid: the import / skip mark (a check box, for the rows the
// entry rules would accept), the row of the file, what the row becomes and the problems
// found. Rows with a problem are tinted; rows that cannot be imported are greyed.
//
// The marks the user changed are kept by row number, so a preview made again (after the
// columns were matched otherwise) keeps them.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Mark, RowNumber, Dog, Problems, Titles, Breed, Sex, Born, AtcNumber, Owner, Address, Classes,
                  Junior, Breeder, Sire, Dam, Phone, Email, Handler, Note, Catalogue, ExhibitNumber, ColumnCount };

    explicit ImportPreviewModel(DateFormat dates, QObject* parent = nullptr);

    void setPreview(ImportPreview preview);
    const ImportPreview& preview() const { return preview_; }
    // Marks a row import or skip, as a click on its check box does; false when the row
    // cannot be imported.
    bool setMarked(int row, bool import);
    // Marks many rows at once (those that can be imported); returns how many changed.
    int setMarked(const std::vector<int>& rows, bool import);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void marksChanged();

private:
    QString text(const ImportRow& row, int column) const;

    DateFormat dates_;
    ImportPreview preview_;
    std::map<int, bool> chosen_;   // row number -> the mark the user gave it
};

} // namespace bw
