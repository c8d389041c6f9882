// Nexlo's automatic matching and merging at scale: 20,000 DCS points matched by name against
// 50,000 simulator points (25,000 in each table), and two relation table files of 10,000 relations
// each merged with the check of every relation. Prints its own figures (goal on one core: each
// within 2 s).
#include "platform/file/file.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/transfer/auto_match.h"
#include "simulator/transfer/relation_merge.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace dcs;
using namespace dcs::simulator;

namespace {

std::string tag(const char* kind, int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%05d", kind, i);
    return buf;
}

// `count` points of a kind, numbered from `base`, every second one named after a simulator point.
template <class T, class List>
void fill(List& list, const char* kind, int base, int count)
{
    for (int i = 0; i < count; ++i) {
        auto p = std::make_shared<T>();
        p->m_pointNumber = base + i;
        p->m_station = 1 + i % 8;
        p->m_tag = i % 2 == 0 ? tag(kind[0] == 'D' ? "SD" : "SA", base + i + 1) : tag(kind, i);
        list.AddTail(std::move(p));
    }
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main()
{
    // 20,000 DCS points: AI, RT, TC, AO of 4,000 and DI, DO of 2,000; half of them named after a
    // simulator point.
    DcsPointLists points;
    fill<NexloAI>(points.m_listAI, "AI", 0, 4000);
    fill<NexloRT>(points.m_listRT, "RT", 4000, 4000);
    fill<NexloTC>(points.m_listTC, "TC", 8000, 4000);
    fill<NexloAO>(points.m_listAO, "AO", 12000, 4000);
    fill<NexloDI>(points.m_listDI, "DI", 16000, 2000);
    fill<NexloDO>(points.m_listDO, "DO", 18000, 2000);
    std::vector<std::optional<std::string>> analog{std::nullopt}, digital{std::nullopt};
    for (int i = 1; i < 25000; ++i) {
        analog.push_back(tag("SA", i));
        digital.push_back(tag("SD", i));
    }
    const Bytes analogBytes = testing::pointTableBytes(analog);
    const Bytes digitalBytes = testing::pointTableBytes(digital);
    const SimulatorTables sim{SimulatorPointTable(analogBytes, 25000), SimulatorPointTable(digitalBytes, 25000)};

    RelationTable table;
    const std::vector<std::int32_t> stations = {1, 2, 3, 4, 5, 6, 7, 8};
    auto start = std::chrono::steady_clock::now();
    const AutoMatchResult matched = AutoMatchPoints(points, table, sim, stations, true, {}, [](std::int32_t) {});
    const double matchSeconds = seconds(start);
    std::printf("automatic matching: %d points visited, %d matched in %.3f s\n", matched.total, matched.matched,
                matchSeconds);

    // Two files of 10,000 relations each from the matched relations: the second file holds the
    // same relations, so that each of them fails there.
    RelationTable half;
    for (std::size_t i = 0; i < table.m_listRelation.GetCount() && half.m_listRelation.GetCount() < 10000; ++i)
        half.m_listRelation.AddTail(table.m_listRelation.items()[i]);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nexlo_matching_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path a = folder / "a.rst", b = folder / "b.rst";
    writeFileAtomic(a, storeRelationTable(half, "RDB_E.rdb"));
    writeFileAtomic(b, storeRelationTable(half, "RDB_E.rdb"));

    points.ClearPointLinks();
    RelationTable merged;
    std::vector<CRelationEntry> check;
    start = std::chrono::steady_clock::now();
    std::optional<MergeReadError> error;
    MergeSources sources = ReadMergeSources({a, b}, error);
    std::size_t added = 0;
    if (!error)
        added = MergeRelations(sources, points, merged, sim, CheckOptions{false, true}, check, [] {});
    const double mergeSeconds = seconds(start);
    std::filesystem::remove_all(folder);
    if (error) {
        std::printf("%s\n", error->message().c_str());
        return 1;
    }
    std::printf("merge of two files of %zu relations: %zu added, %zu findings in %.3f s\n",
                half.m_listRelation.GetCount(), added, check.size(), mergeSeconds);
    return matchSeconds <= 2.0 && mergeSeconds <= 2.0 ? 0 : 1;
}
