// The editing windows' sessions, each kept without an edit and with one random edit.

#include "check/UntouchedWindows.h"

#include "cues/CueEditSession.h"
#include "cues/CueListSheet.h"
#include "cues/TrackSheet.h"
#include "effects/EffectSheet.h"
#include "macros/MacroKeyList.h"
#include "patch/PatchSheet.h"
#include "patch/ProfileSheet.h"
#include "quorvel/QVActionSheet.h"
#include "quorvel/QVDeviceSheet.h"
#include "quorvel/QVPositionSheet.h"
#include "quorvel/QVTypeSheet.h"
#include "show/Sections.h"
#include "subs/SubEditSession.h"
#include "subs/SubListSheet.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumora::test {
namespace {

// ---- What an edit owns of one record, and how it is named.

template <class Record> using TCopy = std::function<void(Record&, const Record&)>;

// The edit owns this member of the record.
template <class Record, class Member> TCopy<Record> Owns(Member Record::*member)
{
    // Copies the member's value from the show after the keep (a) into the expected show (e), so
    // that member may differ from the loaded show without failing the comparison.
    return [member](Record& e, const Record& a) { e.*member = a.*member; };
}

// The edit owns element k of this array member of the record.
template <class Record, class Array> TCopy<Record> OwnsAt(Array Record::*member, int k)
{
    // Like Owns, but only element k of the array member is copied; callers pass a zero-based k,
    // such as channel - 1 for a one-based channel.
    return [member, k](Record& e, const Record& a) { (e.*member)[k] = (a.*member)[k]; };
}

// The edit owns what copy copies of the record that at finds in a show.
template <class Record> TOwned InRecord(std::function<Record&(TShow&)> at, TCopy<Record> copy)
{
    // Turns a record-level copy into a whole-show TOwned. at finds the same record in both shows,
    // and because at takes a mutable show, after is cast to reach it; copy takes that record only
    // as const Record&.
    return [at, copy](TShow& expected, const TShow& after) { copy(at(expected), at(const_cast<TShow&>(after))); };
}

// A text typed into a field, as the edit is named.
std::string Typed(const std::string& field, const std::string& text)
{
    // Gives the edit's name fragment with a leading space, so it can be appended to what; for
    // example Typed("name", "Ab") gives a space, then name, then "Ab" in quotes.
    return " " + field + " \"" + text + "\"";
}

// A random name typed by type: the edit named in what, owning the member it is kept in.
template <class Record, class Member>
TCopy<Record> NameTyped(TDice& dice, std::string& what, Member Record::*member,
                        const std::function<void(const std::string&)>& type)
{
    // The random name is drawn first and then handed to the window's own typing operation; the
    // edit is named after it and owns only the member it is kept in.
    const std::string text = dice.name(16);
    type(text);
    what += Typed("name", text);
    return Owns(member);
}

// A window whose session is made on the state and opened, then kept without an edit, or
// given one random edit and kept.
template <class Session>
TWindow Window(const char* name, std::function<void(Session&)> keep,
               std::function<TEdit(Session&, TDice&, TEditorState&)> edit)
{
    // Each hook builds a fresh session on the given state and opens it before the window-specific
    // code runs; the session is a local, so it is destroyed when the hook returns.
    return {name,
            [keep](TEditorState& state) {
                Session s(state);
                s.open();
                keep(s);
            },
            [edit](TEditorState& state, TDice& dice) {
                Session s(state);
                s.open();
                // The edit hook also gets the state, for windows whose owned parts depend on what
                // the show holds during the edit, such as the QV position window.
                return edit(s, dice, state);
            }};
}

// ---- The cue windows: a cue field, or a channel's levels through the whole list.

TOwned CueChannel(int channel)
{
    // A level typed for one channel may move that channel in other cues under the tracking rules,
    // so the edit owns the channel in every cue from 1 to kMaxCues, with the hardMask byte at
    // (channel - 1) / 8. For channel 10 that is levels[9] and hardMask[1]; the whole byte is
    // copied, so whatever else it holds is owned too.
    return [channel](TShow& expected, const TShow& after) {
        for (int i = 1; i <= kMaxCues; ++i) {
            expected.cueList.cue(i).levels[channel - 1] = after.cueList.cue(i).levels[channel - 1];
            expected.cueList.cue(i).hardMask[(channel - 1) / 8] = after.cueList.cue(i).hardMask[(channel - 1) / 8];
        }
    };
}

std::string CueChannelEdit(int cue, int channel, const std::string& text)
{
    // Names a channel edit, for example cue 3 channel 12 followed by the typed text in quotes.
    return "cue " + std::to_string(cue) + " channel " + std::to_string(channel) + " \"" + text + "\"";
}

// Draws the text for one cue field, hands it to apply (the window's own way of typing it) and
// returns the edit, named by cue index, field number and text, owning only that field of that cue.
TEdit CueFieldEdit(int index, TCueField field, TDice& dice, const std::function<void(std::string_view)>& apply)
{
    std::string text;
    TCopy<TCueRecord> copy;
    switch (field) {
    // Name takes a random 16-long name and Macro a number from 0 to 2600; the remaining fields
    // draw their text after the switch.
    case TCueField::Name:
        text = dice.name(16);
        copy = Owns(&TCueRecord::name);
        break;
    case TCueField::TimeUp: copy = Owns(&TCueRecord::timeUp); break;
    case TCueField::TimeDown: copy = Owns(&TCueRecord::timeDown); break;
    case TCueField::DelayUp: copy = Owns(&TCueRecord::delayUp); break;
    case TCueField::DelayDown: copy = Owns(&TCueRecord::delayDown); break;
    case TCueField::Link: copy = Owns(&TCueRecord::link); break;
    case TCueField::Macro:
        text = dice.number(0, 2600);
        copy = Owns(&TCueRecord::macro);
        break;
    }
    // Up and down times, delays and link all get a seconds text; for these fields the switch
    // itself takes nothing from the dice.
    if (field != TCueField::Name && field != TCueField::Macro)
        text = dice.seconds();
    // apply runs before the result is built, so the window has made the change before this
    // returns.
    apply(text);
    // The field is named by the integer value of its TCueField, the same value the cue list uses
    // to pick its column.
    return {"cue " + std::to_string(index) + " field " + std::to_string(static_cast<int>(field)) + " \"" + text + "\"",
            InRecord<TCueRecord>([index](TShow& show) -> TCueRecord& { return show.cueList.cue(index); }, copy)};
}

// ---- The submaster windows: the first change of an empty sub makes it a sub, so its type
// (and its blank name and zero times, which compile the same) go with any edit.

constexpr std::uint16_t TSub::*kSubTimes[] = {&TSub::TimeUp, &TSub::TimeHold, &TSub::TimeDown};

// A random time typed into time t (0 up, 1 hold, 2 down) by type: the edit named in what,
// owning that time.
TCopy<TSub> SubTimeTyped(TDice& dice, std::string& what, const std::function<void(int, const std::string&)>& type)
{
    // t indexes kSubTimes, so 0, 1 and 2 select TimeUp, TimeHold and TimeDown; the name fragment
    // records that number, e.g. time 1 followed by the typed text.
    const int t = dice.in(0, 2);
    const std::string text = dice.seconds();
    type(t, text);
    what += Typed("time " + std::to_string(t), text);
    return Owns(kSubTimes[t]);
}

TOwned SubOwned(int page, int number, TCopy<TSub> copy)
{
    // Every sub edit owns the sub's SubType besides whatever copy owns; copy may be empty, as for
    // a type choice, and then only SubType is owned.
    return InRecord<TSub>([page, number](TShow& show) -> TSub& { return show.sub(page, number); },
                          [copy](TSub& e, const TSub& a) {
                              e.SubType = a.SubType;
                              if (copy)
                                  copy(e, a);
                          });
}

} // namespace

