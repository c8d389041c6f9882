// Loading a point database of 100,000 points: points per second and peak memory.
// The database is generated in a child process and written to a temporary file, so that the peak
// resident size of this process is that of loading alone.
#include "pointdb/point_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

void BM_LoadPointDatabaseFile(benchmark::State& state)
{
    std::size_t points = 0;
    for (auto _ : state) {
        PointDatabase db;
        LoadResult r = loadPointDatabaseFile(db, g_file);
        if (!r.ok()) {
            state.SkipWithError(r.message.c_str());
            return;
        }
        points = db.listDataAI.GetCount() + db.listDataRT.GetCount() + db.listDataTC.GetCount() +
                 db.listDataAO.GetCount() + db.listDataDI.GetCount() + db.listDataDO.GetCount() +
                 db.listDataAM.GetCount() + db.listDataDM.GetCount() + db.listDataTM.GetCount();
        benchmark::DoNotOptimize(db);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points));
    state.counters["points"] = static_cast<double>(points);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MiB"] = static_cast<double>(peakRssKiB()) / 1024.0;
}
BENCHMARK(BM_LoadPointDatabaseFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "peak memory (ru_maxrss): %.1f MiB\n", static_cast<double>(peakRssKiB()) / 1024.0);
    std::filesystem::remove(g_file);
    return 0;
}
