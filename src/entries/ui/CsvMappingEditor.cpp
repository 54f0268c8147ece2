/*
 * Shows one row per CSV column, with its header, a sample value and a pick list of entry fields,
 * and keeps mapping_ as the only record of the choices. A user pick goes through choose, which
 * lets the mapping's assign apply the change. showMapping then resets every pick list from
 * mapping_, and mappingChanged is emitted. Pick-list index 0 is "(not imported)", and index i
 * stands for csvFields()[i - 1].
 */
#include "entries/ui/CsvMappingEditor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>

#include "data/CommandGuard.h"

namespace bw {

namespace {

// The first value a column holds, as an example of what it is.
QString example(const CsvTable& csv, int column)
{
    for (const std::vector<std::string>& row : csv.rows) {
        const std::string& cell = row[size_t(column)];
        // Cells of only blanks, tabs or line ends are skipped. The first other cell has its inner
        // whitespace squeezed and, past 40 characters, is cut to 39 plus an ellipsis.
        if (cell.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        QString text = QString::fromStdString(cell).simplified();
        return text.size() > 40 ? text.left(39) + QChar(0x2026) : text;
    }
    return {};
}

} // namespace

CsvMappingEditor::CsvMappingEditor(const CsvTable& csv, CsvMapping mapping, QWidget* parent)
    : QTableWidget(csv.columnCount(), 3, parent), mapping_(std::move(mapping))
{
    // The mapping gets one slot per column of the file, and added slots start as None.
    mapping_.columns.resize(size_t(csv.columnCount()), CsvField::None);
    setHorizontalHeaderLabels({"Column in the File", "First Value", "Entry Field"});
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < csv.columnCount(); ++c) {
        const std::string& name = csv.header[size_t(c)];
        setItem(c, 0, new QTableWidgetItem(name.empty() ? "Column " + QString::number(c + 1) : QString::fromStdString(name)));
        setItem(c, 1, new QTableWidgetItem(example(csv, c)));
        auto* box = new QComboBox(this);
        box->addItem(kNotImported);
        for (const CsvFieldInfo& f : csvFields()) box->addItem(f.label);
        box->setMaxVisibleItems(20);
        setCellWidget(c, 2, box);
        connect(box, &QComboBox::activated, this, guarded([this, c](int i) {
            // Index 0 means not imported; any other index is shifted down by one into csvFields.
            choose(c, i == 0 ? CsvField::None : csvFields()[size_t(i - 1)].field);
        }));
    }
    showMapping();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    resizeRowsToContents();
}

QComboBox* CsvMappingEditor::fieldBox(int column) const { return qobject_cast<QComboBox*>(cellWidget(column, 2)); }

void CsvMappingEditor::choose(int column, CsvField field)
{
    // An out-of-range column, or the field the column already has, does nothing, so no signal is
    // emitted.
    if (column < 0 || column >= rowCount() || mapping_.columns[size_t(column)] == field) return;
    mapping_.assign(column, field);
    showMapping();
    emit mappingChanged();
}

void CsvMappingEditor::showMapping()
{
    const std::vector<CsvFieldInfo>& fields = csvFields();
    for (int c = 0; c < rowCount(); ++c) {
        QComboBox* box = fieldBox(c);
        // The box's signals are held while its index is set from mapping_.
        const QSignalBlocker hold(box);
        const CsvField f = mapping_.columns[size_t(c)];
        int at = 0;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].field == f) at = int(i) + 1;
        box->setCurrentIndex(at);
    }
}

} // namespace bw
