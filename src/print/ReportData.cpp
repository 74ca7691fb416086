/*
 * Turns a report's data into numbered texts. TBuilder, made fresh by setRows or setText, clears
 * the source's tables and then receives each field and each row end in order. It gives each
 * distinct text one number and stores every row as those numbers. open feeds the file's text
 * through ForEachCsvField. close releases all but the empty text, which stays number 0, so text(0)
 * remains valid.
 */
#include "print/ReportData.h"

#include "print/CsvFields.h"

#include <QStringDecoder>

#include <cstring>

namespace lumora {

QString ReportFieldText(std::string_view bytes)
{
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Pure ASCII reads the same in Latin-1 and UTF-8, so the decoder is skipped.
    if (ascii)
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Bytes that are not valid UTF-8 fall back to one character per byte: the single byte 0xE9
    // becomes "é".
    if (utf8.hasError())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return text;
}

// ---- Building the rows

namespace {

std::uint64_t HashBytes(std::string_view bytes)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdULL;
        h ^= h >> 32;
    }
    std::uint64_t tail = 0;
    // The last 0 to 7 bytes are packed into one zero-filled word; an empty string hashes only its
    // length.
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    h = (h ^ tail) * 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 29);
}

} // namespace

// Turns fields into text numbers: each distinct byte string is decoded once, and a field
// equal to the same column of the row before is taken without looking it up at all.
class TReportDataSource::TBuilder final {
public:
    explicit TBuilder(TReportDataSource& source) : m_source(source)
    {
        // Making a builder replaces whatever rows the source held: one empty text, no fields, and
        // one row start of 0.
        m_source.m_texts.assign(1, QString());
        m_source.m_fields.clear();
        m_source.m_rowStart.assign(1, 0);
        // The slot count stays a power of two (1024, then doubled), which the masking in intern
        // and grow needs.
        m_slots.assign(1024, 0);
    }

    // stable: the bytes stay where they are until the next row has been added.
    void add(std::string_view bytes, bool stable)
    {
        const std::size_t column = m_current.size();
        std::uint32_t id = 0;
        // Empty fields take number 0 without hashing.
        if (!bytes.empty()) {
            // A view from the previous row is compared only if it was stable: an unquoted CSV
            // field still points into the text, while a quoted one's buffer has since been
            // overwritten.
            if (column < m_previous.size() && m_previous[column].stable && m_previous[column].bytes == bytes)
                id = m_previous[column].id;
            else
                id = intern(bytes);
        }
        m_current.push_back({bytes, id, stable});
        m_source.m_fields.push_back(id);
    }

    void endRow()
    {
        // Rows of 3 and 2 fields leave m_rowStart at {0, 3, 5}, so row 1's fields are
        // m_fields[3..5).
        m_source.m_rowStart.push_back(static_cast<std::uint32_t>(m_source.m_fields.size()));
        std::swap(m_previous, m_current);
        m_current.clear();
    }

private:
    struct TSeen {
        std::string_view bytes;
        std::uint32_t id = 0;
        bool stable = false;
    };
    struct TEntry {
        std::uint64_t hash;
        std::uint32_t offset, size, id;
    };

    std::uint32_t intern(std::string_view bytes)
    {
        const std::uint64_t hash = HashBytes(bytes);
        std::size_t mask = m_slots.size() - 1;
        std::size_t slot = hash & mask;
        // Linear probing: the search goes slot by slot until a free slot, which is where a new
        // entry is placed.
        for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
            const TEntry& e = m_entries[m_slots[slot] - 1];
            if (e.hash == hash && std::string_view(m_keys).substr(e.offset, e.size) == bytes)
                return e.id;
        }
        // A new byte string; equal texts from different bytes (UTF-8 and one byte a
        // character) share one number.
        QString text = ReportFieldText(bytes);
        std::uint32_t id = m_byText.value(text, 0);
        if (id == 0) {
            id = static_cast<std::uint32_t>(m_source.m_texts.size());
            m_byText.insert(text, id);
            m_source.m_texts.push_back(std::move(text));
        }
        m_entries.push_back(
            {hash, static_cast<std::uint32_t>(m_keys.size()), static_cast<std::uint32_t>(bytes.size()), id});
        // The bytes are copied into m_keys because the caller's view need not outlive the row.
        m_keys.append(bytes);
        m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
        // This keeps the table at most half full: the 513th entry in 1024 slots doubles it to
        // 2048.
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        return id;
    }

    void grow()
    {
        // Entries are placed again from their stored hashes; their bytes are not hashed again.
        m_slots.assign(m_slots.size() * 2, 0);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = m_entries[i].hash & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }

    TReportDataSource& m_source;
    std::vector<TSeen> m_previous, m_current;
    std::vector<std::uint32_t> m_slots; // entry + 1, 0 for a free slot
    std::vector<TEntry> m_entries;
    std::string m_keys; // the entries' bytes, one after another
    QHash<QString, std::uint32_t> m_byText;
};

// ---- The source

TReportDataSource::TReportDataSource(QList<TReportColumn> columns) : m_columns(std::move(columns))
{
    // A name declared twice keeps its last position.
    for (const TReportColumn& column : m_columns)
        m_positions.insert(column.name, column.position);
}

bool TReportDataSource::open(const QString& path)
{
    // Closed first, so a file that cannot be read leaves no rows behind.
    close();
    const auto text = ReadReportFile(path.toStdString());
    if (!text)
        return false;
    setText(*text);
    return true;
}

void TReportDataSource::setRows(const std::vector<TReportRow>& rows)
{
    TBuilder build(*this);
    std::size_t fields = 0;
    for (const TReportRow& row : rows)
        fields += row.size();
    m_fields.reserve(fields);
    m_rowStart.reserve(rows.size() + 1);
    for (const TReportRow& row : rows) {
        for (const std::string& field : row)
            build.add(field, true);
        build.endRow();
    }
}

void TReportDataSource::setText(std::string_view text)
{
    TBuilder build(*this);
    // Read as ParseCsv reads; a field without quotes stays in text until the next row.
    m_fields.reserve(text.size() / 4);
    ForEachCsvField(
        text, [&](std::string_view bytes, bool inText) { build.add(bytes, inText); }, [&] { build.endRow(); });
}

void TReportDataSource::close()
{
    // Swapping with new vectors gives the memory back, which clear() would keep; m_texts keeps its
    // empty text at [0].
    std::vector<QString>(1).swap(m_texts);
    std::vector<std::uint32_t>().swap(m_fields);
    std::vector<std::uint32_t>().swap(m_rowStart);
}

int TReportDataSource::findText(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    // A linear search over the texts, starting after the empty one.
    for (std::size_t id = 1; id < m_texts.size(); ++id)
        if (m_texts[id] == text)
            return static_cast<int>(id);
    return -1;
}

} // namespace lumora
