// Compiling a generated diagram of 10,000 blocks, its three files written and synced, beside its
// physical reference: writing and syncing three new files of the same sizes in the same folder.
// Figures: the medians of both, their ratio (target: the compile at most 1.5 times the reference)
// and us per block; the same for larger diagrams up to the most blocks a diagram file can number
// (its sequence numbers are 16-bit words: 65,535 at most), to show that the cost grows linearly.
#include "interleaved.h"

#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/compiler/compiler.h"
#include "diagram/compiler/diagram_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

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

// The reference: each file's bytes written to a new file beside it and synced, as the compiler
// writes them, then removed.
class FileWrites {
public:
    explicit FileWrites(const std::filesystem::path& fbd)
    {
        for (const auto& entry : std::filesystem::directory_iterator(fbd))
            m_files.push_back({entry.path().string() + ".ref", std::vector<char>(entry.file_size(), 'x')});
    }
    bool run() const
    {
        bool ok = true;
        for (const auto& [name, bytes] : m_files) {
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                 ::fsync(fd) == 0 && ok;
            if (fd >= 0)
                ::close(fd);
        }
        for (const auto& f : m_files)
            ::unlink(f.first.c_str());
        return ok;
    }
    std::size_t count() const { return m_files.size(); }

private:
    std::vector<std::pair<std::string, std::vector<char>>> m_files;
};

void BM_Compile10000Blocks(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("dcs_compile_bench_" + std::to_string(::getpid()));
    const auto fbd = folder / "Project" / "Fbd";
    std::filesystem::create_directories(fbd);
    CDovoDoc doc;
    BuildPlant(doc, static_cast<int>(state.range(0)));
    CompileOptions options;
    options.programFolder = folder;
    Silent sink;
    if (!Compile(doc, options, sink).ok) {
        state.SkipWithError("compilation failed");
        return;
    }
    const FileWrites reference(fbd);
    if (reference.count() != 3) {
        state.SkipWithError("the compilation did not leave three files");
        return;
    }
    bench::Interleaved timing;
    bool ok = true;
    // Wall time: the files' writing counts.
    for (auto _ : state)
        timing.repeat(
            state, [&] { ok = reference.run() && ok; },
            [&] {
                const CompileResult r = Compile(doc, options, sink);
                benchmark::DoNotOptimize(r.order.data());
                ok = r.ok && ok;
            });
    std::filesystem::remove_all(folder);
    if (!ok)
        state.SkipWithError("compilation or reference write failed");
    timing.report(state, "compile_ms", "ref_ms", 1e3);
    state.counters["us_per_block"] = timing.workMedian() * 1e6 / static_cast<double>(state.range(0));
}
// 65,532 blocks: the largest plant of whole loops whose sequence numbers a diagram file keeps.
// Two seconds of repetitions each: the syncs vary most from one to the next.
BENCHMARK(BM_Compile10000Blocks)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(65532)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
