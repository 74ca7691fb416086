#pragma once

// The shows the benchmarks measure on, built in one place: cue lists with long tracking
// chains, full effects, macros, submasters and Quorvel data, and every byte of the
// patch, profiles, macros and effects set for the diskette.

#include "cues/CueList.h"
#include "effects/Effect.h"
#include "macros/Macro.h"
#include "quorvel/Quorvel.h"
#include "show/Show.h"
#include "subs/Sub.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lumora::bench {

// Cue 1 a Preset with every channel lit, then 999 track cues; every fourth channel
// hard in every tenth cue, so the chains are long but not unbroken.
inline std::unique_ptr<TCueList> TrackingShow()
{
    auto list = std::make_unique<TCueList>();
    for (int k = 1; k <= kMaxCues; ++k) {
        TCueRecord& cue = list->cue(k);
        cue.number = static_cast<std::uint16_t>(k * 5);
        cue.type = k == 1 ? kCuePreset : kCueTrack;
        for (int c = 1; c <= kChannels; ++c) {
            if (k == 1 || (k % 10 == 0 && c % 4 == 0)) {
                cue.levels[c - 1] = static_cast<std::uint8_t>((k + c) & 0xFF);
                TCueList::SetHard(cue, c, true);
            }
        }
    }
    list->count = kMaxCues;
    list->current = 1;
    list->Retrack();
    return list;
}

// 1000 cues as a busy show has them: a Preset every 50 cues with many channels lit, track
// cues between them with a few hard levels each, the rest tracked.
inline std::unique_ptr<TCueList> FullShowCues()
{
    auto list = std::make_unique<TCueList>();
    for (int k = 1; k <= kMaxCues; ++k) {
        TCueRecord& cue = list->cue(k);
        cue.number = static_cast<std::uint16_t>(k * 5);
        cue.type = k % 50 == 1 ? kCuePreset : (k % 9 == 0 ? kCueAutostartTrack : kCueTrack);
        cue.name = "Cue " + std::to_string(k);
        cue.timeUp = static_cast<std::uint16_t>(k % 100);
        for (int c = 1; c <= kChannels; ++c)
            if ((cue.type == kCuePreset && c % 2 == 0) || (k + c) % 37 == 0) {
                cue.levels[c - 1] = static_cast<std::uint8_t>((k * 3 + c) % 256);
                TCueList::SetHard(cue, c, true);
            }
    }
    list->count = kMaxCues;
    list->current = 1;
    list->Retrack();
    return list;
}

// Cue 1 a Preset with every channel set, cues 2..1000 Track cues tracking it, every tenth
// with a few hard levels of its own (none on channel 1, so a change there runs through
// all 999).
inline void FillTrackingCues(TCueList& list)
{
    list.Clear();
    for (int k = 1; k <= kMaxCues; ++k) {
        TCueRecord& cue = list.cue(k);
        cue.number = static_cast<std::uint16_t>(k * 10);
        cue.type = k == 1 ? kCuePreset : kCueTrack;
        for (int c = 1; c <= kChannels; ++c)
            if (k == 1 || (k % 10 == 0 && c % 5 == 0)) {
                cue.levels[c - 1] = static_cast<std::uint8_t>((c * 7 + k) % 256);
                TCueList::SetHard(cue, c, true);
            }
    }
    list.count = kMaxCues;
    list.current = 1;
    list.Retrack();
}

// Every patch entry, profile level, macro key, effect entry, sub and cue level and
// Quorvel value set from a fixed sequence, so that the diskette sections are full.
inline void FillDiskData(TShow& show)
{
    unsigned seed = 1;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (auto& page : show.patches)
        for (auto& e : page.entries)
            e.Channel = static_cast<std::uint16_t>(next() % 512 + 1);
    for (auto& profile : show.profiles)
        for (auto& level : profile.curve)
            level = next();
    for (auto& macro : show.macros)
        for (auto& key : macro.Keys)
            key = next();
    for (auto& effect : show.effects) {
        effect.StepCount = 100;
        for (auto& entry : effect.Entries)
            entry = TEffectEntry{static_cast<std::uint16_t>(next() + 1), next(),
                                 static_cast<std::uint8_t>(next() % 100 + 1)};
    }
    for (auto& page : show.subs)
        for (auto& sub : page) {
            sub.SubType = kSubNormal;
            sub.Name = "Sub";
            for (auto& level : sub.Levels)
                level = next();
        }
    for (int k = 1; k <= kMaxCues; ++k) {
        TCueRecord& cue = show.cueList.cue(k);
        cue.number = static_cast<std::uint16_t>(k * 10);
        cue.name = "Cue";
        for (auto& level : cue.levels)
            level = next();
    }
    show.cueList.count = kMaxCues;
    show.cueList.current = 1;
    for (auto& position : show.quorvel.positions)
        for (auto& b : position.valueMap)
            b = next();
}