// Builds the windows in a fixed order; the property test runs them in this order and checks that
// the first, the cue editor, saw at least one show.
std::vector<TWindow> Windows()
{
    std::vector<TWindow> windows;

    // Keeping the cue editor without an edit must be accepted: queryClose must answer true.
    windows.push_back(Window<TCueEditSession>(
        "cue editor", [](TCueEditSession& s) { EXPECT_TRUE(s.queryClose()); },
        [](TCueEditSession& s, TDice& dice, TEditorState&) -> TEdit {
            // Without cues there is nothing to pick; the edit owns nothing, so whatever the kept
            // show holds must compile exactly as the loaded show did.
            if (!s.hasCues())
                return {"no cues", {}};
            // index is a one-based cue from 1 to count(), picked in the session before either kind
            // of edit.
            const int index = dice.in(1, s.count());
            s.pick(index);
            TEdit edit;
            // When chance(30) comes up, a channel level of 0 to 100 is typed into the picked cue,
            // levelTyped first and then the text; the edit owns that channel through the whole
            // list.
            if (dice.chance(30)) {
                const int channel = dice.in(1, kChannels);
                const std::string text = dice.number(0, 100);
                s.levelTyped();
                s.applyLevelText(channel, text);
                edit = {CueChannelEdit(index, channel, text), CueChannel(channel)};
            } else {
                // Otherwise a field is drawn over all kCueFieldCount values and typed through
                // editField.
                const auto field = static_cast<TCueField>(dice.in(0, kCueFieldCount - 1));
                edit = CueFieldEdit(index, field, dice, [&](std::string_view text) { s.editField(field, text); });
            }
            // Closing keeps the edit; its answer is not asserted here, since the test compares
            // whatever the show holds afterwards.
            s.queryClose();
            return edit;
        }));

    windows.push_back(Window<TCueListSheet>(
        "cue list",
        [](TCueListSheet& s) {
            // The grid is stored before queryClose, which must then accept.
            s.storeGrid();
            EXPECT_TRUE(s.queryClose());
        },
        [](TCueListSheet& s, TDice& dice, TEditorState&) -> TEdit {
            // An empty list gives an edit that owns nothing, as in the cue editor.
            if (s.count() == 0)
                return {"no cues", {}};
            const int row = dice.in(1, s.count());
            const auto field = static_cast<TCueField>(dice.in(0, kCueFieldCount - 1));
            // Indexed by the TCueField value, so the order must match TCueField's from Name to
            // Macro, and kCueFieldCount must not exceed these seven entries.
            const TCueListColumn columns[] = {
                TCueListColumn::Name,      TCueListColumn::TimeUp, TCueListColumn::TimeDown, TCueListColumn::DelayUp,
                TCueListColumn::DelayDown, TCueListColumn::Link,   TCueListColumn::Macro};
            TEdit edit = CueFieldEdit(row, field, dice, [&](std::string_view text) {
                // typing() is called before each cell edit, inside apply, so it runs after the
                // field's text has been drawn.
                s.typing();
                s.editCell(row, columns[static_cast<int>(field)], text);
            });
            s.queryClose();
            return edit;
        }));

    windows.push_back(Window<TTrackSheet>(
        "tracking", [](TTrackSheet& s) { EXPECT_TRUE(s.queryClose()); },
        [](TTrackSheet& s, TDice& dice, TEditorState&) -> TEdit {
            if (s.count() == 0)
                return {"no cues", {}};
            const int cue = dice.in(1, s.count());
            const int channel = dice.in(1, kChannels);
            const std::string text = dice.number(0, 100);
            // The tracking sheet applies the level to a cue and channel in one call, with no pick
            // or levelTyped step.
            s.applyLevelText(cue, channel, text);
            s.queryClose();
            // The edit owns the channel across all cues, as the tracking rules may carry the new
            // level on.
            return {CueChannelEdit(cue, channel, text), CueChannel(channel)};
        }));

    windows.push_back(Window<TSubEditSession>(
        "submaster editor", [](TSubEditSession& s) { s.store(); },
        [](TSubEditSession& s, TDice& dice, TEditorState&) -> TEdit {
            // Any sub on any page can be picked, empty or not; page and number reach enterPageSub
            // as decimal text.
            const int page = dice.in(1, kSubPages);
            const int number = dice.in(1, kSubsPerPage);
            s.enterPageSub(std::to_string(page), std::to_string(number));
            std::string what = "sub " + std::to_string(page) + "/" + std::to_string(number);
            TCopy<TSub> copy;
            // Four kinds of edit: the name, one of the three times, the type (1 to 3), or one
            // channel level.
            switch (dice.in(0, 3)) {
            case 0:
                copy = NameTyped(dice, what, &TSub::Name, [&](const std::string& text) { s.editName(text); });
                break;
            case 1:
                copy = SubTimeTyped(
                    dice, what, [&](int t, const std::string& text) { s.editTime(static_cast<TSubTime>(t), text); });
                break;
            // A type choice sets no copy, so SubOwned owns only SubType.
            case 2: {
                const int type = dice.in(1, 3);
                s.chooseType(static_cast<std::uint8_t>(type));
                what += " type " + std::to_string(type);
                break;
            }
            default: {
                const int channel = dice.in(1, kSubChannels);
                const std::string text = dice.number(0, 100);
                // levelTyped precedes editLevel, and the edit owns Levels at channel - 1 only.
                s.levelTyped();
                s.editLevel(channel, text);
                what += Typed("channel " + std::to_string(channel), text);
                copy = OwnsAt(&TSub::Levels, channel - 1);
                break;
            }
            }
            s.queryClose();
            return {what, SubOwned(page, number, copy)};
        }));

    windows.push_back(Window<TSubListSheet>(
        "submaster list", [](TSubListSheet& s) { s.store(); },
        [](TSubListSheet& s, TDice& dice, TEditorState&) -> TEdit {
            const int page = dice.in(1, kSubPages);
            // The page is selected first, so row is the sub's number within that page and the
            // owned sub is show.sub(page, row).
            s.selectPage(page);
            const int row = dice.in(1, kSubsPerPage);
            std::string what = "sub " + std::to_string(page) + "/" + std::to_string(row);
            TCopy<TSub> copy;
            switch (dice.in(0, 3)) {
            case 0:
                copy = NameTyped(dice, what, &TSub::Name,
                                 [&](const std::string& text) { s.editCell(row, TSubListColumn::Name, text); });
                break;
            case 1:
                copy = SubTimeTyped(dice, what, [&](int t, const std::string& text) {
                    // The time columns are taken to follow TimeUp in TSubListColumn, so TimeUp
                    // plus t picks up, hold or down.
                    s.editCell(row, static_cast<TSubListColumn>(static_cast<int>(TSubListColumn::TimeUp) + t), text);
                });
                break;
            case 2: {
                const int type = dice.in(1, 3);
                s.chooseType(row, static_cast<std::uint8_t>(type));
                what += " type " + std::to_string(type);
                break;
            }
            default:
                // Deleting a row owns the whole sub, every member of it.
                s.deleteRow(row);
                what += " deleted";
                copy = [](TSub& e, const TSub& a) { e = a; };
                break;
            }
            s.queryClose();
            return {what, SubOwned(page, row, copy)};
        }));

    windows.push_back(Window<TPatchSheet>(
        "patch", [](TPatchSheet& s) { EXPECT_TRUE(s.store(true)); },
        [](TPatchSheet& s, TDice& dice, TEditorState&) -> TEdit {
            // Page and dimmer are both one-based; the owned entry is
            // show.patch(page).dimmer(dimmer).
            const int page = dice.in(1, kPatchPages);
            s.changePage(page);
            const int dimmer = dice.in(1, kDimmers);
            std::string what = "page " + std::to_string(page) + " dimmer " + std::to_string(dimmer);
            TCopy<TPatchEntry> copy;
            // Cases 0 to 2 edit a text column drawn from Channel, Level and Profile; cases 3 and 4
            // set a check box.
            switch (dice.in(0, 4)) {
            case 0:
            case 1:
            case 2: {
                const TPatchColumn columns[] = {TPatchColumn::Channel, TPatchColumn::Level, TPatchColumn::Profile};
                const TPatchColumn column = columns[dice.in(0, 2)];
                // Profile text is a number from 0 to 26, channel and level text from 0 to 520.
                const std::string text = dice.number(0, column == TPatchColumn::Profile ? 26 : 520);
                s.editText(dimmer, column, text);
                what += Typed("column " + std::to_string(static_cast<int>(column)), text);
                // Level and Profile own just their member; a Channel edit leaves copy empty for
                // the shared copy below.
                if (column == TPatchColumn::Level)
                    copy = Owns(&TPatchEntry::Level);
                else if (column == TPatchColumn::Profile)
                    copy = Owns(&TPatchEntry::Profile);
                break;
            }
            default: {
                // Nondim or Park is set on or off; neither sets copy.
                const auto column = dice.chance(50) ? TPatchColumn::Nondim : TPatchColumn::Park;
                const bool on = dice.chance(50);
                s.editCheck(dimmer, column, on);
                what += column == TPatchColumn::Park ? " park " : " nondim ";
                what += on ? "on" : "off";
                break;
            }
            }
            // Channel, Nondim and Park edits all own these three members together, whichever of
            // them was edited.
            if (!copy) // Channel, Nondim and Park go together
                copy = [](TPatchEntry& e, const TPatchEntry& a) {
                    e.Channel = a.Channel;
                    e.Nondim = a.Nondim;
                    e.Park = a.Park;
                };
            s.queryClose();
            return {what,
                    InRecord<TPatchEntry>(
                        [page, dimmer](TShow& show) -> TPatchEntry& { return show.patch(page).dimmer(dimmer); }, copy)};
        }));

    windows.push_back(Window<TProfileSheet>(
        "profiles", [](TProfileSheet& s) { s.store(); },
        [](TProfileSheet& s, TDice& dice, TEditorState&) -> TEdit {
            const int profile = dice.in(1, kProfiles);
            // The profile is chosen before either edit; profiles are one-based up to kProfiles.
            s.choose(profile);
            std::string what = "profile " + std::to_string(profile);
            TCopy<TProfile> copy;
            // Rename when chance(20) comes up; otherwise one curve point is edited, its out value
            // for input 0 to kProfilePoints - 1 typed as a number from 0 to 260.
            if (dice.chance(20)) {
                copy = NameTyped(dice, what, &TProfile::name, [&](const std::string& text) { s.rename(text); });
            } else {
                const int input = dice.in(0, kProfilePoints - 1);
                const std::string text = dice.number(0, 260);
                s.editOut(input, text);
                // leaveCell follows editOut for the same input, as when leaving the cell after
                // typing, and the edit owns curve[input].
                s.leaveCell(input);
                what += Typed("input " + std::to_string(input), text);
                copy = OwnsAt(&TProfile::curve, input);
            }
            s.queryClose();
            return {what,
                    InRecord<TProfile>([profile](TShow& show) -> TProfile& { return show.profile(profile); }, copy)};
        }));

    windows.push_back(Window<TEffectSheet>(
        "effects", [](TEffectSheet& s) { EXPECT_TRUE(s.store([] { return std::optional<std::string>(); })); },
        [](TEffectSheet& s, TDice& dice, TEditorState&) -> TEdit {
            // Every name request gets no answer, for choose and store alike.
            const auto noName = [] { return std::optional<std::string>(); };
            const int effect = dice.in(1, kEffects);
            s.choose(effect, noName);
            std::string what = "effect " + std::to_string(effect);
            TCopy<TEffect> copy;
            // Four kinds: the name, one of five type names, the effect time, or a step level.
            switch (dice.in(0, 3)) {
            case 0:
                copy = NameTyped(dice, what, &TEffect::Name, [&](const std::string& text) { s.editName(text); });
                break;
            case 1: {
                static const char* const types[] = {"Forward", "Bounce", "Reverse", "Single", "Random"};
                const char* type = types[dice.in(0, 4)];
                s.editType(type);
                what += std::string(" type ") + type;
                copy = Owns(&TEffect::EffectType);
                break;
            }
            case 2: {
                const std::string text = dice.seconds();
                s.editTime(text);
                what += Typed("time", text);
                copy = Owns(&TEffect::EffectTime);
                break;
            }
            default: {
                const int step = dice.in(1, kEffectSteps);
                const int channel = dice.in(1, kEffectChannels);
                const std::string text = dice.number(0, 100);
                s.applyLevelText(step, channel, text);
                what += Typed("step " + std::to_string(step) + " channel " + std::to_string(channel), text);
                // The entry list is rebuilt from the grid: it and the step count are the field.
                copy = [](TEffect& e, const TEffect& a) {
                    e.Entries = a.Entries;
                    e.StepCount = a.StepCount;
                };
                break;
            }
            }
            // The effect window is kept with store rather than queryClose, using the same empty
            // name provider.
            s.store(noName);
            return {what, InRecord<TEffect>([effect](TShow& show) -> TEffect& { return show.effect(effect); },
                                            [copy](TEffect& e, const TEffect& a) {
                                                copy(e, a);
                                                // After the owned copy, an expected name that is
                                                // empty or all spaces is replaced by the kept name,
                                                // as find_first_not_of(' ') then returns npos; so a
                                                // blank name belongs to every edit of that effect.
                                                if (e.Name.view().find_first_not_of(' ') == std::string_view::npos)
                                                    e.Name = a.Name; // an empty name is asked for (no answer: empty)
                                            })};
        }));

    windows.push_back(Window<TMacroKeyList>(
        "macros",
        [](TMacroKeyList& s) {
            // The list is written whole, so only through the window's own
            // keep: nothing pending, nothing written.
            EXPECT_TRUE(s.queryClose());
        },
        [](TMacroKeyList& s, TDice& dice, TEditorState&) -> TEdit {
            // The macro is one-based up to kMacros; the edit adds a key with code 1 to 255,
            // deletes a key, or clears the macro.
            const int macro = dice.in(1, kMacros);
            s.choose(macro);
            std::string what = "macro " + std::to_string(macro);
            switch (dice.in(0, 2)) {
            case 0: {
                const int code = dice.in(1, 255);
                // std::max keeps the range at 1 to 1 when the macro has no entries, so
                // setCurrentRow always gets at least 1.
                s.setCurrentRow(dice.in(1, std::max(1, s.entryCount())));
                s.addKey(static_cast<std::uint8_t>(code));
                what += " key " + std::to_string(code);
                break;
            }
            case 1:
                s.setCurrentRow(dice.in(1, std::max(1, s.entryCount())));
                s.deleteKey();
                what += " key deleted";
                break;
            default:
                s.clearMacro();
                what += " cleared";
                break;
            }
            s.queryClose();
            // Any macro edit owns the whole macro record.
            return {what, InRecord<TMacro>([macro](TShow& show) -> TMacro& { return show.macro(macro); },
                                           [](TMacro& e, const TMacro& a) { e = a; })};
        }));

    windows.push_back(Window<TQVTypeSheet>(
        "QV type", [](TQVTypeSheet& s) { s.store(); },
        [](TQVTypeSheet& s, TDice& dice, TEditorState&) -> TEdit {
            const int type = dice.in(1, kQvTypes);
            // move takes a zero-based index, hence type - 1; row is one-based and k is its
            // zero-based array index.
            s.move(type - 1);
            const int row = dice.in(1, kQvAttributes);
            const int k = row - 1;
            std::string what = "type " + std::to_string(type) + " row " + std::to_string(row);
            TCopy<TQVType> copy;
            switch (dice.in(0, 4)) {
            case 0:
                // The name edit is not about a row, so what is reset to drop the row.
                what = "type " + std::to_string(type);
                copy = NameTyped(dice, what, &TQVType::name, [&](const std::string& text) { s.setName(text); });
                break;
            case 1: {
                const std::string text = dice.name(8);
                s.editAttributeName(row, text);
                what += Typed("attribute name", text);
                copy = OwnsAt(&TQVType::attrNames, k);
                break;
            }
            case 2:
                // A double click on the Width cell is the whole edit; it owns width[k].
                s.doubleClick(row, TQvTypeColumn::Width);
                what += " width";
                copy = OwnsAt(&TQVType::width, k);
                break;
            case 3:
                // Mastering takes a choice from 0 to 2 and source one from 0 to kQvSources - 1;
                // each owns its element at k.
                s.chooseMastering(row, dice.in(0, 2));
                what += " mastering";
                copy = OwnsAt(&TQVType::mastering, k);
                break;
            default:
                s.chooseSource(row, dice.in(0, kQvSources - 1));
                what += " source";
                copy = OwnsAt(&TQVType::source, k);
                break;
            }
            s.queryClose();
            // A keep after any edit stores the name right-aligned, as the console's type
            // editor does: the name is the edit's too.
            const TCopy<TQVType> withName = [copy](TQVType& e, const TQVType& a) {
                // copy is checked before the call, and name is copied last, so every type edit
                // owns name.
                if (copy)
                    copy(e, a);
                e.name = a.name;
            };
            return {what,
                    InRecord<TQVType>([type](TShow& show) -> TQVType& { return show.quorvel.type(type); }, withName)};
        }));

    windows.push_back(Window<TQVDeviceSheet>(
        "QV device", [](TQVDeviceSheet& s) { s.store(); },
        [](TQVDeviceSheet& s, TDice& dice, TEditorState&) -> TEdit {
            // Devices are one-based; the edit types a name, an address from 0 to 1100, a type
            // number from 0 to 9, or chooses a type.
            const int d = dice.in(1, kQvDevices);
            std::string what = "device " + std::to_string(d);
            TCopy<TQVDevice> copy;
            switch (dice.in(0, 3)) {
            case 0:
                copy = NameTyped(dice, what, &TQVDevice::name,
                                 [&](const std::string& text) { s.editCell(d, TQvDeviceColumn::Name, text); });
                break;
            case 1: {
                const std::string text = dice.number(0, 1100);
                s.editCell(d, TQvDeviceColumn::Address, text);
                what += Typed("address", text);
                copy = Owns(&TQVDevice::address);
                break;
            }
            case 2: {
                const std::string text = dice.number(0, 9);
                s.editCell(d, TQvDeviceColumn::Type, text);
                what += Typed("type", text);
                break;
            }
            default:
                s.chooseType(d, dice.in(1, kQvTypes));
                what += " type chosen";
                break;
            }
            if (!copy) // a type given to a device without an address gives it one
                copy = [](TQVDevice& e, const TQVDevice& a) {
                    // Both typed and chosen types own type and address together.
                    e.type = a.type;
                    e.address = a.address;
                };
            s.queryClose();
            return {what, InRecord<TQVDevice>([d](TShow& show) -> TQVDevice& { return show.quorvel.device(d); }, copy)};
        }));

    windows.push_back(Window<TQVActionSheet>(
        "QV action", [](TQVActionSheet& s) { s.store(); },
        [](TQVActionSheet& s, TDice& dice, TEditorState&) -> TEdit {
            const int action = dice.in(1, kQvActions);
            // The action is made current before any edit, and the same number is passed to each
            // edit call.
            s.setCurrentAction(action);
            std::string what = "action " + std::to_string(action);
            TCopy<TQVAction> copy;
            switch (dice.in(0, 2)) {
            case 0: {
                // Loop text is "c" when chance(20) comes up, otherwise a number from 0 to 70000.
                const std::string text = dice.chance(20) ? "c" : dice.number(0, 70000);
                s.editLoops(action, text);
                what += Typed("loops", text);
                copy = Owns(&TQVAction::loops);
                break;
            }
            case 1:
                s.toggleSingleStep(action);
                what += " single step";
                copy = Owns(&TQVAction::singleStep);
                break;
            default: {
                const int step = dice.in(1, kQvSteps);
                const auto column = static_cast<TQvStepColumn>(dice.in(0, 2));
                // The step column is one of three; Position gets a number from 0 to 101, the other
                // two a seconds text.
                const std::string text = column == TQvStepColumn::Position ? dice.number(0, 101) : dice.seconds();
                s.editStep(step, column, text);
                what +=
                    Typed("step " + std::to_string(step) + " column " + std::to_string(static_cast<int>(column)), text);
                const int i = step - 1;
                // Whichever column is typed, the edit owns the step's position, time and delay at
                // index step - 1.
                copy = [i](TQVAction& e, const TQVAction& a) {
                    e.positions[i] = a.positions[i];
                    e.times[i] = a.times[i];
                    e.delays[i] = a.delays[i];
                };
                break;
            }
            }
            s.queryClose();
            return {what, InRecord<TQVAction>(
                              [action](TShow& show) -> TQVAction& { return show.quorvel.action(action); }, copy)};
        }));

    windows.push_back(Window<TQVPositionSheet>(
        "QV position",
        [](TQVPositionSheet& s) {
            // Slots are stored first; attributes are stored, and must be accepted, only when the
            // type caption is not empty.
            s.storeSlots();
            if (!s.typeCaption().empty()) {
                EXPECT_TRUE(s.storeAttributes());
            }
        },
        [](TQVPositionSheet& s, TDice& dice, TEditorState& state) -> TEdit {
            const int p = dice.in(1, kQvPositions);
            s.goToPosition(p);
            const int slot = dice.in(1, kQvSlots);
            std::string what = "position " + std::to_string(p) + " slot " + std::to_string(slot);
            TOwned owned;
            // When chance(40) comes up, a slot gets a device from 0 to 41 or a master from 0 to
            // 256, and the edit owns both slotDevices and slotMasters at slot - 1.
            if (dice.chance(40)) {
                const bool device = dice.chance(50);
                const std::string text = device ? dice.number(0, 41) : dice.number(0, 256);
                s.editSlot(slot, device ? TQvSlotColumn::Device : TQvSlotColumn::Master, text);
                what += Typed(device ? "device" : "master", text);
                owned = [p, slot](TShow& e, const TShow& a) {
                    TQVPosition& ep = e.quorvel.position(p);
                    const TQVPosition& ap = const_cast<TShow&>(a).quorvel.position(p);
                    ep.slotDevices[slot - 1] = ap.slotDevices[slot - 1];
                    ep.slotMasters[slot - 1] = ap.slotMasters[slot - 1];
                };
            } else {
                // Otherwise a slot row is selected and one shown attribute row gets a value from 0
                // to 66000 or a time.
                s.selectSlotRow(slot);
                const int row = dice.in(1, kQvShownAttributes);
                const bool value = dice.chance(50);
                const std::string text = value ? dice.number(0, 66000) : dice.seconds();
                s.editAttribute(row, value ? TQvAttrColumn::Value : TQvAttrColumn::Time, text);
                what += Typed("attribute " + std::to_string(row) + (value ? " value" : " time"), text);
                // The device is read from the state's show after the attribute is typed but before
                // queryClose, and captured by value.
                const TQVPosition& shown = state.show().quorvel.position(p);
                const int d = shown.slotDevices[slot - 1];
                owned = [p, d, row](TShow& e, const TShow& a) {
                    // With no device in range, or a device whose type is out of range, the
                    // attribute edit owns nothing; device and type are read from the expected
                    // show, a copy of the loaded one.
                    if (d < 1 || d > kQvDevices)
                        return;
                    const TQVDevice& device = e.quorvel.device(d);
                    if (device.type < 1 || device.type > kQvTypes)
                        return;
                    const TQVType& type = e.quorvel.type(device.type);
                    TQVPosition& ep = e.quorvel.position(p);
                    const TQVPosition& ap = const_cast<TShow&>(a).quorvel.position(p);
                    // PlaceAttribute gives where the attribute's value starts in valueMap and how
                    // many bytes it takes; all of them are owned, e.g. index 40 with 2 bytes owns
                    // valueMap[40] and valueMap[41].
                    const TQVPlacement place = PlaceAttribute(type, device.address, row);
                    for (int b = 0; b < place.bytes; ++b)
                        ep.valueMap[place.index + b] = ap.valueMap[place.index + b];
                    // Width and time are owned at AttributeMapIndex only when that index is not
                    // negative.
                    const int index = AttributeMapIndex(device.address, row);
                    if (index >= 0) {
                        ep.widthMap[index] = ap.widthMap[index];
                        ep.timeMap[index] = ap.timeMap[index];
                    }
                };
            }
            s.queryClose();
            // owned is a whole-show TOwned here, since it reaches across the position and, for
            // attributes, the device and type.
            return {what, owned};
        }));

    // The list is returned by value; each TWindow holds only its name and two hooks.
    return windows;
}

} // namespace lumora::test
