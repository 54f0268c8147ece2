#pragma once

#include <QTableWidget>

#include "entries/CsvMapping.h"
#include "entries/CsvReader.h"

class QComboBox;

namespace bw {

// Which entry field each column of a spreadsheet goes to: one line per column of the
// file, with its header, the first value it holds and a pick list of the entry's fields
// ("(not imported)" first). Choosing a field a column held before takes it from that
// column, as a field goes to one column at most.
class CsvMappingEditor : public QTableWidget {
    Q_OBJECT
public:
    static constexpr const char* kNotImported = "(not imported)";

    CsvMappingEditor(const CsvTable& csv, CsvMapping mapping, QWidget* parent = nullptr);

    const CsvMapping& mapping() const { return mapping_; }
    // Gives a column a field, as choosing it in the column's pick list does.
    void choose(int column, CsvField field);
    QComboBox* fieldBox(int column) const;

signals:
    void mappingChanged();

private:
    void showMapping();

    CsvMapping mapping_;
};

} // namespace bw
