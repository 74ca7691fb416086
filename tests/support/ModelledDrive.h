#pragma once

// A 1.44 MB diskette drive with its timing, behind the raw-disk interface: what a transfer
// would cost on the real drive, measured without one. The medium is kept in memory; the
// drive counts its requests and keeps a modelled clock.
//
// The model: the diskette turns at 300 rpm (a revolution of 200 ms), 18 sectors to a track,
// 2 heads, 80 cylinders. Every request costs a fixed overhead (the command and its
// interrupt). Moving the heads costs a settle time plus a step per cylinder; switching heads
// is free. The drive moves the sectors of a track that a request asks for as they pass
// under the head, starting with the first whole sector to come (as a drive with a track
// buffer does): a whole track takes one revolution from wherever the head is, and a single
// sector asked for just after its neighbour went by waits almost a revolution for it.
// Nothing here sleeps, unless realTimeDivisor asks the drive to (a slow drive for watching
// a transfer on screen).

#include "disk/DirectDisk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace lumora::test {

class TModelledDrive final : public IRawDiskBackend {
public:
    static constexpr double kRevolutionMs = 200.0; // 300 rpm
    static constexpr double kSectorMs = kRevolutionMs / kSectorsPerTrack;
    static constexpr double kRequestOverheadMs = 3.0;
    static constexpr double kSeekSettleMs = 15.0;
    static constexpr double kSeekStepMs = 3.0; // per cylinder, track to track

    // One pass of a transfer: the requests between an open and its close.
    struct TPass {
        bool writing = false;
        bool readBack = false;
        int requests = 0;
        std::vector<std::pair<unsigned, unsigned>> ranges; // first sector, count of each request
    };

    TModelledDrive() : medium(kDisketteBytes, 0) {}

    std::vector<std::uint8_t> medium;
    std::vector<TPass> passes;
    double clockMs = 0;
    int realTimeDivisor = 0; // > 0: each request also sleeps its modelled time divided by this

    int requests() const
    {
        int n = 0;
        for (const TPass& p : passes)
            n += p.requests;
        return n;
    }

    // The drive's physical limit for these sectors: each track they lie on turned under the
    // head once (seeks not counted).
    static double LimitMs(const std::set<unsigned>& sectors)
    {
        std::set<unsigned> tracks;
        for (const unsigned s : sectors)
            tracks.insert(s / kSectorsPerTrack);
        return static_cast<double>(tracks.size()) * kRevolutionMs;
    }

    bool isRemovable(char drive) override { return drive == 'A'; }
    bool open(char, bool forWriting, bool) override
    {
        passes.push_back({forWriting, false, 0, {}});
        return true;
    }
    bool openForReadBack(char drive) override
    {
        open(drive, false, false);
        passes.back().readBack = true;
        return true;
    }
    bool readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) override
    {
        if (!request(offset, length))
            return false;
        std::copy_n(medium.begin() + static_cast<std::ptrdiff_t>(offset), length, buffer);
        return true;
    }
    bool writeAt(std::uint64_t offset, const std::uint8_t* buffer, std::size_t length) override
    {
        if (!request(offset, length))
            return false;
        std::copy_n(buffer, length, medium.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }
    bool flush() override { return true; }
    bool close() override { return true; }

private:
    bool request(std::uint64_t offset, std::size_t length)
    {
        if (offset % kSectorSize != 0 || length % kSectorSize != 0 || offset + length > kDisketteBytes ||
            passes.empty())
            return false;
        const double started = clockMs;
        const auto first = static_cast<unsigned>(offset / kSectorSize);
        const auto count = static_cast<unsigned>(length / kSectorSize);
        TPass& pass = passes.back();
        ++pass.requests;
        pass.ranges.emplace_back(first, count);
        clockMs += kRequestOverheadMs;
        for (unsigned s = first; s < first + count;) {
            const unsigned track = s / kSectorsPerTrack;
            const unsigned end = std::min(first + count, (track + 1) * kSectorsPerTrack);
            onTrack(track, s % kSectorsPerTrack, end - s);
            s = end;
        }
        if (realTimeDivisor > 0)
            std::this_thread::sleep_for(
                std::chrono::duration<double, std::milli>((clockMs - started) / realTimeDivisor));
        return true;
    }

    // Sectors from..from + n - 1 (0-based on the track) of one track.
    void onTrack(unsigned track, unsigned from, unsigned n)
    {
        const unsigned cylinder = track / kHeads;
        if (cylinder != m_cylinder) {
            const unsigned steps = cylinder > m_cylinder ? cylinder - m_cylinder : m_cylinder - cylinder;
            clockMs += kSeekSettleMs + kSeekStepMs * steps;
            m_cylinder = cylinder;
        }
        // Where the head is, in sectors since the index; the next whole sector to come.
        const double position = std::fmod(clockMs, kRevolutionMs) / kSectorMs;
        const double next = std::ceil(position - 1e-9);
        const auto start = static_cast<unsigned>(next) % kSectorsPerTrack;
        unsigned last = 0; // the furthest wanted sector in the order they come
        for (unsigned i = from; i < from + n; ++i)
            last = std::max(last, (i + kSectorsPerTrack - start) % kSectorsPerTrack);
        clockMs += (next - position) * kSectorMs + (last + 1) * kSectorMs;
    }

    unsigned m_cylinder = 0;
};

} // namespace lumora::test
