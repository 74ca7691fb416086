#pragma once

// What the cue editor does, apart from its widgets: the working copy of the cue list,
// the cue on display with its edit-box texts, the channel selection and the level
// clipboard, the checks, and keeping, discarding, moving, inserting and deleting with
// their questions. The window draws what this holds and hands on what the user does;
// every question and message goes through the state's user interface.
//
// The level cells always show the working copy: a typed, pasted or set level goes into
// the working copy at once with the tracking rules, and the cell is drawn from it again.

#include "cues/CueGrid.h"
#include "cues/CueList.h"
#include "cues/CueListUndo.h"
#include "show/EditorState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

// ---- Texts the cue editor shows

inline constexpr const char kMsgKeepArrows[] = "Do want to keep your changes?";                // arrows and Insert
inline constexpr const char kMsgKeepPick[] = "Do you want to keep the changes you have made?"; // the cue list
inline constexpr const char kMsgKeepClose[] = "Do you want to keep your changes?";
inline constexpr const char kMsgTimeRange[] = "All times need to range from 0.0 to 999.9 seconds.";
inline constexpr const char kMsgLinkRange[] =
    "For the Link field, please enter a Cue # between 0.1 and 999.9 or leave the entry blank.";
inline constexpr const char kMsgMacroRange[] =
    "Please enter a Macro # between 1 and 2500.\nFor no macro, either enter 0 or leave the field blank.";
inline constexpr const char kMsgCuesFull[] = "Sorry.\n\nYou cannot insert any more Cues.";
inline constexpr const char kMsgErrorInserting[] = "Error inserting Cue!";
inline constexpr const char kMsgNoCuesInsert[] = "There are no cues.\n\nDo you want to insert one?";
inline constexpr const char kCueLabelPrefix[] = "Cue # ";
inline constexpr const char kCueLabelNoCues[] = "No Cues";

// "The cue you entered, 5, matches one already in the show."
std::string DuplicateCueMessage(std::uint16_t number);
// "Are you sure you want to delete cue 12.5?"
std::string DeleteCueQuestion(std::uint16_t number);
// "Invalid entry at channel 7." and "Out-of-range entry at channel 7."
std::string InvalidChannelEntryMessage(int channel);
std::string OutOfRangeChannelEntryMessage(int channel);
// The check of a level cell's text before it is kept (the cue and submaster editors):
// empty, or a whole number 0..100. Otherwise false, after the invalid or out-of-range
// message naming the channel.
bool CheckLevelCell(IUserInterface& ui, int channel, std::string_view text);

// ---- The edit boxes below the grid

enum class TCueField { Name, TimeUp, TimeDown, DelayUp, DelayDown, Link, Macro };
inline constexpr int kCueFieldCount = 7;

// ---- What a cue's fields take, typed into a box or a cell or pasted
// The field's message for a text it refuses (the time-range, link or macro message), or
// empty when it takes the text; a name takes any text.
std::string_view CueFieldRefusal(TCueField field, std::string_view text);
// Why a pasted level is refused (the cell names the channel itself).
inline constexpr const char kWhyNotALevel[] = "A level is a whole number from 0 to 100, or empty.";
// Why a pasted cue number is refused (a sheet's cue column shows it, takes no typing).
inline constexpr const char kWhyCueNumber[] = "A cue's number changes only with Insert Cue or Copy Range.";
// A type pasted as text: one of the five names, in any case and spacing.
std::optional<std::uint8_t> CueTypeAsPasted(std::string_view text);

// Where the question before leaving a cue comes from; each asks in its own words.
enum class TLeaveReason { Arrows, Insert, Pick };

// How a channel-number cell was clicked.
enum class TChannelClick { Plain, Shift, Other };

// The edits of the cue on display not yet kept, as Undo and Redo move between them: the
// boxes, and only the cues whose records differ from the working copy as the visit began
// (a level set on one cue can change the cues that track it).
struct TCueEditCopy {
    std::array<std::string, kCueFieldCount> fields;
    bool pending = false;
    std::vector<std::pair<int, TCueRecord>> cues; // slot 1..count and its record
    friend bool operator==(const TCueEditCopy&, const TCueEditCopy&) = default;
};

class TCueEditSession final : public TCueListUndo<TCueEditCopy> {
public:
    explicit TCueEditSession(TEditorState& state);
    ~TCueEditSession();

    // ---- Opening and the display
    // The working copy from the show's cue list, Cue Only Mode off, no selection, Paste
    // off, the first cue on display. The clipboard's values survive.
    void open();
    // The same, with the cue at this place of the list on display (the first when there is
    // none there) and the channel selected as a click on its number selects it.
    void openAt(int index, int channel);
    // Empties the edit boxes and the level cells until the next open; the working copy
    // stays as it is.
    void clearDisplay();
    bool hasCues() const { return m_work->count > 0; }
    int count() const { return m_work->count; }
    int currentIndex() const { return hasCues() ? m_work->current : 0; }
    const TCueList& working() const { return *m_work; }

