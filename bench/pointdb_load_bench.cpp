// Loading a point database of 100,000 points beside its physical reference: reading the file's
// bytes and writing as many bytes of fresh memory as the loaded tables hold. Figures: the medians
// of both, their ratio (target: loading at most 2 times the reference), points per second and the
// peak memory (target: at most 40 MB). The database is generated in a child process and written to
// a temporary file, so that the peak resident size of this process is that of loading alone.
#include "interleaved.h"

#include "pointdb/point_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace dcs;

constexpr int kStations = 20;
constexpr int kPoints = 100000;

std::filesystem::path g_file;

long peakRssKiB()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// Pages the process has been given so far (minor and major faults).
long pageFaults()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_minflt + ru.ru_majflt;
}

template <class List>
void addPoints(List& list, int count, int& number, const char* prefix, const char* description)
{
    using Record = typename List::value_type::element_type;
    for (int i = 0; i < count; ++i, ++number) {
        auto p = std::make_shared<Record>();
        p->m_pointNumber = number;
        p->m_station = 1 + number % kStations;
        p->m_tag = prefix + std::to_string(number);
        p->m_description = std::string(description) + std::to_string(i);
        if constexpr (requires { p->m_cardNumber; })
            p->m_cardNumber = 4 + i % 12;
        list.AddTail(std::move(p));
    }
}

PointDatabase generate()
{
    PointDatabase db;
    db.networkAddress = "192.168.1.0";
    for (int s = 1; s <= kStations; ++s) {
        auto n = std::make_shared<CNodeProp>();
        n->m_station = s;
        n->m_address = "192.168.1." + std::to_string(s);
        db.listNodeProp.AddTail(n);
        for (int c = 4; c < 16; ++c) {
            auto card = std::make_shared<CCardProp>();
            card->m_station = s;
            card->m_cardNumber = c;
            db.listCardProp.AddTail(card);
        }
    }
    for (int s = 1; s <= 4; ++s) {
        auto os = std::make_shared<COSNodeProp>();
        os->m_number = s;
        os->m_stationKind = s == 1 ? 0 : 1;
        db.listOSNodeProp.AddTail(os);
    }
    int number = 1;
    addPoints(db.listDataAI, 30000, number, "AI", "给水泵出口压力");
    addPoints(db.listDataRT, 5000, number, "RT", "轴承温度");
    addPoints(db.listDataTC, 5000, number, "TC", "过热器出口汽温");
    addPoints(db.listDataAO, 10000, number, "AO", "调节阀指令");
    addPoints(db.listDataDI, 25000, number, "DI", "给水泵运行");
    addPoints(db.listDataDO, 10000, number, "DO", "启动给水泵");
    addPoints(db.listDataAM, 8000, number, "AM", "计算值");
    addPoints(db.listDataDM, 5000, number, "DM", "联锁投入");
    addPoints(db.listDataTM, 2000, number, "TM", "累计运行时间");
    db.recordCounts[0] = kStations;
    return db;
}

// Bytes the allocator has handed out and not taken back.
std::size_t heapInUse()
{
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The file read through a small buffer (its bytes summed, so that nothing is skipped).
std::uint64_t readFileBytes()
{
    const int fd = ::open(g_file.c_str(), O_RDONLY | O_CLOEXEC);
    std::uint64_t sum = 0;
    if (fd < 0)
        return sum;
    static std::uint8_t buffer[1 << 16];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            sum += buffer[i];
    ::close(fd);
    return sum;
}

// Memory as large as the loaded tables, every byte written. Like the loader's (whose allocations
// the allocator hands out again from the second load on), it is memory the process already has:
// a fresh page costs tens of microseconds on some virtual machines, more than its bytes.
class TableMemory {
public:
    explicit TableMemory(std::size_t bytes) : m_bytes(bytes), m_memory(new char[bytes]) { touch(); }
    void touch()
    {
        std::memset(m_memory.get(), ++m_round, m_bytes);
        benchmark::DoNotOptimize(m_memory.get());
    }

private:
    std::size_t m_bytes;
    std::unique_ptr<char[]> m_memory;
    char m_round = 0;
};

std::size_t pointCount(const PointDatabase& db)
{
    return db.listDataAI.GetCount() + db.listDataRT.GetCount() + db.listDataTC.GetCount() + db.listDataAO.GetCount() +
           db.listDataDI.GetCount() + db.listDataDO.GetCount() + db.listDataAM.GetCount() + db.listDataDM.GetCount() +
           db.listDataTM.GetCount();
}

// What the first load found: points, bytes of the tables, the peak memory of loading alone (the
// reference's memory comes after).
struct FirstLoad {
    std::size_t points = 0, tableBytes = 0;
    long peakKiB = 0;
    std::string error;
};
FirstLoad g_first;

FirstLoad loadOnce()
{
    FirstLoad first;
    const std::size_t before = heapInUse();
    PointDatabase db;
    const LoadResult r = loadPointDatabaseFile(db, g_file);
    if (!r.ok()) {
        first.error = r.message;
        return first;
    }
    first.tableBytes = heapInUse() - before;
    first.points = pointCount(db);
    first.peakKiB = peakRssKiB();
    return first;
}

void BM_LoadPointDatabaseFile(benchmark::State& state)
{
    if (!g_first.error.empty()) {
        state.SkipWithError(g_first.error.c_str());
        return;
    }
    TableMemory memory(g_first.tableBytes);
    bench::Interleaved timing;
    long loadFaults = 0, referenceFaults = 0;
    for (auto _ : state)
        timing.repeat(
            state,
            [&] {
                const long before = pageFaults();
                benchmark::DoNotOptimize(readFileBytes());
                memory.touch();
                referenceFaults += pageFaults() - before;
            },
            [&] {
                const long before = pageFaults();
                {
                    PointDatabase db;
                    benchmark::DoNotOptimize(loadPointDatabaseFile(db, g_file).ok());
                    benchmark::DoNotOptimize(db);
                }
                loadFaults += pageFaults() - before;
            });
    timing.report(state, "load_ms", "ref_ms", 1e3);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * g_first.points));
    state.counters["points"] = static_cast<double>(g_first.points);
    // Fresh pages cost more than anything else on some virtual machines: how many each side takes.
    const auto repetitions = static_cast<double>(state.iterations());
    state.counters["load_faults"] = static_cast<double>(loadFaults) / repetitions;
    state.counters["ref_faults"] = static_cast<double>(referenceFaults) / repetitions;
    state.counters["table_MiB"] = static_cast<double>(g_first.tableBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = static_cast<double>(g_first.peakKiB) / 1024.0;
}
BENCHMARK(BM_LoadPointDatabaseFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    g_file = std::filesystem::temp_directory_path() / ("pointdb_bench_" + std::to_string(::getpid()) + ".rdb");
    pid_t child = ::fork();
    if (child == 0) {
        try {
            savePointDatabase(generate(), g_file);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cannot generate the point database\n");
        return 1;
    }
    std::fprintf(stderr, "generated %s: %ju bytes, %d points; peak memory before loading %.1f MiB\n",
                 g_file.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(g_file)), kPoints,
                 static_cast<double>(peakRssKiB()) / 1024.0);

    g_first = loadOnce();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(g_file);
    return 0;
}
