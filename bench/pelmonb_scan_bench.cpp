// PelmonB's 500 ms scan over a large plant: 50,000 points over the nine kinds and 50 stations and
// 1000 blocks of each faceplate kind, the areas filled by the live-value writer's own functions from
// IO value datagrams; between scans 100 points change their status (each raising an alarm entry).
// One scan reads all nine point areas, the eight block areas and builds the alarm table.
// Goal on one core: one scan under 5 ms, no allocation in a scan (the counter
// "allocations_per_scan" must read 0).
#include "protocol/io_value_datagram.h"
#include "station/pelmonb/core/live_value_scan.h"
#include "station/pelmonb/core/pelmon_areas.h"
#include "sample_plant/live_values/live_values.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Replaces the global operator new with a counting one, so the benchmark can tell how many
// allocations happen inside a scan. Plant builds the station's lists and tables, lays zeroed areas
// under both the live-value writer and the scan's views, and encodes the change datagrams in
// advance. The benchmark then repeats two steps: the writer takes one phase of changes untimed,
// and ScanOnce reads the same memory through the views, timed.
std::atomic<std::size_t> g_allocations{0};

} // namespace

[[gnu::noinline]] void* operator new(std::size_t size)
{
    // Relaxed order is enough, as only the total matters. The standard array new calls this
    // function too, so arrays are counted as well.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure below; a request for 0 bytes
    // therefore asks for 1.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Kept out of line, so that the compiler does not pair an inlined free() with a call of new.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::pelmonb;
using protocol::IoRecordKind;

constexpr int kPoints = 50000;
constexpr int kStations = 50;
constexpr int kChanges = 100;
constexpr int kBlocksPerKind = 1000;
constexpr std::size_t kRecordsPerDatagram = 400;

template <class T>
void Add(CTypedObList<T>& list, std::int32_t number, std::int32_t station)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_station = station;
    list.AddTail(p);
}

// The views and the writer's spans point into the buffers of pointAreas and blockAreas, so those
// must not be resized once the constructor has run. Members go in reverse order, the writer before
// the areas and the station it was built on.
struct Plant {
    std::unique_ptr<PelmonStation> station = std::make_unique<PelmonStation>();
    std::array<Bytes, protocol::kPointAreaCount> pointAreas;
    std::array<Bytes, protocol::kBlockAreaCount> blockAreas;
    std::unique_ptr<livevalues::LiveValues> writer;
    std::array<std::vector<Bytes>, 2> changes; // the datagrams that flip the 100 points there and back
    RefreshViews views;

