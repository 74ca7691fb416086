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

// ---- The cue windows: a cue field, or a channel's levels through the whole list.

TOwned CueField(int index, std::function<void(TCueRecord&, const TCueRecord&)> copy)
{
    return [index, copy](TShow& expected, const TShow& after) {
        copy(expected.cueList.cue(index), after.cueList.cue(index));
    };
}

TOwned CueChannel(int channel)
{
    return [channel](TShow& expected, const TShow& after) {
        for (int i = 1; i <= kMaxCues; ++i) {
            expected.cueList.cue(i).levels[channel - 1] = after.cueList.cue(i).levels[channel - 1];
            expected.cueList.cue(i).hardMask[(channel - 1) / 8] = after.cueList.cue(i).hardMask[(channel - 1) / 8];
        }
    };
}

TEdit CueFieldEdit(int index, TCueField field, TDice& dice, const std::function<void(std::string_view)>& apply)
{
    std::string text;
    std::function<void(TCueRecord&, const TCueRecord&)> copy;
    switch (field) {
    case TCueField::Name:
        text = dice.name(16);
        copy = [](TCueRecord& e, const TCueRecord& a) { e.name = a.name; };
        break;
    case TCueField::TimeUp: copy = [](TCueRecord& e, const TCueRecord& a) { e.timeUp = a.timeUp; }; break;
    case TCueField::TimeDown: copy = [](TCueRecord& e, const TCueRecord& a) { e.timeDown = a.timeDown; }; break;
    case TCueField::DelayUp: copy = [](TCueRecord& e, const TCueRecord& a) { e.delayUp = a.delayUp; }; break;
    case TCueField::DelayDown: copy = [](TCueRecord& e, const TCueRecord& a) { e.delayDown = a.delayDown; }; break;
    case TCueField::Link: copy = [](TCueRecord& e, const TCueRecord& a) { e.link = a.link; }; break;
    case TCueField::Macro:
        text = dice.number(0, 2600);
        copy = [](TCueRecord& e, const TCueRecord& a) { e.macro = a.macro; };
        break;
    }
    if (field != TCueField::Name && field != TCueField::Macro)
        text = dice.seconds();
    apply(text);
    return {"cue " + std::to_string(index) + " field " + std::to_string(static_cast<int>(field)) + " \"" + text + "\"",
            CueField(index, copy)};
}


} // namespace

