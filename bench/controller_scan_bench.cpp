// One scan of a generated station of 20,000 blocks: ns per block, scan time and peak memory.
// The blocks form chains through the arithmetic kinds, each reading the output of the block
// before it (resolved once in the first scan, as in the process). Target: <= 100 ns per block.
#include "controller/load/run_file_loader.h"
#include "controller/scan/scan.h"
#include "controller/testing/run_file_builder.h"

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

// Kinds of the generated station with parameters that keep the values finite. Later block groups
// add their kinds here.
struct KindMix {
    dcs::runfile::TypeCode code;
    std::vector<double> fields; // the input constants come first
};

const std::vector<KindMix> kMix = {
    {TypeCode::ADD, {0, 1, 0.5, 0.25, 0.5, 0.1, 0.1, 0.1}},
    {TypeCode::SUB, {0, 1, 1, 0.5}},
    {TypeCode::MULT, {0, 1, 1, 0.5, 0.1}},
    {TypeCode::DIV, {0, 3, 1, 1, 0}},
    {TypeCode::SQRT, {0, 0, 1, 0.5}},
    {TypeCode::ABS, {0, 0.5, 1}},
    {TypeCode::EXP, {0, 1.1, 1, 0}},
    {TypeCode::POWER, {0, 2, 0.1, 0}},
    {TypeCode::NL, {0, 10, 1, 2}},
    {TypeCode::SIN, {0, 0, 2, 0}},
    {TypeCode::ASIN, {0, 2, 1, 0}},
    {TypeCode::MATHS, {0, 1, 0.5, 0.1, 0.01, 0, 0}},
    {TypeCode::STEP, {1, 1, 5, 0}},
    {TypeCode::RAMP, {1, 0, 0.01, 0}},
    {TypeCode::SINSIG, {1, 1, 1, 0, 0}},
    {TypeCode::SQUEWAVE, {1, 1, 0, 2}},
    {TypeCode::HACKLE, {1, 1, 0, 2}},
    {TypeCode::REFRACT, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    {TypeCode::RECT, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    {TypeCode::RANDOM, {1, 1, 0}},
    {TypeCode::ANIN, {1, 0}}, // no point tables: the lookup finds nothing
    {TypeCode::ANOP, {0, 1}},
    {TypeCode::DGIN, {1}},
    {TypeCode::DGOP, {0, 1}},
    {TypeCode::IOAM, {0, 1}},
    {TypeCode::IODM, {0, 1}},
    {TypeCode::IOTM, {0, 1}},
    {TypeCode::NETAI, {1, 1}},
    {TypeCode::NETAO, {0}},
    {TypeCode::NETDI, {1, 1}},
    {TypeCode::NETDO, {0}},
    {TypeCode::AND, {1, 1, 1, 1}},
    {TypeCode::OR, {0, 0, 0, 1}},
    {TypeCode::NOT, {0}},
    {TypeCode::XOR, {1, 0}},
    {TypeCode::SIGN, {0}},
    {TypeCode::RSTRIG, {0, 1}},
    {TypeCode::DTRIG, {0, 0, 1, 1, 2}},
    {TypeCode::COUNT, {1, 0, 2, 0, 100}},
    {TypeCode::COMP, {1, 0, 0, 0.1}},
    {TypeCode::ALM, {0, 0, 10, -10, 1}},
    {TypeCode::DGSUM, {1, 0, 1, 0, 1, 1, 1, 1}},
    {TypeCode::INSEL, {0, 1, 1, 1, 1}},
    {TypeCode::OPSEL, {0, 1, 0.1}},
    {TypeCode::DISEL, {1, 0, 1}},
    {TypeCode::DOSEL, {1, 1}},
    {TypeCode::MED, {0, 1, 2}},
    {TypeCode::MAX, {0, 1, 2, 3}},
    {TypeCode::MIN, {0, 1, 2, 3}},
    {TypeCode::DG2OF3, {1, 1, 0}},
    {TypeCode::RANGE, {0, 10, -10}},
    {TypeCode::RANGEALM, {0, 1, 10, -10}},
    {TypeCode::RATIO, {0, 1, 1}},
    {TypeCode::RATIOALM, {0, 10, -10, 1}},
    {TypeCode::DEAD, {0, 1, -1, 1}},
    {TypeCode::SWITCH, {0, 1, 1, 0}},
    {TypeCode::GEARBL, {0, 1, 1}},
    {TypeCode::HYLOOP, {0, 1, 1, -1}},
    {TypeCode::MAGAMP, {0, 1, 2, 1}},
    {TypeCode::LINE, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    // Control and dynamic kinds with their parameters at 0 (outputs stay finite).
    {TypeCode::PID, {}},
    {TypeCode::ANMS, {}},
    {TypeCode::DGMS, {}},
    {TypeCode::SETPOINT, {}},
    {TypeCode::DSETPOINT, {}},
    {TypeCode::LEADLEG, {}},
    {TypeCode::BALANCE, {}},
    {TypeCode::TRANS2, {}},
    {TypeCode::TRANS3, {}},
    {TypeCode::TIMER, {}},
    {TypeCode::CYCLETIMER, {}},
    {TypeCode::TOTAL, {}},
    {TypeCode::CONST, {}},
    {TypeCode::DELAY, {}},
    {TypeCode::INTEG, {}},
    {TypeCode::CTF1, {}},
    {TypeCode::CTF2, {}},
    {TypeCode::DTF, {}},
    {TypeCode::LDI, {}},
    {TypeCode::LDO, {}},
    {TypeCode::DFQC, {}},
    {TypeCode::IB2, {}},
    {TypeCode::STEPCTL, {}},
    {TypeCode::DEVICE, {}},
};

// `blocks` blocks cycling through the mix, or through the single kind kMix[only].
dcs::Bytes generatedStation(int blocks = kBlocks, int only = -1)
{
    fixture::RunFileBuilder b;
    for (int i = 0; i < blocks; ++i) {
        const KindMix& k = kMix[static_cast<std::size_t>(only >= 0 ? only : i % static_cast<int>(kMix.size()))];
        fixture::BlockSpec s{k.code, i + 1, {}, k.fields, 1 + i / 100};
        if (i > 0)
            s.sources.push_back({i, 1}); // AI1 from the previous block
        b.add(s);
    }
    return b.bytes();
}

struct Station {
    explicit Station(int blocks, int only = -1)
    {
        tables->blocks = readControlProgram(generatedStation(blocks, only), "bench.fbd", loaderTrace);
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
    const TypeCode kind = kMix[static_cast<std::size_t>(only)].code;
    state.SetLabel("type code " + std::to_string(dcs::runfile::code(kind)));
    state.counters["ns_per_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blocks, benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanOneKind)->DenseRange(0, static_cast<int>(kMix.size()) - 1)->Unit(benchmark::kMicrosecond);

void BM_FirstScan20000Blocks(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto tables = std::make_unique<ControllerTables>();
        std::ostringstream t1, t2;
        ControllerFlags flags;
        tables->blocks = readControlProgram(generatedStation(), "bench.fbd", t1);
        tables->index = BlockIdIndex(tables->blocks);
        Scan scan(*tables, flags, t2, [] { return 0; });
        state.ResumeTiming();
        scan.run();
    }
}
BENCHMARK(BM_FirstScan20000Blocks)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
