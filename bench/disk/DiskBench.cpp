// Writing and reading a full show (all seven sections, every record used) on a 1.44 MB
// diskette image, through the same path as the editor's Write and Read Show Disk.

#include "disk/ShowDisk.h"
#include "support/QuietUi.h"
#include "support/ShowBuilders.h"

#include "support/ModelledDrive.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using lumora::bench::FillDiskData;

using namespace lumora;

struct TBenchDisk {
    bench::TQuietUi ui{IUserInterface::Answer::Yes};
    TEditorState state{ui};
    std::string path;
    TDirDisk disk;

    TBenchDisk()
        : path((std::filesystem::temp_directory_path() / ("lumora-disk-bench-" + std::to_string(::getpid()) + ".img"))
                   .string()),
          disk(MakePosixDiskBackend(path))
    {
        std::vector<char> zeros(kDisketteSectors * kSectorSize, 0);
        std::ofstream(path, std::ios::binary).write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        disk.NeedWriteWarn = false;
        FillDiskData(state.show());
        state.setAllPresent();
    }
    ~TBenchDisk() { std::filesystem::remove(path); }

    // The show written on the image before the measured reads; false (the run failed) when
    // it could not be.
    bool writtenFirst(benchmark::State& s)
    {
        if (WriteShowDisk(state, disk, 'A'))
            return true;
        s.SkipWithError("write failed");
        return false;
    }
};

// The full write of all seven sections, each transfer read back from the image (O_DIRECT)
// and compared before the next.
void BM_WriteShowDisk(benchmark::State& s)
{
    TBenchDisk b;
    for (auto _ : s)
        if (!WriteShowDisk(b.state, b.disk, 'A'))
            s.SkipWithError("write failed");
}
BENCHMARK(BM_WriteShowDisk)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ReadShowDisk(benchmark::State& s)
{
    TBenchDisk b;
    if (!b.writtenFirst(s))
        return;
    for (auto _ : s) {
        b.state.setAllPresent();
        if (!ReadShowDisk(b.state, b.disk, 'A'))
            s.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadShowDisk)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Comparing a diskette image with the show, all seven sections, nothing written.
void BM_VerifyShowDisk(benchmark::State& s)
{
    TBenchDisk b;
    if (!b.writtenFirst(s))
        return;
    for (auto _ : s) {
        const auto check = VerifyShowDisk(b.state, b.disk, 'A');
        if (!check ||
            std::any_of(check->begin(), check->end(), [](TSectionCheck c) { return c != TSectionCheck::Same; }))
            s.SkipWithError("verify failed");
    }
}
BENCHMARK(BM_VerifyShowDisk)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// ---- Write Show Disk with its read-back on a modelled 1.44 MB drive (300 rpm, 18 sectors a
// track, 2 heads, a request overhead, seeks): the time the drive would take, against its
// physical limit of every track turning under the head once per pass (write, read back).

// One request per sector, as a drive is asked when a transfer goes sector by sector.
class TSectorBySector final : public IRawDiskBackend {
public:
    explicit TSectorBySector(std::shared_ptr<test::TModelledDrive> drive) : m_drive(std::move(drive)) {}
    bool isRemovable(char d) override { return m_drive->isRemovable(d); }
    bool open(char d, bool w, bool e) override { return m_drive->open(d, w, e); }
    bool openForReadBack(char d) override { return m_drive->openForReadBack(d); }
    bool readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) override
    {
        for (std::size_t at = 0; at < length; at += kSectorSize)
            if (!m_drive->readAt(offset + at, buffer + at, kSectorSize))
                return false;
        return true;
    }
    bool writeAt(std::uint64_t offset, const std::uint8_t* buffer, std::size_t length) override
    {
        for (std::size_t at = 0; at < length; at += kSectorSize)
            if (!m_drive->writeAt(offset + at, buffer + at, kSectorSize))
                return false;
        return true;
    }
    bool flush() override { return true; }
    bool close() override { return true; }

private:
    std::shared_ptr<test::TModelledDrive> m_drive;
};

void ModelledWrite(benchmark::State& s, bool sectorBySector)
{
    bench::TQuietUi ui{IUserInterface::Answer::Yes};
    TEditorState state{ui};
    FillDiskData(state.show());
    state.setAllPresent();
    std::set<unsigned> used{kDirectorySector};
    for (const TDiskRange r : {kPatchRange, kProfileRange, kMacroRange, kQvPositionB2Range, kEffectsRange,
                               kQvSetupRange, kSubmasterRange, kCueRange, kQvPositionB1Range})
        for (unsigned k = r.firstSector; k < r.firstSector + r.sectors; ++k)
            used.insert(k);
    double modelledMs = 0;
    int writeRequests = 0, readBackRequests = 0;
    for (auto _ : s) {
        auto drive = std::make_shared<test::TModelledDrive>();
        std::shared_ptr<IRawDiskBackend> backend = drive;
        if (sectorBySector)
            backend = std::make_shared<TSectorBySector>(drive);
        TDirDisk disk(backend);
        if (!WriteShowDisk(state, disk, 'A'))
            s.SkipWithError("write failed");
        modelledMs = drive->clockMs;
        writeRequests = readBackRequests = 0;
        for (const auto& pass : drive->passes) {
            if (pass.writing)
                writeRequests += pass.requests;
            else if (pass.readBack)
                readBackRequests += pass.requests;
        }
    }
    const double limitMs = 2 * test::TModelledDrive::LimitMs(used); // written once, read back once
    s.counters["modelled_s"] = modelledMs / 1000;
    s.counters["limit_s"] = limitMs / 1000;
    s.counters["ratio"] = modelledMs / limitMs;
    s.counters["write_requests"] = writeRequests;
    s.counters["readback_requests"] = readBackRequests;
}

void BM_WriteShowDiskModelledDrive(benchmark::State& s)
{
    ModelledWrite(s, false);
}
BENCHMARK(BM_WriteShowDiskModelledDrive)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteShowDiskModelledDriveSectorBySector(benchmark::State& s)
{
    ModelledWrite(s, true);
}
BENCHMARK(BM_WriteShowDiskModelledDriveSectorBySector)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
