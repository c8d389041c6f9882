// One scan of a generated station of 20,000 blocks of the fixed mix of kinds, each reading the
// output of the block before it (resolved once in the first scan, as in the process), beside its
// physical reference: one plain pass over the same records in execution order, reading each
// block's parameter record and reading and writing back its runtime and value records. Figures:
// the medians of both in ns per block and their ratio (target: the scan at most 1.5 times the
// pass), the scan time and the peak memory; the same for 2,000 blocks, whose records stay in the
// caches.
#include "interleaved.h"

#include "controller/load/run_file_loader.h"
#include "controller/scan/algorithms/block_instance.h"
#include "controller/scan/scan.h"
#include "controller/testing/mixed_station.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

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
    explicit Station(const dcs::Bytes& program)
    {
        tables->blocks = readControlProgram(program, "bench.fbd", loaderTrace);
        tables->index = BlockIdIndex(tables->blocks);
        scan = std::make_unique<Scan>(*tables, flags, trace, [] { return 0; });
        scan->run(); // the first scan finds instances and resolves inputs
    }
    std::ostringstream loaderTrace, trace;
    ControllerFlags flags;
    std::unique_ptr<ControllerTables> tables = std::make_unique<ControllerTables>();
    std::unique_ptr<Scan> scan;
};

// The records of every block in execution order, as the scan finds them.
class RecordPass {
public:
    explicit RecordPass(ControllerTables& tables)
    {
        for (const ExecutionEntry& e : tables.blocks.executionList()) {
            const BlockInstance b = cachedInstance(tables.blocks, tables.cache, e.typeCode, e.blockId);
            if (b.kind)
                m_blocks.push_back({{b.parameter, b.kind->parameterSize},
                                    {b.runtime, b.kind->runtimeSize},
                                    {b.value, b.kind->value.size}});
        }
    }

    // Reads every byte of the records and writes the runtime and value records back unchanged
    // (the written value is opaque to the compiler, so the stores stay), a word at a time.
    [[gnu::noinline]] std::uint64_t run()
    {
        std::uint64_t zero = m_zero;
        benchmark::DoNotOptimize(zero);
        std::uint64_t sum = 0;
        for (const Records& r : m_blocks) {
            sum += pass(const_cast<std::uint8_t*>(r.parameter.data()), r.parameter.size(), 0, false);
            sum += pass(r.runtime.data(), r.runtime.size(), zero, true);
            sum += pass(r.value.data(), r.value.size(), zero, true);
        }
        return sum;
    }

    std::size_t bytes() const
    {
        std::size_t n = 0;
        for (const Records& r : m_blocks)
            n += r.parameter.size() + r.runtime.size() + r.value.size();
        return n;
    }

private:
    [[gnu::always_inline]] static std::uint64_t pass(std::uint8_t* p, std::size_t n, std::uint64_t zero, bool write)
    {
        std::uint64_t sum = 0;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            sum += w;
            if (write) {
                w ^= zero;
                std::memcpy(p + i, &w, 8);
            }
        }
        for (; i < n; ++i) {
            sum += p[i];
            if (write)
                p[i] ^= static_cast<std::uint8_t>(zero);
        }
        return sum;
    }

    struct Records {
        std::span<const std::uint8_t> parameter;
        std::span<std::uint8_t> runtime, value;
    };
    std::vector<Records> m_blocks;
    std::uint64_t m_zero = 0;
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
    Station s(fixture::mixedStation(blocks));
    RecordPass pass(*s.tables);
    bench::Interleaved timing;
    // Both start with the records as warm as the caches keep them, as the process's scans do (it
    // fetches the records while it waits for the scan's time).
    const auto reference = [&] { benchmark::DoNotOptimize(pass.run()); };
    for (auto _ : state)
        timing.repeat(state, reference, [&] { steadyScan(*s.scan); }, reference);
    timing.report(state, "ns_per_block", "ref_ns_per_block", 1e9, blocks);
    state.counters["scan_ms"] = timing.workMedian() * 1e3;
    state.counters["record_bytes_per_block"] = static_cast<double>(pass.bytes()) / blocks;
    state.counters["peak_rss_KiB"] = static_cast<double>(peakRssKiB());
}
// 20,000 blocks is the target; 2,000 (records in cache) shows how much of the time is memory.
BENCHMARK(BM_Scan20000Blocks)->Arg(kBlocks)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

// The kinds of both mixes, the first mix's first.
const std::vector<fixture::MixedKind>& bothMixes()
{
    static const std::vector<fixture::MixedKind> kinds = [] {
        std::vector<fixture::MixedKind> all = fixture::firstMix();
        all.insert(all.end(), fixture::secondMix().begin(), fixture::secondMix().end());
        return all;
    }();
    return kinds;
}

// ns per block of each kind alone (1,000 blocks in cache): where the time of the mix goes.
void BM_ScanOneKind(benchmark::State& state)
{
    constexpr int blocks = 1000;
    const fixture::MixedKind& kind = bothMixes()[static_cast<std::size_t>(state.range(0))];
    Station s(fixture::mixedStation(blocks, {kind}));
    for (auto _ : state) {
        steadyScan(*s.scan);
        benchmark::ClobberMemory();
    }
    state.SetLabel("type code " + std::to_string(dcs::runfile::code(kind.code)));
    state.counters["ns_per_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blocks, benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanOneKind)->DenseRange(0, static_cast<int>(bothMixes().size()) - 1)->Unit(benchmark::kMicrosecond);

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