// Effects 1..50 full: 496 entries spread over the first 50 steps and the channels on
// screen and off it.
inline void FillEffects(TShow& show)
{
    for (int n = 1; n <= kEffects; ++n) {
        TEffect& e = show.effect(n);
        e.Name.assign("Full " + std::to_string(n));
        e.EffectTime = 25;
        for (int k = 0; k < kEffectEntries; ++k)
            e.Entries[k] = {static_cast<std::uint16_t>(1 + (k % 10) * 50 + n % 7),
                            static_cast<std::uint8_t>((k * 13 + n) % 256), static_cast<std::uint8_t>(1 + k / 10)};
        e.StepCount = 50;
    }
}

// Every third macro with four keys.
inline void FillMacros(TShow& show)
{
    for (int n = 1; n <= kMacros; n += 3) {
        TMacro& m = show.macro(n);
        m.Keys = {19, 20, 69, 70};
        m.KeyCount = 4;
    }
}

// Every type with 39 named attributes (every third 16 bit), 40 devices, every action
// with 20 steps, every position with 20 devices.
inline void FillQuorvel(TQuorvel& q)
{
    for (int t = 1; t <= kQvTypes; ++t) {
        TQVType& type = q.type(t);
        type.name = "Type " + std::to_string(t);
        for (int k = 0; k < kQvAttributes; ++k) {
            type.attrNames[k] = "Attr" + std::to_string(k + 1);
            type.width[k] = k % 3 == 0 ? 1 : 0;
            type.source[k] = static_cast<std::uint8_t>(k % kQvSources);
            type.mastering[k] = static_cast<std::uint8_t>(k % 3);
        }
    }
    for (int d = 1; d <= kQvDevices; ++d)
        q.device(d) = {"Device " + std::to_string(d),
                       static_cast<std::uint16_t>((d - 1) % kQvTypes + 1),
                       static_cast<std::uint16_t>(1 + (d - 1) * 25),
                       {}};
    for (TQVAction& a : q.actions) {
        a.loops = 3;
        for (int i = 0; i < kQvSteps; ++i) {
            a.positions[i] = static_cast<std::uint16_t>(i + 1);
            a.times[i] = 25;
            a.delays[i] = 10;
        }
    }
    for (TQVPosition& p : q.positions) {
        p.timeMap.fill(50);
        for (int s = 0; s < kQvSlots; ++s) {
            p.slotDevices[s] = static_cast<std::uint8_t>(s + 1);
            p.slotMasters[s] = 255;
        }
        for (int i = 0; i < kQvMapSize; ++i)
            p.valueMap[i] = static_cast<std::uint8_t>(i % 256);
    }
}

// All 288 subs full: a type, a name, times and every channel's level.
inline void FillSubs(TSubPages& subs)
{
    for (int p = 0; p < kSubPages; ++p)
        for (int s = 0; s < kSubsPerPage; ++s) {
            TSub& sub = subs[p][s];
            sub.SubType = static_cast<std::uint8_t>(1 + (p + s) % 3);
            sub.Name = "Look " + std::to_string(p + 1) + "-" + std::to_string(s + 1);
            sub.TimeUp = static_cast<std::uint16_t>(p * 100 + s);
            sub.TimeHold = 50;
            sub.TimeDown = 9999;
            for (int c = 0; c < 512; ++c)
                sub.Levels[c] = static_cast<std::uint8_t>(1 + (c * 7 + s + p) % 255);
        }
}

} // namespace lumora::bench
