#include "quorvel/QVTypeSheet.h"

#include "quorvel/QVActionSheet.h"
#include "quorvel/QVTypeFile.h"
#include "show/Bytes.h"
#include "show/Fields.h"
#include "show/ValueHelpers.h"

namespace lumora {

namespace {

// Shown trimmed, stored padded on the left (right-aligned).
constexpr TNameField kQvTypeNameField{16, TNameField::Pad::Left, TNameField::Trim::Both};

bool ValidRow(int row)
{
    return row >= 1 && row <= kQvAttributes;
}

std::string Cut(std::string_view text, std::size_t length)
{
    return std::string(text.substr(0, length));
}

} // namespace

std::string QvTypeCaption(int type)
{
    return "Type # " + std::to_string(type);
}

std::string_view QvWidthText(std::uint8_t width)
{
    return width != 0 ? kQvWidth16 : kQvWidth8;
}

std::string_view QvMasteringText(std::uint8_t mastering)
{
    switch (mastering) {
    case 1: return kQvStraight;
    case 2: return kQvInverted;
    default: return {};
    }
}

bool QvDeviceInUse(const TQuorvel& quorvel, int device)
{
    if (device < 1 || device > kQvDevices)
        return false;
    for (const TQVPosition& position : quorvel.positions)
        for (std::uint8_t d : position.slotDevices)
            if (d == device)
                return true;
    return false;
}

bool QvTypeInUse(const TQuorvel& quorvel, int type)
{
    for (const TQVPosition& position : quorvel.positions)
        for (std::uint8_t d : position.slotDevices)
            if (d >= 1 && d <= kQvDevices && quorvel.devices[d - 1].type == type)
                return true;
    return false;
}

TQVTypeSheet::TQVTypeSheet(TEditorState& state) : m_state(state) {}

// ---- Opening

void TQVTypeSheet::open(int type)
{
    m_type = type >= 1 && type <= kQvTypes ? type : 1;
    load();
}

void TQVTypeSheet::load()
{
    take(model());
    m_changed = false;
    m_widthChanged = false;
    beginHistory();
}

void TQVTypeSheet::restore(const TWorkingCopy& copy)
{
    m_work = copy.work;
    m_name = copy.name;
    m_changed = copy.changed;
    m_widthChanged = copy.widthChanged;
}

void TQVTypeSheet::take(const TQVType& type)
{
    m_work = type;
    m_name = kQvTypeNameField.text(type.name.view());
}

// ---- What the window shows

std::string TQVTypeSheet::cellText(int row, TQvTypeColumn column) const
{
    if (!ValidRow(row))
        return {};
    const int k = row - 1;
    switch (column) {
    case TQvTypeColumn::Attribute: return std::to_string(row);
    case TQvTypeColumn::Name: return m_work.attrNames[k].str();
    case TQvTypeColumn::Width: return std::string(QvWidthText(m_work.width[k]));
    case TQvTypeColumn::Mastering: return std::string(QvMasteringText(m_work.mastering[k]));
    case TQvTypeColumn::Source: return std::string(QvSourceShownText(m_work.source[k]));
    case TQvTypeColumn::Count: break;
    }
    return {};
}

// ---- Edits

void TQVTypeSheet::setName(std::string_view text)
{
    const std::string name = Cut(text, 16);
    if (name == m_name)
        return;
    m_name = name;
    m_changed = true;
    remember("Name", true);
}

void TQVTypeSheet::editAttributeName(int row, std::string_view text)
{
    if (!ValidRow(row))
        return;
    const std::string name = Cut(text, 8);
    if (m_work.attrNames[row - 1] == name)
        return;
    m_work.attrNames[row - 1] = name;
    m_changed = true;
    remember("Typing");
}

void TQVTypeSheet::chooseWidth(int row, int width)
{
    if (!ValidRow(row) || (width != 0 && width != 1))
        return;
    // The cell shows any nonzero byte as 16 bit: only a change of what is shown counts.
    if ((m_work.width[row - 1] != 0) == (width != 0))
        return;
    m_work.width[row - 1] = static_cast<std::uint8_t>(width);
    m_changed = true;
    m_widthChanged = true;
    remember("Width");
}

void TQVTypeSheet::chooseMastering(int row, int mastering)
{
    if (!ValidRow(row) || mastering < 0 || mastering > 2)
        return;
    if (QvMasteringText(m_work.mastering[row - 1]) == QvMasteringText(static_cast<std::uint8_t>(mastering)))
        return;
    m_work.mastering[row - 1] = static_cast<std::uint8_t>(mastering);
    m_changed = true;
    remember("Mastering");
}

void TQVTypeSheet::chooseSource(int row, int source)
{
    if (!ValidRow(row) || source < 0 || source >= kQvSources)
        return;
    m_work.source[row - 1] = static_cast<std::uint8_t>(source);
    m_changed = true;
    remember("Source");
}

void TQVTypeSheet::doubleClick(int row, TQvTypeColumn column)
{
    if (!ValidRow(row))
        return;
    const int k = row - 1;
    if (column == TQvTypeColumn::Width) {
        chooseWidth(row, m_work.width[k] != 0 ? 0 : 1);
    } else if (column == TQvTypeColumn::Mastering) {
        // Empty -> Straight -> Inverted -> empty.
        const std::uint8_t now = m_work.mastering[k];
        chooseMastering(row, now == 1 ? 2 : now == 2 ? 0 : 1);
    }
}

// ---- Storing

TQVType TQVTypeSheet::stored() const
{
    // The name is always stored right-aligned, as the console's type editor stores it (a
    // name the show holds padded on the right comes back padded on the left). Every other
    // field is what the window holds: the show's own bytes where nobody edited it, even a
    // width, mastering or source the cells show by their own rules (a source the menus do
    // not offer shows as empty, yet stays as it is until it is edited).
    TQVType type = m_work;
    type.name = kQvTypeNameField.read(m_name);
    return type;
}

void TQVTypeSheet::store()
{
    TQVType& type = model();
    // Storing edits right-aligns the name; with nothing edited (every edit undone) the
    // show's name stays as it is, byte for byte.
    const auto name = type.name;
    type = stored();
    if (!m_changed)
        type.name = name;
    if (m_widthChanged && QvTypeInUse(m_state.show().quorvel, m_type))
        m_state.ui().warning(kMsgQvTypeInUse);
    m_changed = false;
    m_widthChanged = false;
    kept(m_state, "QV Type");
}

// ---- Moving and closing

bool TQVTypeSheet::move(int delta)
{
    const int next = m_type + delta;
    if (next < 1 || next > kQvTypes)
        return false;
    if (!QvAskToSave(m_state.ui(), m_changed, [this] { store(); }))
        return false;
    m_type = next;
    load();
    return true;
}

bool TQVTypeSheet::queryClose()
{
    return QvAskToSave(m_state.ui(), m_changed, [this] { store(); });
}

// ---- The type file

std::string TQVTypeSheet::importTitle() const
{
    if (m_name.empty())
        return "Overwrite " + caption() + "?";
    return "Overwrite Type \"" + m_name + "\"?";
}

bool TQVTypeSheet::usableFileName(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.size() > 4;
}

bool TQVTypeSheet::importFile(const std::string& path)
{
    const auto type = ReadQvTypeFile(path);
    if (!type) {
        m_state.ui().error(kMsgErrorImportingQvt);
        return false;
    }
    take(*type);
    m_changed = true;
    // A width that differs from the show's type is a width change as far as positions go.
    m_widthChanged = m_widthChanged || type->width != model().width;
    remember("Import");
    return true;
}

TQVType TQVTypeSheet::recordToSave() const
{
    // With edits not yet kept, what a keep would store; otherwise the type as the show
    // holds it, byte for byte. Either imports again.
    return m_changed ? stored() : m_state.show().quorvel.type(m_type);
}

bool TQVTypeSheet::saveFile(const std::string& path)
{
    if (!WriteQvTypeFile(path, recordToSave())) {
        m_state.ui().error(kMsgErrorSavingQvt);
        return false;
    }
    return true;
}

} // namespace lumora