    Plant()
    {
        PointDatabase& db = station->state.database;
        // Rounded up: 50,008 / 9 gives 5556 numbers per kind. In the last round made is already
        // past kPoints after the first eight kinds, so the TM list ends one point shorter.
        const int perKind = (kPoints + 8) / 9;
        int made = 0;
        for (int i = 1; i <= perKind; ++i) {
            const int s = 1 + i % kStations;
            Add(db.listDataAI, i, s), Add(db.listDataTC, i, s), Add(db.listDataRT, i, s), Add(db.listDataAO, i, s);
            Add(db.listDataDI, i, s), Add(db.listDataDO, i, s), Add(db.listDataAM, i, s), Add(db.listDataDM, i, s);
            made += 8;
            if (made < kPoints)
                Add(db.listDataTM, i, s), ++made;
        }
        station->state.points.Load(db);
        station->IndexPoints();
        StationTables& t = station->state.tables;
        for (int s = 1; s <= kStations; ++s)
            t.stationNumbers.push_back(s);
        t.PresetBlockTables();
        for (std::size_t k = 0; k < kBlockKinds; ++k) {
            // Entries are written by index and do not grow the table, which is why
            // PresetBlockTables comes first and count is set by hand. Blocks 0 to 999 give
            // stations 1 to 50 with numbers 1 to 20: i = 120 is station 21, number 3.
            for (int i = 0; i < kBlocksPerKind; ++i)
                t.blockTables[k].entries[static_cast<std::size_t>(i)] = {1 + i % kStations, 1 + i / kStations,
                                                                         static_cast<std::int32_t>(k), 0};
            t.blockTables[k].count = kBlocksPerKind;
        }

        livevalues::AreaSpans spans;
        for (std::size_t k = 0; k < pointAreas.size(); ++k) {
            // The buffer gets its final size before the span and the view are taken; a later
            // assign could move it and leave both dangling.
            pointAreas[k].assign(protocol::kPointAreaSize, 0);
            spans.points[k] = pointAreas[k];
            views.pointAreas[k] = pointAreas[k];
        }
        for (std::size_t k = 0; k < blockAreas.size(); ++k) {
            blockAreas[k].assign(protocol::kBlockAreaSizes[k], 0);
            spans.blocks[k] = blockAreas[k];
            // The writer gets the whole block area, the scan only its first kBlockAreaView bytes.
            views.blockAreas[k] = ByteView(blockAreas[k]).first(kBlockAreaView);
        }
        writer = std::make_unique<livevalues::LiveValues>(db, t, spans);

        // Every point of every station once, alarm enabled and in its normal state.
        std::vector<protocol::IoValuePacket> all(kStations + 1);
        // Records are gathered by station number, so slot 0 of the vector stays empty. Values
        // follow the point number: point 10 gets 15.0.
        const auto analog = [&](IoRecordKind kind, const auto& list) {
            for (const auto& p : list)
                all[static_cast<std::size_t>(p->m_station)].records.push_back(
                    protocol::AnalogIoRecord{kind, p->m_pointNumber, 0x40, 1.5f * static_cast<float>(p->m_pointNumber), 1});
        };
        const auto digital = [&](IoRecordKind kind, const auto& list) {
            for (const auto& p : list)
                all[static_cast<std::size_t>(p->m_station)].records.push_back(
                    protocol::DigitalIoRecord{kind, p->m_pointNumber, kind == IoRecordKind::DO ? 0 : 0x40, 1, 1});
        };
        analog(IoRecordKind::AI, db.listDataAI), analog(IoRecordKind::TC, db.listDataTC);
        analog(IoRecordKind::RT, db.listDataRT), analog(IoRecordKind::AO, db.listDataAO);
        digital(IoRecordKind::DI, db.listDataDI), digital(IoRecordKind::DO, db.listDataDO);
        analog(IoRecordKind::AM, db.listDataAM), digital(IoRecordKind::DM, db.listDataDM);
        for (const auto& p : db.listDataTM)
            all[static_cast<std::size_t>(p->m_station)].records.push_back(protocol::TmIoRecord{p->m_pointNumber, 0, 7});
        // Station and block number use the same formulas as the block tables above, so each record
        // names a block that has an entry there.
        for (int i = 0; i < kBlocksPerKind; ++i)
            for (std::uint16_t k = 0; k < 6; ++k)
                all[static_cast<std::size_t>(1 + i % kStations)].records.push_back(protocol::FaceplateIoRecord{
                    static_cast<std::uint16_t>(1 + i % kStations), static_cast<protocol::FaceplateKind>(k),
                    1 + i / kStations, 0x5});
        for (std::uint16_t s = 1; s <= kStations; ++s)
            for (const Bytes& d : Datagrams(s, all[s].records))
                writer->TakeIoValues(d);

        // 100 AI, DI and AM points going into alarm (0x44) and back (0x40).
        for (int phase = 0; phase < 2; ++phase) {
            std::vector<protocol::IoValuePacket> flip(kStations + 1);
            for (int c = 0; c < kChanges; ++c) {
                // The step is 5556 / 100 = 55, giving the distinct numbers 1, 56, ... 5446, all
                // within the lists.
                const int number = 1 + c * (perKind / kChanges);
                // Must match the station given when the lists were filled, since the record
                // travels in that station's packet: number 56 belongs to station 7.
                const auto s = static_cast<std::size_t>(1 + number % kStations);
                const std::int32_t status = phase == 0 ? 0x44 : 0x40;
                if (c % 3 == 0)
                    flip[s].records.push_back(protocol::AnalogIoRecord{IoRecordKind::AI, number, status, 2.0f, 9});
                else if (c % 3 == 1)
                    flip[s].records.push_back(protocol::DigitalIoRecord{IoRecordKind::DI, number, status, 1, 9});
                else
                    flip[s].records.push_back(protocol::AnalogIoRecord{IoRecordKind::AM, number, status, 2.0f, 9});
            }
            // Stations without a change yield no datagram. The 100 numbers fall on 10 stations (2,
            // 7, ... 47), so each phase holds 10 datagrams of 10 records.
            for (std::uint16_t s = 1; s <= kStations; ++s)
                for (Bytes& d : Datagrams(s, flip[s].records))
                    changes[static_cast<std::size_t>(phase)].push_back(std::move(d));
        }
        // One scan in advance keeps the cost and allocations of the very first one out of the
        // figures.
        ScanOnce(views, *station);
    }

    // Cuts the records, in order, into datagrams of at most kRecordsPerDatagram, the last one
    // taking the rest; an empty list gives none. Station 1 starts with 999 point and 120 faceplate
    // records, which become 400, 400 and 319.
    static std::vector<Bytes> Datagrams(std::uint16_t station, const std::vector<protocol::IoRecord>& records)
    {
        std::vector<Bytes> out;
        for (std::size_t at = 0; at < records.size(); at += kRecordsPerDatagram) {
            protocol::IoValuePacket p{station, {}};
            p.records.assign(records.begin() + static_cast<std::ptrdiff_t>(at),
                             records.begin() + static_cast<std::ptrdiff_t>(std::min(records.size(), at + kRecordsPerDatagram)));
            out.emplace_back();
            protocol::encodeIoValuePacket(out.back(), p);
        }
        return out;
    }
};

void BM_PelmonScan(benchmark::State& state)
{
    // Kept across calls, because the library may call this function several times while it settles
    // the iteration count, and building the plant is slow.
    static Plant* plant = new Plant;
    std::size_t phase = 0, allocations = 0, scans = 0, alarms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const Bytes& d : plant->changes[phase])
            plant->writer->TakeIoValues(d);
        phase ^= 1;
        // Read after the writer has finished, so its allocations do not count against the scan.
        const std::size_t before = g_allocations.load();
        state.ResumeTiming();
        ScanOnce(plant->views, *plant->station);
        allocations += g_allocations.load() - before;
        alarms += static_cast<std::size_t>(plant->station->state.newAlarms.count);
        ++scans;
    }
    // An average over the scans: even a single allocation in one of them shows as a fraction above
    // 0.
    state.counters["allocations_per_scan"] = static_cast<double>(allocations) / static_cast<double>(scans);
    state.counters["alarms_per_scan"] = static_cast<double>(alarms) / static_cast<double>(scans);
    state.counters["points"] = kPoints;
}
BENCHMARK(BM_PelmonScan)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
