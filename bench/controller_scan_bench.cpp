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
    std::int32_t code;
    std::vector<double> fields; // the input constants come first
};

const std::vector<KindMix> kMix = {
    {8, {0, 1, 0.5, 0.25, 0.5, 0.1, 0.1, 0.1}}, // ADD
    {9, {0, 1, 1, 0.5}},                      // SUB
    {10, {0, 1, 1, 0.5, 0.1}},                // MULT
    {11, {0, 3, 1, 1, 0}},                    // DIV
    {12, {0, 0, 1, 0.5}},                     // SQRT
    {13, {0, 0.5, 1}},                        // ABS
    {14, {0, 1.1, 1, 0}},                     // EXP
    {15, {0, 2, 0.1, 0}},                     // POWER
    {16, {0, 10, 1, 2}},                      // NL
    {17, {0, 0, 2, 0}},                       // SIN
    {18, {0, 2, 1, 0}},                       // ASIN
    {19, {0, 1, 0.5, 0.1, 0.01, 0, 0}},       // MATHS
    {0, {1, 1, 5, 0}},                        // STEP
    {1, {1, 0, 0.01, 0}},                     // RAMP
    {2, {1, 1, 1, 0, 0}},                     // SINSIG
    {3, {1, 1, 0, 2}},                        // SQUEWAVE
    {4, {1, 1, 0, 2}},                        // HACKLE
    {5, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}, // REFRACT
    {6, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}, // RECT
    {7, {1, 1, 0}},                           // RANDOM
    {20, {1, 0}},                             // ANIN (no point tables: the lookup finds nothing)
    {21, {0, 1}},                             // ANOP
    {22, {1}},                                // DGIN
    {23, {0, 1}},                             // DGOP
    {24, {0, 1}},                             // IOAM
    {25, {0, 1}},                             // IODM
    {26, {0, 1}},                             // IOTM
    {27, {1, 1}},                             // NETAI
    {28, {0}},                                // NETAO
    {29, {1, 1}},                             // NETDI
    {30, {0}},                                // NETDO
    {35, {1, 1, 1, 1}},                       // AND
    {36, {0, 0, 0, 1}},                       // OR
    {37, {0}},                                // NOT
    {38, {1, 0}},                             // XOR
    {39, {0}},                                // SIGN
    {40, {0, 1}},                             // RSTRIG
    {41, {0, 0, 1, 1, 2}},                    // DTRIG
    {42, {1, 0, 2, 0, 100}},                  // COUNT
    {43, {1, 0, 0, 0.1}},                     // COMP
    {44, {0, 0, 10, -10, 1}},                 // ALM
    {81, {1, 0, 1, 0, 1, 1, 1, 1}},           // DGSUM
    {45, {0, 1, 1, 1, 1}},                    // INSEL
    {46, {0, 1, 0.1}},                        // OPSEL
    {47, {1, 0, 1}},                          // DISEL
    {48, {1, 1}},                             // DOSEL
    {49, {0, 1, 2}},                          // MED
    {50, {0, 1, 2, 3}},                       // MAX
    {51, {0, 1, 2, 3}},                       // MIN
    {54, {1, 1, 0}},                          // DG2OF3
    {82, {0, 10, -10}},                       // RANGE
    {83, {0, 1, 10, -10}},                    // RANGEALM
    {84, {0, 1, 1}},                          // RATIO
    {85, {0, 10, -10, 1}},                    // RATIOALM
    {86, {0, 1, -1, 1}},                      // DEAD
    {87, {0, 1, 1, 0}},                       // SWITCH
    {88, {0, 1, 1}},                          // GEARBL
    {89, {0, 1, 1, -1}},                      // HYLOOP
    {90, {0, 1, 2, 1}},                       // MAGAMP
    {91, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, // LINE
    // Control and dynamic kinds with their parameters at 0 (outputs stay finite).
    {55, {}}, // PID
    {56, {}}, // ANMS
    {57, {}}, // DGMS
    {58, {}}, // SETPOINT
    {59, {}}, // DSETPOINT
    {60, {}}, // LEADLEG
    {62, {}}, // BALANCE
    {63, {}}, // TRANS2
    {64, {}}, // TRANS3
    {67, {}}, // TIMER
    {68, {}}, // CYCLETIMER
    {69, {}}, // TOTAL
    {74, {}}, // CONST
    {75, {}}, // DELAY
    {76, {}}, // INTEG
    {78, {}}, // CTF1
    {79, {}}, // CTF2
    {80, {}}, // DTF
    {95, {}}, // LDI
    {96, {}}, // LDO
    {97, {}}, // DFQC
    {98, {}}, // IB2
    {61, {}}, // STEPCTL
    {93, {}}, // DEVICE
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
        s.scan->run();
        benchmark::ClobberMemory();
    }
    state.SetLabel("type code " + std::to_string(kMix[static_cast<std::size_t>(only)].code));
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
