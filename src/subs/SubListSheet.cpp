/*
 * Holds one page of the show's subs as editable texts, together with the type each row will have,
 * and writes them back on store. load fills the texts from the show and starts a fresh undo
 * history. Each edit changes the working copy and then records a step with remember(). store
 * writes the rows into the show and ends the history. selectPage and queryClose run the time check
 * and the save question before the page is left or the window closes. The timeTyped marks let
 * store leave alone the times of existing subs that the user never typed over.
 */
#include "subs/SubListSheet.h"

#include "cues/CueTexts.h"
#include "show/Fields.h"
#include "subs/SubEditSession.h"

#include <cmath>

namespace lumora {

namespace {

using Icon = IUserInterface::Icon;
using Col = TSubListColumn;

// 9999 tenths is 999.9 seconds; a stored time above this is shown as 0.
constexpr std::uint16_t kMaxShownTenths = 9999;

bool ValidRow(int row)
{
    return row >= 1 && row <= kSubsPerPage;
}

// No value when the text is not a time that kTimeField accepts.
std::optional<std::uint16_t> Tenths(const std::string& text)
{
    return kTimeField.read(text).value;
}

} // namespace

std::string SubListTimesMessage(int sub)
{
    return "Please check your times for Sub " + std::to_string(sub) +
           ".\n\nAll times need to be between 0 and 999.9 seconds.";
}

TSubListSheet::TSubListSheet(TEditorState& state) : m_state(state)
{
    load();
}

// ---- Opening and loading

void TSubListSheet::open()
{
    m_opening = true;
    // Clearing the flag first means the page is reloaded without the save question, so any edits
    // left from the last opening are dropped.
    m_work.modified = false;
    selectPage(1);
    m_opening = false; // only the opening's own selection skips the time check
}

void TSubListSheet::load()
{
    for (int s = 1; s <= kSubsPerPage; ++s) {
        const TSub& sub = m_state.show().sub(m_page, s);
        auto& row = m_work.texts[s - 1];
        row.fill({});
        row[static_cast<int>(Col::Sub)] = std::to_string(s);
        // A None sub shows only its number; its other cells stay empty.
        if (sub.SubType != kSubNone) {
            row[static_cast<int>(Col::Name)] = sub.Name.str();
            row[static_cast<int>(Col::Type)] = SubTypeName(sub.SubType);
            const std::uint16_t times[] = {sub.TimeUp, sub.TimeHold, sub.TimeDown};
            for (int t = 0; t < 3; ++t)
                row[static_cast<int>(Col::TimeUp) + t] = TenthsText(times[t] > kMaxShownTenths ? 0 : times[t]);
        }
        // A type code above Solo is held as None.
        m_work.types[s - 1] = sub.SubType <= kSubSolo ? sub.SubType : std::uint8_t{kSubNone};
    }
    // Fresh marks and a fresh history, so Undo never goes back past a load.
    m_work.timeTyped.reset();
    beginHistory();
}

const std::string& TSubListSheet::cellText(int row, TSubListColumn column) const
{
    // A static empty string, so the returned reference stays valid for rows and columns outside
    // the table.
    static const std::string none;
    if (!ValidRow(row) || column == Col::Count)
        return none;
    return m_work.texts[row - 1][static_cast<int>(column)];
}

// Unchecked; each caller has already checked the row.
std::string& TSubListSheet::text(int row, TSubListColumn column)
{
    return m_work.texts[row - 1][static_cast<int>(column)];
}

// ---- Edits

void TSubListSheet::editCell(int row, TSubListColumn column, std::string_view value)
{
    // The number and Type cells take no text; a type comes only through chooseType.
    if (!ValidRow(row) || column == Col::Sub || column == Col::Type || column == Col::Count)
        return;
    text(row, column) = std::string(column == Col::Name ? value.substr(0, 16) : value);
    // Bit (row - 1) * 3 + time: row 2, Time Hold gives 3 + 1 = 4.
    if (column != Col::Name)
        m_work.timeTyped.set(static_cast<std::size_t>((row - 1) * 3 + time(column)));
    if (m_work.types[row - 1] == kSubNone) {
        // A name or time typed into an empty row makes a sub of it.
        m_work.types[row - 1] = kSubNormal;
        text(row, Col::Type) = SubTypeName(kSubNormal);
    }
    m_work.modified = true;
    remember("Typing");
}

void TSubListSheet::chooseType(int row, std::uint8_t type)
{
    if (!ValidRow(row) || type < kSubNormal || type > kSubSolo)
        return;
    m_work.types[row - 1] = type;
    text(row, Col::Type) = SubTypeName(type);
    m_work.modified = true; // an empty row given a type is a change too
    remember("Type");
}

// ---- The page

bool TSubListSheet::checkCell(int row, TSubListColumn column) const
{
    // Unlike checkTimes, this check does not look at the row's type.
    if (!ValidRow(row) || (column != Col::TimeUp && column != Col::TimeHold && column != Col::TimeDown) ||
        Tenths(cellText(row, column)))
        return true;
    m_state.ui().error(SubListTimesMessage(row));
    return false;
}

bool TSubListSheet::checkTimes() const
{
    for (int row = 1; row <= kSubsPerPage; ++row) {
        // Rows whose Type text is empty are not subs, so their times are never checked.
        if (cellText(row, Col::Type).empty())
            continue;
        for (Col column : {Col::TimeUp, Col::TimeHold, Col::TimeDown}) {
            if (!Tenths(cellText(row, column))) {
                m_state.ui().error(SubListTimesMessage(row));
                return false;
            }
        }
    }
    return true;
}

void TSubListSheet::store()
{
    m_state.changedBy("Submaster List");
    for (int row = 1; row <= kSubsPerPage; ++row) {
        TSub& sub = m_state.show().sub(m_page, row);
        // Resets the whole sub, levels included.
        if (m_work.types[row - 1] == kSubNone) {
            ResetSub(sub);
            continue;
        }
        sub.Name = cellText(row, Col::Name);
        std::uint16_t* times[] = {&sub.TimeUp, &sub.TimeHold, &sub.TimeDown};
        for (int t = 0; t < 3; ++t) {
            const bool typed = m_work.timeTyped.test(static_cast<std::size_t>((row - 1) * 3 + t));
            // Read before SubType is set below. A row that was empty before this store has all
            // three times written, typed or not.
            const bool wasSub = sub.SubType != kSubNone;
            if (!typed && wasSub)
                continue; // what the user did not touch stays as stored, even above 999.9
            // Only a text that reads as a time is written; any other leaves the stored time as it
            // was.
            if (const auto tenths = Tenths(cellText(row, static_cast<Col>(static_cast<int>(Col::TimeUp) + t))))
                *times[t] = *tenths;
        }
        sub.SubType = SubTypeFromCode(m_work.types[row - 1]);
    }
    m_work.modified = false;
    m_work.timeTyped.reset();
    beginHistory(); // stored: the edits are the show's step now
}

bool TSubListSheet::selectPage(int k)
{
    if (k < 1 || k > kSubPages)
        return false;
    // Runs before the question, so a page with a bad time cannot be left even by answering No.
    if (!m_opening && !checkTimes())
        return false;
    if (m_work.modified) {
        switch (m_state.ui().askYesNoCancel(kMsgSubListSave, Icon::Confirmation)) {
        case IUserInterface::Answer::Yes: store(); break;
        case IUserInterface::Answer::No: break;
        case IUserInterface::Answer::Cancel: return false;
        }
    }
    // After Yes or No, the page loaded below starts out clean.
    m_work.modified = false;
    m_page = k;
    load();
    return true;
}

// ---- Delete Sub

bool TSubListSheet::deleteRow(int row)
{
    if (!ValidRow(row))
        return false;
    if (m_work.types[row - 1] == kSubNone) {
        m_state.ui().warning(kMsgSubListEmptyDelete);
        return false;
    }
    if (!m_state.ui().askYesNo(kMsgSubListDeleteQuestion, Icon::Confirmation))
        return false;
    // The sub number cell keeps its text.
    for (Col column : {Col::Name, Col::Type, Col::TimeUp, Col::TimeHold, Col::TimeDown})
        text(row, column).clear();
    m_work.types[row - 1] = kSubNone;
    // The sub in the show stays as it is until the page is stored.
    m_work.modified = true;
    remember("Delete Sub");
    return true;
}

// ---- Closing

bool TSubListSheet::queryClose()
{
    if (!m_work.modified)
        return true;
    switch (m_state.ui().askYesNoCancel(kMsgSubListSave, Icon::Confirmation)) {
    // The texts stay as typed; the next open() loads from the show.
    case IUserInterface::Answer::No: m_work.modified = false; return true;
    case IUserInterface::Answer::Cancel: return false;
    case IUserInterface::Answer::Yes:
        // A time fault keeps the window open and the changes unstored.
        if (!checkTimes())
            return false;
        store();
        return true;
    }
    return false;
}

} // namespace lumora
