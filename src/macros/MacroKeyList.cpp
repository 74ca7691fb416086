/*
 * Keeps the editable key list of one macro. showMacro reads the show's macro into a
 * TMacroWorkingCopy of packed rows. The edits (addKey, addSpecial, deleteKey, clearMacro) change
 * only that copy and record it for Undo through remember, and store writes the rows back into the
 * show's macro. choose and queryClose both run AskKeepChanges with store as the keep action before
 * the list is read in again. Around every insert and delete, holdRow keeps m_work.row within
 * 1..min(20, entries + 1).
 */
#include "macros/MacroKeyList.h"

#include "macros/KeyNames.h"
#include "print/ReportChoice.h"
#include "show/KeepChanges.h"

#include <algorithm>

namespace lumora {

// ReadWholeNumber does the parsing. Anything it rejects gives nullopt, and so does a number
// outside 0..255 such as 256 or -1, so the byte cast below never wraps.
std::optional<std::uint8_t> ReadSpecialValue(std::string_view text)
{
    const auto n = ReadWholeNumber(text);
    if (!n || *n < 0 || *n > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*n);
}

TMacroKeyList::TMacroKeyList(TEditorState& state) : m_state(state) {}

// ---- Opening and choosing

void TMacroKeyList::open(int macro)
{
    // A number outside 1..kMacros, such as 0, falls back to macro 1 instead of failing.
    m_current = macro >= 1 && macro <= kMacros ? macro : 1;
    showMacro();
}

bool TMacroKeyList::choose(int macro)
{
    // An out-of-range number is refused before any question, so pending edits are left untouched.
    if (macro < 1 || macro > kMacros)
        return false;
    // When there are unkept edits the user is asked first. The keep choice runs store on the macro
    // that is still current, which is why m_current changes only after this.
    const bool goOn = AskKeepChanges(m_state.ui(), m_work.modified, kMsgKeepMacroChanges, [this] {
        store();
        return true;
    });
    if (!goOn)
        return false;
    m_current = macro;
    showMacro();
    return true;
}

void TMacroKeyList::showMacro()
{
    // The copy is reset first so no row from the previous macro survives. The default copy has no
    // rows, row and top at 1, and is not modified.
    m_work = TMacroWorkingCopy{}; // no keys, row 1 current and on top
    const TMacro& macro = m_state.show().macro(m_current);
    // ReadKeystrokes splits the macro's bytes into keystrokes with 1-based positions and lengths.
    // Each keystroke becomes one row holding its code byte and up to two following bytes.
    for (const TKeystroke& k : ReadKeystrokes(macro, TKeyNameVariant::Editor)) {
        // Reading stops at 20 rows, so the fixed rows array is never overrun even if the macro
        // holds more keystrokes.
        if (m_work.entries >= kKeyListRows)
            break;
        // position is 1-based. For example, a keystroke at position 4 with length 3 takes Keys[3],
        // Keys[4] and Keys[5].
        const int p = k.position - 1;
        TKeyRow& row = m_work.rows[m_work.entries++];
        row.text = k.text;
        row.code = macro.Keys[p];
        if (k.length >= 2)
            row.first = macro.Keys[p + 1];
        if (k.length >= 3)
            row.second = macro.Keys[p + 2];
        m_work.bytes += k.length;
    }
    // The freshly read list becomes the start of the Undo history, so Undo never steps back into
    // another macro's keys.
    beginHistory();
}

std::string TMacroKeyList::listText(int macro) const
{
    // Only in-range numbers are looked up. For example, macro 12 holding keys reads "12" followed
    // by kMacroListMark, while an empty one reads just "12".
    std::string text = std::to_string(macro);
    if (macro >= 1 && macro <= kMacros && m_state.show().macro(macro).KeyCount != 0)
        text += kMacroListMark;
    return text;
}

// ---- Navigation

int TMacroKeyList::lastMacro() const
{
    // Scans down from the last macro for the highest one that holds keys. When no macro from 2 up
    // holds any, the answer is 1, even if macro 1 is empty.
    for (int m = kMacros; m >= 2; --m)
        if (m_state.show().macro(m).KeyCount != 0)
            return m;
    return 1;
}

int TMacroKeyList::prevMacro() const
{
    // Returns 0 at macro 1, where nothing comes before. Otherwise it returns the nearest lower
    // macro with keys, or 1 as the floor. For example, at macro 7 with only macro 3 holding keys
    // the answer is 3, and with none it is 1.
    if (m_current <= 1)
        return 0;
    for (int m = m_current - 1; m >= 2; --m)
        if (m_state.show().macro(m).KeyCount != 0)
            return m;
    return 1;
}

int TMacroKeyList::nextMacro() const
{
    // Returns the nearest higher macro with keys, or 0 when none follows.
    for (int m = m_current + 1; m <= kMacros; ++m)
        if (m_state.show().macro(m).KeyCount != 0)
            return m;
    return 0;
}

// ---- The key list

void TMacroKeyList::holdRow()
{
    // The current row may sit one past the last keystroke, the place for a new key, but never
    // beyond row 20. With 5 entries rows 1..6 are allowed; with 20 entries only rows 1..20 are.
    m_work.row = std::clamp(m_work.row, 1, std::min(kKeyListRows, m_work.entries + 1));
}

void TMacroKeyList::setCurrentRow(int r)
{
    m_work.row = r;
    holdRow();
}

bool TMacroKeyList::insert(const TKeyRow& row, int size)
{
    // Clamping first keeps r - 1 a valid index and means no gap opens between rows.
    holdRow();
    const int r = m_work.row;
    // Rows are packed, so there is always a free row at the end to move into.
    std::move_backward(m_work.rows.begin() + (r - 1), m_work.rows.begin() + m_work.entries,
                       m_work.rows.begin() + m_work.entries + 1);
    // Rows from r onward have shifted down one, and the new row fills the freed slot. Callers
    // check entries < 20 first, so the shift stays inside the array.
    m_work.rows[r - 1] = row;
    m_work.bytes += size;
    ++m_work.entries;
    // The cursor moves past the new row, so repeated keys go in order. At row 20, holdRow keeps it
    // at 20.
    m_work.row = r + 1;
    holdRow();
    return true;
}

bool TMacroKeyList::addKey(std::uint8_t code)
{
    // A plain key takes one byte, so it fits while bytes is below kMacroKeys and a row is free.
    if (m_work.bytes >= kMacroKeys || m_work.entries >= kKeyListRows) {
        m_state.ui().warning(kMsgKeystrokeCountExceeded);
        return false;
    }
    // r is the row the key lands in, taken before insert moves the cursor on.
    const int r = std::clamp(m_work.row, 1, std::min(kKeyListRows, m_work.entries + 1));
    insert({KeyName(code, TKeyNameVariant::Editor), code, 0, 0}, 1);
    // Once a key lands below row 8, the list scrolls to keep it three rows from the top. For
    // example, a key at row 10 sets top to 7.
    if (r > 8)
        m_work.top = r - 3;
    m_work.modified = true;
    remember("Add Key");
    return true;
}

bool TMacroKeyList::addSpecial(TSpecialKind kind, std::uint8_t first, std::uint8_t second)
{
    // Each kind fixes the code. Run-action and run-position entries use only the first number, so
    // second is zeroed before it reaches the row text and the stored bytes.
    std::uint8_t code = kKeyLoadSubHandle;
    switch (kind) {
    case TSpecialKind::LoadSubHandle: code = kKeyLoadSubHandle; break;
    case TSpecialKind::RunAction:
        code = kKeyRunAction;
        second = 0;
        break;
    case TSpecialKind::RunPosition:
        code = kKeyRunPosition;
        second = 0;
        break;
    }
    // KeystrokeLength gives the bytes this code takes. The entry fits only if they fit in what
    // remains of kMacroKeys and a row is free.
    const int size = KeystrokeLength(code);
    m_work.modified = true;
    if (size + m_work.bytes > kMacroKeys || m_work.entries >= kKeyListRows) {
        m_state.ui().warning(kMsgKeystrokeExceeded);
        return false;
    }
    insert({KeystrokeText(code, first, second, TKeyNameVariant::Editor), code, first, second}, size);
    remember("Add Special");
    return true;
}

bool TMacroKeyList::deleteKey()
{
    // An empty list has nothing to delete, and no Undo step is recorded.
    if (m_work.entries == 0)
        return false;
    holdRow();
    const int r = std::min(m_work.row, m_work.entries); // below the last keystroke: the last one
    // The bytes freed are those of the deleted keystroke's code; for example, a three-byte special
    // gives back 3.
    m_work.bytes -= KeystrokeLength(m_work.rows[r - 1].code);
    // Later rows move up one and the vacated last slot is reset, so the rows stay packed with only
    // empty rows after the entries.
    std::move(m_work.rows.begin() + r, m_work.rows.begin() + m_work.entries, m_work.rows.begin() + (r - 1));
    m_work.rows[m_work.entries - 1] = TKeyRow{};
    --m_work.entries;
    // The cursor steps back one row, and holdRow keeps it at 1 or above. Deleting at row 1
    // therefore leaves it on row 1.
    m_work.row = m_work.row - 1;
    holdRow();
    if (m_work.entries == 0)
        m_work.top = 1;
    // top is never left below the current row.
    m_work.top = std::min(m_work.top, m_work.row);
    m_work.modified = true;
    remember("Delete Key Hit");
    return true;
}

bool TMacroKeyList::clearMacro()
{
    // A No answer leaves the list as it is and records nothing.
    if (!m_state.ui().askYesNo(kMsgClearMacro, IUserInterface::Icon::Confirmation))
        return false;
    // The list becomes empty but is marked modified, so the show's macro is emptied only when
    // store runs.
    m_work = TMacroWorkingCopy{};
    m_work.modified = true;
    remember("Clear Macro");
    return true;
}

// ---- Storing and closing

void TMacroKeyList::store()
{
    TMacro& macro = m_state.show().macro(m_current);
    ResetMacro(macro);
    // Rows are written in order from position 0, each taking KeystrokeLength bytes. For example, a
    // one-byte key followed by a three-byte special fills Keys[0] and Keys[1..3].
    int p = 0; // 0-based position
    int stored = 0;
    for (int r = 0; r < m_work.entries; ++r) {
        const TKeyRow& row = m_work.rows[r];
        const int size = KeystrokeLength(row.code);
        if (row.code == 0 || p + size > kMacroKeys)
            break; // not reached: the rows are packed and fit
        macro.Keys[p] = row.code;
        if (size >= 2)
            macro.Keys[p + 1] = row.first;
        if (size >= 3)
            macro.Keys[p + 2] = row.second;
        p += size;
        ++stored;
    }
    // KeyCount counts keystrokes, not bytes, so the example above stores 2.
    macro.KeyCount = static_cast<std::uint8_t>(stored);
    // Clearing modified means a following choose or close has nothing to ask about.
    m_work.modified = false;
    kept(m_state, "Macro Editor");
}

bool TMacroKeyList::queryClose()
{
    const bool goOn = AskKeepChanges(m_state.ui(), m_work.modified, kMsgKeepMacroChanges, [this] {
        store();
        return true;
    });
    if (goOn)
        showMacro(); // stored or dropped: the list shows the macro as the show holds it
    return goOn;
}

} // namespace lumora