std::vector<TWindow> Windows()
{
    std::vector<TWindow> windows;

    windows.push_back({"cue editor",
                       [](TEditorState& state) {
                           TCueEditSession s(state);
                           s.open();
                           EXPECT_TRUE(s.queryClose());
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TCueEditSession s(state);
                           s.open();
                           if (!s.hasCues())
                               return {"no cues", {}};
                           const int index = dice.in(1, s.count());
                           s.pick(index);
                           TEdit edit;
                           if (dice.chance(30)) {
                               const int channel = dice.in(1, kChannels);
                               const std::string text = dice.number(0, 100);
                               s.levelTyped();
                               s.applyLevelText(channel, text);
                               edit = {"cue " + std::to_string(index) + " channel " + std::to_string(channel) + " \"" +
                                           text + "\"",
                                       CueChannel(channel)};
                           } else {
                               const auto field = static_cast<TCueField>(dice.in(0, kCueFieldCount - 1));
                               edit = CueFieldEdit(index, field, dice, [&](std::string_view text) {
                                   s.editField(field, text);
                               });
                           }
                           s.queryClose();
                           return edit;
                       }});

    windows.push_back({"cue list",
                       [](TEditorState& state) {
                           TCueListSheet s(state);
                           s.open();
                           s.storeGrid();
                           EXPECT_TRUE(s.queryClose());
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TCueListSheet s(state);
                           s.open();
                           if (s.count() == 0)
                               return {"no cues", {}};
                           const int row = dice.in(1, s.count());
                           const auto field = static_cast<TCueField>(dice.in(0, kCueFieldCount - 1));
                           const TCueListColumn columns[] = {TCueListColumn::Name,     TCueListColumn::TimeUp,
                                                             TCueListColumn::TimeDown, TCueListColumn::DelayUp,
                                                             TCueListColumn::DelayDown, TCueListColumn::Link,
                                                             TCueListColumn::Macro};
                           TEdit edit = CueFieldEdit(row, field, dice, [&](std::string_view text) {
                               s.typing();
                               s.editCell(row, columns[static_cast<int>(field)], text);
                           });
                           s.queryClose();
                           return edit;
                       }});

    windows.push_back({"tracking",
                       [](TEditorState& state) {
                           TTrackSheet s(state);
                           s.open();
                           EXPECT_TRUE(s.queryClose());
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TTrackSheet s(state);
                           s.open();
                           if (s.count() == 0)
                               return {"no cues", {}};
                           const int cue = dice.in(1, s.count());
                           const int channel = dice.in(1, kChannels);
                           const std::string text = dice.number(0, 100);
                           s.applyLevelText(cue, channel, text);
                           s.queryClose();
                           return {"cue " + std::to_string(cue) + " channel " + std::to_string(channel) + " \"" + text +
                                       "\"",
                                   CueChannel(channel)};
                       }});

    windows.push_back(
        {"submaster editor",
         [](TEditorState& state) {
             TSubEditSession s(state);
             s.open();
             s.store();
         },
         [](TEditorState& state, TDice& dice) -> TEdit {
             TSubEditSession s(state);
             s.open();
             const int page = dice.in(1, kSubPages);
             const int number = dice.in(1, kSubsPerPage);
             s.enterPageSub(std::to_string(page), std::to_string(number));
             std::string what = "sub " + std::to_string(page) + "/" + std::to_string(number);
             std::function<void(TSub&, const TSub&)> copy;
             switch (dice.in(0, 3)) {
             case 0: {
                 const std::string text = dice.name(16);
                 s.editName(text);
                 what += " name \"" + text + "\"";
                 copy = [](TSub& e, const TSub& a) { e.Name = a.Name; };
                 break;
             }
             case 1: {
                 const int t = dice.in(0, 2);
                 const std::string text = dice.seconds();
                 s.editTime(static_cast<TSubTime>(t), text);
                 what += " time " + std::to_string(t) + " \"" + text + "\"";
                 copy = [t](TSub& e, const TSub& a) {
                     std::uint16_t TSub::*times[] = {&TSub::TimeUp, &TSub::TimeHold, &TSub::TimeDown};
                     e.*times[t] = a.*times[t];
                 };
                 break;
             }
             case 2: {
                 const int type = dice.in(1, 3);
                 s.chooseType(static_cast<std::uint8_t>(type));
                 what += " type " + std::to_string(type);
                 break;
             }
             default: {
                 const int channel = dice.in(1, kSubChannels);
                 const std::string text = dice.number(0, 100);
                 s.levelTyped();
                 s.editLevel(channel, text);
                 what += " channel " + std::to_string(channel) + " \"" + text + "\"";
                 copy = [channel](TSub& e, const TSub& a) { e.Levels[channel - 1] = a.Levels[channel - 1]; };
                 break;
             }
             }
             s.queryClose();
             // The first change of an empty sub makes it a sub: its type (and its blank
             // name and zero times, which compile the same) go with any edit.
             return {what, [page, number, copy](TShow& expected, const TShow& after) {
                         TSub& e = expected.sub(page, number);
                         const TSub& a = const_cast<TShow&>(after).sub(page, number);
                         e.SubType = a.SubType;
                         if (copy)
                             copy(e, a);
                     }};
         }});

    windows.push_back(
        {"submaster list",
         [](TEditorState& state) {
             TSubListSheet s(state);
             s.open();
             s.store();
         },
         [](TEditorState& state, TDice& dice) -> TEdit {
             TSubListSheet s(state);
             s.open();
             const int page = dice.in(1, kSubPages);
             s.selectPage(page);
             const int row = dice.in(1, kSubsPerPage);
             std::string what = "sub " + std::to_string(page) + "/" + std::to_string(row);
             std::function<void(TSub&, const TSub&)> copy;
             switch (dice.in(0, 3)) {
             case 0: {
                 const std::string text = dice.name(16);
                 s.editCell(row, TSubListColumn::Name, text);
                 what += " name \"" + text + "\"";
                 copy = [](TSub& e, const TSub& a) { e.Name = a.Name; };
                 break;
             }
             case 1: {
                 const int t = dice.in(0, 2);
                 const std::string text = dice.seconds();
                 s.editCell(row, static_cast<TSubListColumn>(static_cast<int>(TSubListColumn::TimeUp) + t), text);
                 what += " time " + std::to_string(t) + " \"" + text + "\"";
                 copy = [t](TSub& e, const TSub& a) {
                     std::uint16_t TSub::*times[] = {&TSub::TimeUp, &TSub::TimeHold, &TSub::TimeDown};
                     e.*times[t] = a.*times[t];
                 };
                 break;
             }
             case 2: {
                 const int type = dice.in(1, 3);
                 s.chooseType(row, static_cast<std::uint8_t>(type));
                 what += " type " + std::to_string(type);
                 break;
             }
             default:
                 s.deleteRow(row);
                 what += " deleted";
                 copy = [](TSub& e, const TSub& a) { e = a; };
                 break;
             }
             s.queryClose();
             return {what, [page, row, copy](TShow& expected, const TShow& after) {
                         TSub& e = expected.sub(page, row);
                         const TSub& a = const_cast<TShow&>(after).sub(page, row);
                         e.SubType = a.SubType;
                         if (copy)
                             copy(e, a);
                     }};
         }});

    windows.push_back({"patch",
                       [](TEditorState& state) {
                           TPatchSheet s(state);
                           s.open();
                           EXPECT_TRUE(s.store(true));
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TPatchSheet s(state);
                           s.open();
                           const int page = dice.in(1, kPatchPages);
                           s.changePage(page);
                           const int dimmer = dice.in(1, kDimmers);
                           std::string what = "page " + std::to_string(page) + " dimmer " + std::to_string(dimmer);
                           std::function<void(TPatchEntry&, const TPatchEntry&)> copy;
                           switch (dice.in(0, 4)) {
                           case 0:
                           case 1:
                           case 2: {
                               const TPatchColumn columns[] = {TPatchColumn::Channel, TPatchColumn::Level,
                                                               TPatchColumn::Profile};
                               const TPatchColumn column = columns[dice.in(0, 2)];
                               const std::string text = dice.number(0, column == TPatchColumn::Profile ? 26 : 520);
                               s.editText(dimmer, column, text);
                               what += " column " + std::to_string(static_cast<int>(column)) + " \"" + text + "\"";
                               if (column == TPatchColumn::Level)
                                   copy = [](TPatchEntry& e, const TPatchEntry& a) { e.Level = a.Level; };
                               else if (column == TPatchColumn::Profile)
                                   copy = [](TPatchEntry& e, const TPatchEntry& a) { e.Profile = a.Profile; };
                               break;
                           }
                           default: {
                               const auto column = dice.chance(50) ? TPatchColumn::Nondim : TPatchColumn::Park;
                               const bool on = dice.chance(50);
                               s.editCheck(dimmer, column, on);
                               what += column == TPatchColumn::Park ? " park " : " nondim ";
                               what += on ? "on" : "off";
                               break;
                           }
                           }
                           if (!copy) // Channel, Nondim and Park go together
                               copy = [](TPatchEntry& e, const TPatchEntry& a) {
                                   e.Channel = a.Channel;
                                   e.Nondim = a.Nondim;
                                   e.Park = a.Park;
                               };
                           s.queryClose();
                           return {what, [page, dimmer, copy](TShow& expected, const TShow& after) {
                                       copy(expected.patch(page).dimmer(dimmer),
                                            const_cast<TShow&>(after).patch(page).dimmer(dimmer));
                                   }};
                       }});

    windows.push_back({"profiles",
                       [](TEditorState& state) {
                           TProfileSheet s(state);
                           s.open();
                           s.store();
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TProfileSheet s(state);
                           s.open();
                           const int profile = dice.in(1, kProfiles);
                           s.choose(profile);
                           TEdit edit;
                           if (dice.chance(20)) {
                               const std::string text = dice.name(16);
                               s.rename(text);
                               edit = {"profile " + std::to_string(profile) + " name \"" + text + "\"",
                                       [profile](TShow& e, const TShow& a) {
                                           e.profile(profile).name = const_cast<TShow&>(a).profile(profile).name;
                                       }};
                           } else {
                               const int input = dice.in(0, kProfilePoints - 1);
                               const std::string text = dice.number(0, 260);
                               s.editOut(input, text);
                               s.leaveCell(input);
                               edit = {"profile " + std::to_string(profile) + " input " + std::to_string(input) +
                                           " \"" + text + "\"",
                                       [profile, input](TShow& e, const TShow& a) {
                                           e.profile(profile).curve[input] =
                                               const_cast<TShow&>(a).profile(profile).curve[input];
                                       }};
                           }
                           s.queryClose();
                           return edit;
                       }});

    windows.push_back(
        {"effects",
         [](TEditorState& state) {
             TEffectSheet s(state);
             s.open();
             EXPECT_TRUE(s.store([] { return std::optional<std::string>(); }));
         },
         [](TEditorState& state, TDice& dice) -> TEdit {
             const auto noName = [] { return std::optional<std::string>(); };
             TEffectSheet s(state);
             s.open();
             const int effect = dice.in(1, kEffects);
             s.choose(effect, noName);
             std::string what = "effect " + std::to_string(effect);
             std::function<void(TEffect&, const TEffect&)> copy;
             switch (dice.in(0, 3)) {
             case 0: {
                 const std::string text = dice.name(16);
                 s.editName(text);
                 what += " name \"" + text + "\"";
                 copy = [](TEffect& e, const TEffect& a) { e.Name = a.Name; };
                 break;
             }
             case 1: {
                 static const char* const types[] = {"Forward", "Bounce", "Reverse", "Single", "Random"};
                 const char* type = types[dice.in(0, 4)];
                 s.editType(type);
                 what += std::string(" type ") + type;
                 copy = [](TEffect& e, const TEffect& a) { e.EffectType = a.EffectType; };
                 break;
             }
             case 2: {
                 const std::string text = dice.seconds();
                 s.editTime(text);
                 what += " time \"" + text + "\"";
                 copy = [](TEffect& e, const TEffect& a) { e.EffectTime = a.EffectTime; };
                 break;
             }
             default: {
                 const int step = dice.in(1, kEffectSteps);
                 const int channel = dice.in(1, kEffectChannels);
                 const std::string text = dice.number(0, 100);
                 s.applyLevelText(step, channel, text);
                 what += " step " + std::to_string(step) + " channel " + std::to_string(channel) + " \"" + text + "\"";
                 // The entry list is rebuilt from the grid: it and the step count are the field.
                 copy = [](TEffect& e, const TEffect& a) {
                     e.Entries = a.Entries;
                     e.StepCount = a.StepCount;
                 };
                 break;
             }
             }
             s.store(noName);
             return {what, [effect, copy](TShow& expected, const TShow& after) {
                         TEffect& e = expected.effect(effect);
                         const TEffect& a = const_cast<TShow&>(after).effect(effect);
                         copy(e, a);
                         if (e.Name.view().find_first_not_of(' ') == std::string_view::npos)
                             e.Name = a.Name; // an empty name is asked for (no answer: empty)
                     }};
         }});

    windows.push_back({"macros",
                       [](TEditorState& state) {
                           // The list is written whole, so only through the window's own
                           // keep: nothing pending, nothing written.
                           TMacroKeyList s(state);
                           s.open();
                           EXPECT_TRUE(s.queryClose());
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TMacroKeyList s(state);
                           s.open();
                           const int macro = dice.in(1, kMacros);
                           s.choose(macro);
                           std::string what = "macro " + std::to_string(macro);
                           switch (dice.in(0, 2)) {
                           case 0: {
                               const int code = dice.in(1, 255);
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
                           return {what, [macro](TShow& e, const TShow& a) {
                                       e.macro(macro) = const_cast<TShow&>(a).macro(macro);
                                   }};
                       }});

    windows.push_back({"QV type",
                       [](TEditorState& state) {
                           TQVTypeSheet s(state);
                           s.open();
                           s.store();
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TQVTypeSheet s(state);
                           s.open();
                           const int type = dice.in(1, kQvTypes);
                           s.move(type - 1);
                           const int row = dice.in(1, kQvAttributes);
                           const int k = row - 1;
                           std::string what = "type " + std::to_string(type) + " row " + std::to_string(row);
                           std::function<void(TQVType&, const TQVType&)> copy;
                           switch (dice.in(0, 4)) {
                           case 0: {
                               const std::string text = dice.name(16);
                               s.setName(text);
                               what = "type " + std::to_string(type) + " name \"" + text + "\"";
                               copy = [](TQVType& e, const TQVType& a) { e.name = a.name; };
                               break;
                           }
                           case 1: {
                               const std::string text = dice.name(8);
                               s.editAttributeName(row, text);
                               what += " attribute name \"" + text + "\"";
                               copy = [k](TQVType& e, const TQVType& a) { e.attrNames[k] = a.attrNames[k]; };
                               break;
                           }
                           case 2:
                               s.doubleClick(row, TQvTypeColumn::Width);
                               what += " width";
                               copy = [k](TQVType& e, const TQVType& a) { e.width[k] = a.width[k]; };
                               break;
                           case 3:
                               s.chooseMastering(row, dice.in(0, 2));
                               what += " mastering";
                               copy = [k](TQVType& e, const TQVType& a) { e.mastering[k] = a.mastering[k]; };
                               break;
                           default:
                               s.chooseSource(row, dice.in(0, kQvSources - 1));
                               what += " source";
                               copy = [k](TQVType& e, const TQVType& a) { e.source[k] = a.source[k]; };
                               break;
                           }
                           s.queryClose();
                           return {what, [type, copy](TShow& e, const TShow& a) {
                                       copy(e.quorvel.type(type), const_cast<TShow&>(a).quorvel.type(type));
                                   }};
                       }});

    windows.push_back({"QV device",
                       [](TEditorState& state) {
                           TQVDeviceSheet s(state);
                           s.open();
                           s.store();
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TQVDeviceSheet s(state);
                           s.open();
                           const int d = dice.in(1, kQvDevices);
                           std::string what = "device " + std::to_string(d);
                           std::function<void(TQVDevice&, const TQVDevice&)> copy;
                           switch (dice.in(0, 3)) {
                           case 0: {
                               const std::string text = dice.name(16);
                               s.editCell(d, TQvDeviceColumn::Name, text);
                               what += " name \"" + text + "\"";
                               copy = [](TQVDevice& e, const TQVDevice& a) { e.name = a.name; };
                               break;
                           }
                           case 1: {
                               const std::string text = dice.number(0, 1100);
                               s.editCell(d, TQvDeviceColumn::Address, text);
                               what += " address \"" + text + "\"";
                               copy = [](TQVDevice& e, const TQVDevice& a) { e.address = a.address; };
                               break;
                           }
                           case 2: {
                               const std::string text = dice.number(0, 9);
                               s.editCell(d, TQvDeviceColumn::Type, text);
                               what += " type \"" + text + "\"";
                               break;
                           }
                           default:
                               s.chooseType(d, dice.in(1, kQvTypes));
                               what += " type chosen";
                               break;
                           }
                           if (!copy) // a type given to a device without an address gives it one
                               copy = [](TQVDevice& e, const TQVDevice& a) {
                                   e.type = a.type;
                                   e.address = a.address;
                               };
                           s.queryClose();
                           return {what, [d, copy](TShow& e, const TShow& a) {
                                       copy(e.quorvel.device(d), const_cast<TShow&>(a).quorvel.device(d));
                                   }};
                       }});

    windows.push_back({"QV action",
                       [](TEditorState& state) {
                           TQVActionSheet s(state);
                           s.open();
                           s.store();
                       },
                       [](TEditorState& state, TDice& dice) -> TEdit {
                           TQVActionSheet s(state);
                           s.open();
                           const int action = dice.in(1, kQvActions);
                           s.setCurrentAction(action);
                           std::string what = "action " + std::to_string(action);
                           std::function<void(TQVAction&, const TQVAction&)> copy;
                           switch (dice.in(0, 2)) {
                           case 0: {
                               const std::string text = dice.chance(20) ? "c" : dice.number(0, 70000);
                               s.editLoops(action, text);
                               what += " loops \"" + text + "\"";
                               copy = [](TQVAction& e, const TQVAction& a) { e.loops = a.loops; };
                               break;
                           }
                           case 1:
                               s.toggleSingleStep(action);
                               what += " single step";
                               copy = [](TQVAction& e, const TQVAction& a) { e.singleStep = a.singleStep; };
                               break;
                           default: {
                               const int step = dice.in(1, kQvSteps);
                               const auto column = static_cast<TQvStepColumn>(dice.in(0, 2));
                               const std::string text =
                                   column == TQvStepColumn::Position ? dice.number(0, 101) : dice.seconds();
                               s.editStep(step, column, text);
                               what += " step " + std::to_string(step) + " column " +
                                       std::to_string(static_cast<int>(column)) + " \"" + text + "\"";
                               const int i = step - 1;
                               copy = [i](TQVAction& e, const TQVAction& a) {
                                   e.positions[i] = a.positions[i];
                                   e.times[i] = a.times[i];
                                   e.delays[i] = a.delays[i];
                               };
                               break;
                           }
                           }
                           s.queryClose();
                           return {what, [action, copy](TShow& e, const TShow& a) {
                                       copy(e.quorvel.action(action), const_cast<TShow&>(a).quorvel.action(action));
                                   }};
                       }});

    windows.push_back(
        {"QV position",
         [](TEditorState& state) {
             TQVPositionSheet s(state);
             s.open();
             s.storeSlots();
             if (!s.typeCaption().empty())
                 EXPECT_TRUE(s.storeAttributes());
         },
         [](TEditorState& state, TDice& dice) -> TEdit {
             TQVPositionSheet s(state);
             s.open();
             const int p = dice.in(1, kQvPositions);
             s.goToPosition(p);
             const int slot = dice.in(1, kQvSlots);
             std::string what = "position " + std::to_string(p) + " slot " + std::to_string(slot);
             TOwned owned;
             if (dice.chance(40)) {
                 const bool device = dice.chance(50);
                 const std::string text = device ? dice.number(0, 41) : dice.number(0, 256);
                 s.editSlot(slot, device ? TQvSlotColumn::Device : TQvSlotColumn::Master, text);
                 what += (device ? " device \"" : " master \"") + text + "\"";
                 owned = [p, slot](TShow& e, const TShow& a) {
                     TQVPosition& ep = e.quorvel.position(p);
                     const TQVPosition& ap = const_cast<TShow&>(a).quorvel.position(p);
                     ep.slotDevices[slot - 1] = ap.slotDevices[slot - 1];
                     ep.slotMasters[slot - 1] = ap.slotMasters[slot - 1];
                 };
             } else {
                 s.selectSlotRow(slot);
                 const int row = dice.in(1, kQvShownAttributes);
                 const bool value = dice.chance(50);
                 const std::string text = value ? dice.number(0, 66000) : dice.seconds();
                 s.editAttribute(row, value ? TQvAttrColumn::Value : TQvAttrColumn::Time, text);
                 what += " attribute " + std::to_string(row) + (value ? " value \"" : " time \"") + text + "\"";
                 const TQVPosition& shown = state.show().quorvel.position(p);
                 const int d = shown.slotDevices[slot - 1];
                 owned = [p, d, row](TShow& e, const TShow& a) {
                     if (d < 1 || d > kQvDevices)
                         return;
                     const TQVDevice& device = e.quorvel.device(d);
                     if (device.type < 1 || device.type > kQvTypes)
                         return;
                     const TQVType& type = e.quorvel.type(device.type);
                     TQVPosition& ep = e.quorvel.position(p);
                     const TQVPosition& ap = const_cast<TShow&>(a).quorvel.position(p);
                     const TQVPlacement place = PlaceAttribute(type, device.address, row);
                     for (int b = 0; b < place.bytes; ++b)
                         ep.valueMap[place.index + b] = ap.valueMap[place.index + b];
                     const int index = AttributeMapIndex(device.address, row);
                     if (index >= 0) {
                         ep.widthMap[index] = ap.widthMap[index];
                         ep.timeMap[index] = ap.timeMap[index];
                     }
                 };
             }
             s.queryClose();
             return {what, owned};
         }});

    return windows;
}

} // namespace lumora::test
