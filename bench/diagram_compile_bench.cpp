// Compiling a generated diagram of 10,000 blocks (target: at most 20 ms), files written included,
// and of larger ones up to the most blocks a diagram file can number (its sequence numbers are
// 16-bit words: 65,535 at most), to show that the cost grows linearly (us per block).
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/compiler/compiler.h"
#include "diagram/compiler/diagram_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using namespace dcs;
using namespace dcs::diagram;

struct Silent : Log {
    int failures = 0;
    void Show(const Message& m) override { failures += m.kind != MessageKind::Information; }
};

// 2,500 loops of AI terminal -> constant -> constant -> AO terminal, 40 loops to a page; the
// blocks of each loop are stored last to first, so the ordering has to defer.
void BuildPlant(CDovoDoc& doc, int blocks)
{
    DiagramBuilder b(doc, DiagramBuilder::Numbering::Counted);
    for (int g = 0; g < blocks / 4; ++g) {
        const int page = 1 + g / 40, y = -100 - 60 * (g % 40);
        auto& ai = b.Place<CIoAi>(page, 100, y);
        ai.m_point.number = 1 + g;
        auto& c1 = b.Place<CConst>(page, 200, y, 40, 30);
        auto& c2 = b.Place<CConst>(page, 300, y, 40, 30);
        auto& ao = b.Place<CIoAo>(page, 400, y);
        ao.m_point.number = 1 + g;
        b.Wire(ai, 1, c1, 1);
        b.Wire(c1, 1, c2, 1);
        b.Wire(c2, 1, ao, 1);
    }
    auto& objs = doc.Objects();
    std::reverse(objs.begin(), objs.end());
}

void BM_Compile10000Blocks(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "dcs_compile_bench";
    std::filesystem::create_directories(folder / "Project" / "Fbd");
    CDovoDoc doc;
    BuildPlant(doc, static_cast<int>(state.range(0)));
    CompileOptions options;
    options.programFolder = folder;
    Silent sink;
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const CompileResult r = Compile(doc, options, sink);
        total += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(r.order.data());
        if (!r.ok)
            state.SkipWithError("compilation failed");
    }
    std::filesystem::remove_all(folder);
    // Wall time: the files' writing counts.
    state.counters["us_per_block"] = static_cast<double>(total.count()) / 1e3 /
                                     static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
}
// 65,532 blocks: the largest plant of whole loops whose sequence numbers a diagram file keeps.
BENCHMARK(BM_Compile10000Blocks)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(65532)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
