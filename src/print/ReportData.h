#pragma once

// A report's data source: the columns of its data file, declared by name and position
// (0 for the first), and the rows read from the file. The layout asks for fields by
// name, so the file and the layout agree through these declarations alone.
//
// Reports repeat few texts many times (levels, types, headings, a sub's header on each of
// its 512 lines), so the source keeps each distinct text once and a row as the numbers of
// its texts: equal texts have equal numbers, which is how the layout compares fields.

#include "print/ReportFiles.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumora {

struct TReportColumn {
    QString name;
    int position = 0;
};

class TReportDataSource final {
public:
    explicit TReportDataSource(QList<TReportColumn> columns);

    // ---- Columns
    const QList<TReportColumn>& columns() const { return m_columns; }
    // The position of a declared column; -1 for a name that is not declared.
    int position(const QString& name) const { return m_positions.value(name, -1); }

    // ---- Rows
    // Reads the whole data file (comma-separated, quoted fields read as one, as ParseCsv
    // reads it); false when it cannot be read, and then the source holds no rows.
    bool open(const QString& path);
    // Rows handed over directly, as from a report that writes no file.
    void setRows(const std::vector<TReportRow>& rows);
    // Rows from the text of a data file.
    void setText(std::string_view csv);
    // Releases the rows once the report is done.
    void close();

    int rowCount() const { return m_rowStart.empty() ? 0 : static_cast<int>(m_rowStart.size() - 1); }
    // A field of a row; empty where the row is shorter or the name is not declared.
    QString field(int row, const QString& name) const { return field(row, position(name)); }
    QString field(int row, int position) const { return text(textId(row, position)); }

    // ---- Texts by number
    // The number of a field's text: two fields read the same exactly when their numbers
    // are equal. 0 is the empty text, also where the row is shorter or position is -1.
    int textId(int row, int position) const
    {
        if (row < 0 || row >= rowCount() || position < 0)
            return 0;
        const std::uint32_t first = m_rowStart[static_cast<std::size_t>(row)];
        const std::uint32_t count = m_rowStart[static_cast<std::size_t>(row) + 1] - first;
        return static_cast<std::uint32_t>(position) < count ? static_cast<int>(m_fields[first + position]) : 0;
    }
    const QString& text(int id) const { return m_texts[static_cast<std::size_t>(id)]; }
    // The number of a text some field holds; 0 for the empty text, -1 for a text no field holds.
    int findText(const QString& text) const;

private:
    class TBuilder;

    QList<TReportColumn> m_columns;
    QHash<QString, int> m_positions;
    std::vector<QString> m_texts{QString()}; // each distinct text once; [0] is the empty one
    std::vector<std::uint32_t> m_fields;     // every row's fields, as text numbers
    std::vector<std::uint32_t> m_rowStart;   // where each row's fields start, and one past the last
};

// A field's bytes as text: UTF-8 where they are, else one character per byte.
QString ReportFieldText(std::string_view bytes);

} // namespace lumora
