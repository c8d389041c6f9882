// One scan of a generated station of 20,000 blocks: ns per block, scan time and peak memory.
// The blocks form chains through the arithmetic kinds, each reading the output of the block
// before it (resolved once in the first scan, as in the process). Target: <= 30 ns per block.
#include "controller/load/run_file_loader.h"
#include "controller/scan/scan.h"
#include "controller/testing/mixed_station.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {

using namespace dcs::controller;

constexpr int kBlocks = 20000;

long peakRssKiB()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

struct Station {
    explicit Station(int blocks, int only = -1)
    {
        tables->blocks = readControlProgram(fixture::mixedStation(blocks, only), "bench.fbd", loaderTrace);
        tables->index = BlockIdIndex(tables->blocks);
        scan = std::make_unique<Scan>(*tables, flags, trace, [] { return 0; });
        scan->run(); // the first scan finds instances and resolves inputs
    }
    std::ostringstream loaderTrace, trace;
    ControllerFlags flags;
    std::unique_ptr<ControllerTables> tables = std::make_unique<ControllerTables>();
    std::unique_ptr<Scan> scan;
};

// A steady-state scan on its own, so that a profiler can be pointed at it
// (valgrind --tool=callgrind --toggle-collect='*steadyScan*').
[[gnu::noinline]] void steadyScan(Scan& scan)
{
    scan.run();
}

void BM_Scan20000Blocks(benchmark::State& state)
{
    const auto blocks = static_cast<int>(state.range(0));
    Station s(blocks);
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        steadyScan(*s.scan);
        benchmark::ClobberMemory();
        total += std::chrono::steady_clock::now() - start;
    }
    const double scans = static_cast<double>(state.iterations());
    state.counters["ns_per_block"] = static_cast<double>(total.count()) / scans / blocks;
    state.counters["scan_ms"] = static_cast<double>(total.count()) / scans / 1e6;
    state.counters["peak_rss_KiB"] = static_cast<double>(peakRssKiB());
}
// 20,000 blocks is the target; 2,000 (records in cache) shows how much of the time is memory.
BENCHMARK(BM_Scan20000Blocks)->Arg(kBlocks)->Arg(2000)->Unit(benchmark::kMillisecond);

// ns per block of each kind alone (1,000 blocks in cache): where the time of the mix goes.
void BM_ScanOneKind(benchmark::State& state)
{
    constexpr int blocks = 1000;
    const auto only = static_cast<int>(state.range(0));
    Station s(blocks, only);
    for (auto _ : state) {
        steadyScan(*s.scan);
        benchmark::ClobberMemory();
    }
    const TypeCode kind = fixture::mixedKinds()[static_cast<std::size_t>(only)].code;
    state.SetLabel("type code " + std::to_string(dcs::runfile::code(kind)));
    state.counters["ns_per_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blocks, benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanOneKind)->DenseRange(0, static_cast<int>(fixture::mixedKinds().size()) - 1)->Unit(benchmark::kMicrosecond);

void BM_FirstScan20000Blocks(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto tables = std::make_unique<ControllerTables>();
        std::ostringstream t1, t2;
        ControllerFlags flags;
        tables->blocks = readControlProgram(fixture::mixedStation(kBlocks), "bench.fbd", t1);
        tables->index = BlockIdIndex(tables->blocks);
        Scan scan(*tables, flags, t2, [] { return 0; });
        state.ResumeTiming();
        scan.run();
    }
}
BENCHMARK(BM_FirstScan20000Blocks)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