    // ---- What the window shows
    std::string cueLabel() const;               // "Cue # 12.5" or "No Cues"
    std::string cueNumberText(int index) const; // a row of the cue list, index 1..count
    const std::string& fieldText(TCueField field) const { return m_fields[static_cast<int>(field)]; }
    std::optional<std::uint8_t> typeShown() const; // none with no cue or a cleared display
    // The percent, or empty for a 0 the cue does not set itself.
    std::string levelText(int channel) const;
    bool levelTracked(int channel) const; // drawn red
    bool channelHighlighted(int channel) const;
    bool canGoBack() const;
    bool canGoForward() const;
    bool pasteEnabled() const { return m_pasteEnabled; }
    bool pending() const { return m_pending; }
    bool cueOnlyMode() const { return m_work->cueOnlyMode; }
    int selectionStart() const { return m_selStart; }
    int selectionEnd() const { return m_selEnd; }

    // ---- Edits of the cue on display
    void setCueOnlyMode(bool on);
    // Name, times, link and macro reach the cue only when the changes are kept.
    void editField(TCueField field, std::string_view text);
    // The check on leaving a box: false, after its message, when the text is refused.
    bool checkField(TCueField field) const;
    // A name that is not one of the five raises "Invalid cue type." and changes nothing.
    void changeType(std::string_view typeName);
    // A key typed into a level cell: the changes are pending from now on.
    void levelTyped();
    // The text a level cell was left with: a percent is set as a hard level, an empty cell
    // withdraws the channel. Anything else is refused with its message.
    bool applyLevelText(int channel, std::string_view text);

    // ---- Channel selection, the level clipboard and Set Channel Levels (false: beep)
    bool clickChannel(int channel, TChannelClick click);
    void clearSelection();
    bool hasSelection() const { return m_selStart != 0; }
    bool copyLevels();
    bool pasteLevels();
    // The selected channels' levels as one row of clipboard cells ("50", "" for an empty
    // cell, ...); empty without a selection.
    std::string levelsAsText() const;
    // Text from the clipboard (a spreadsheet's block, read row by row) as levels of the
    // channels from the selection's start on, or from channel when nothing is selected:
    // each cell read as a typed level, all of them one step; the cells refused or beyond
    // channel 512 are listed. False (nothing to paste, no cue) changes nothing.
    bool pasteText(std::string_view text, int channel);
    // Every selected channel gets the percent, or is withdrawn for -1 ("Null Channels").
    bool setChannelLevels(int percent);

    // ---- Keeping and leaving the cue
    // Times, link, macro and the level cells, in that order; the first fault's message.
    bool validate() const;
    // Asks about pending changes: Yes keeps them after the checks, No drops them. False
    // when the user stays on the cue (Cancel, or a check failed).
    bool askToKeep(TLeaveReason reason);
    bool goBack();
    bool goForward();
    bool pick(int index); // 1..count

    // ---- Insert and delete
    // The question and the full-list check before the Insert Cue dialog opens.
    bool beforeInsert();
    // The dialog's number and type: refused for a duplicate; on success the new cue is on
    // display and the show's cue list holds it.
    bool insertCue(std::uint16_t number, std::uint8_t type);
    // Asks first; the show's cue list follows at once.
    bool deleteCurrent();

    // ---- Closing: true when the window may close
    bool queryClose();

    // ---- Undo and Redo (TCueListUndo) of the edits not yet kept (boxes, type, typed cells, Set Channel
    // Levels, Paste). Undoing every edit leaves nothing to keep. False: none, or no cue is
    // on display.
    bool undo() { return ready() && TUndoableSession::undo(); }
    bool redo() { return ready() && TUndoableSession::redo(); }
    const std::string* undoName() const { return ready() ? TUndoableSession::undoName() : nullptr; }
    const std::string* redoName() const { return ready() ? TUndoableSession::redoName() : nullptr; }

private:
    void display();
    void showFields(); // the boxes from the cue on display
    void keep(bool retrack);
    void discard();
    void publish(); // the working copy into the show's cue list
    void applyLevel(int channel, std::optional<int> percent);
    bool ready() const { return hasCues() && !m_blank; }
    TCueEditCopy workingCopy() const override;
    void restore(const TCueEditCopy& copy) override;

    TEditorState& m_state;
    std::array<std::string, kCueFieldCount> m_fields;
    bool m_pending = false;
    bool m_blank = false; // clearDisplay was called and no open since
    int m_selStart = 0;
    int m_selEnd = 0;
    // Values copied from consecutive level cells: a percent, or nothing for an empty cell.
    std::array<std::optional<int>, kChannels> m_clipboard{};
    int m_clipboardCount = 0;
    bool m_pasteEnabled = false;
};

} // namespace lumora
