// qv_xdb on a 100,000-point database: reading and sorting the point table; "RD " requests over 8
// loopback connections; "WR " requests with every write counted in the handed-over lists; a
// 9999-register serial block mapped through full export lists.
#include "gateways/qv_xdb/core/point_service.h"
#include "gateways/qv_xdb/server/point_server.h"
#include "pointdb/point_database.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

using namespace dcs;
using namespace dcs::qvxdb;

// Times the loading of a point table, read and write requests over loopback, and a register block,
// all on one generated database that is written at first use and then shared. The tag function and
// the split of the kinds by i % 4 bind the parts together: the clients and the register benchmark
// compute names that must exist in the database with the right kind. The benchmarks that need a
// server build a Served before their timed loop, so its start is not measured.
constexpr int kPoints = 100000;

struct Quiet : Log {
    void Show(const Message&) override {}
};

// 7919 and 100000 have no common factor, so the names are all different but out of order, which
// gives the sort real work: 1 gives P7919 and 13 gives P2947. The largest product, about 792
// million, still fits an int.
std::string tag(int i) { return "P" + std::to_string((i * 7919) % kPoints); }

const std::filesystem::path& databaseFile()
{
    static const std::filesystem::path file = [] {
        PointDatabase db;
        auto add = [](auto& list, int i) {
            // The list arrives as a reference, which decay_t strips before its value_type, a
            // shared pointer to the record, can be named.
            auto p = std::make_shared<typename std::decay_t<decltype(list)>::value_type::element_type>();
            p->m_pointNumber = i;
            p->m_tag = tag(i);
            list.AddTail(p);
        };
        // Each kind gets 25,000 points; runClients relies on remainder 0 being AI and 2 being AM.
        for (int i = 0; i < kPoints; ++i) {
            switch (i % 4) {
            case 0: add(db.listDataAI, i); break;
            case 1: add(db.listDataDI, i); break;
            case 2: add(db.listDataAM, i); break;
            default: add(db.listDataDM, i); break;
            }
        }
        auto f = std::filesystem::temp_directory_path() / ("qv_xdb_bench_" + std::to_string(::getpid()) + ".rdb");
        savePointDatabase(db, f, true);
        return f;
    }();
    return file;
}

void BM_ReadAndSortPointTable(benchmark::State& state)
{
    for (auto _ : state) {
        PointTable t;
        t.ReadPointTable(databaseFile());
        t.SortPointTable();
        benchmark::DoNotOptimize(t.entries().data());
    }
}
BENCHMARK(BM_ReadAndSortPointTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// A served table with no memories mapped (replies come from the look-up) and counted hand-overs.
struct Served {
    PointTable table;
    LiveValueViews views;
    std::atomic<std::size_t> handed{0};
    WriteLists writes{[this](const protocol::LauncherWriteList& l) { handed += l.entries.size(); }};
    Quiet quiet;
    Broadcaster broadcast{quiet};
    ExportLists exports;
    PointService service{table, views, writes, broadcast, exports, quiet};
    PointServer server{service, quiet, quiet};
    Served()
    {
        table.ReadPointTable(databaseFile());
        table.SortPointTable();
        // Port 0 lets the system choose an unused port. The table is filled and sorted before the
        // server starts, so no request meets a half-built one.
        const std::uint16_t port = TcpListener::listen(0, kLoopback).localPort(); // free again after this line
        server.StartServer(0, {"127.0.0.1", port});
        server.ServeClients(0);
    }
};

// `clients` connections each sending `perClient` requests and reading each reply.
void runClients(std::uint16_t port, int clients, int perClient, bool write)
{
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([=] {
            TcpStream s = TcpStream::connect({kLoopback, port}, Millis(5000));
            for (int i = 0; i < perClient; ++i) {
                const int point = (c * perClient + i) % kPoints;
                // Rounds down to a group of four, then picks its AI point to read or its AM point
                // to write: 5003 becomes 5000 or 5002. Four requests in a row thus name the same
                // point.
                const std::string name = tag(point - point % 4 + (write ? 2 : 0));
                // A write is 16 bytes: command at 0, name from 3 padded with zeros, float at 11.
                // Names have at most 6 characters, so they end before the value. A read is cut
                // after the name.
                Bytes req(16, 0);
                std::copy_n(write ? "WR " : "RD ", 3, req.begin());
                std::copy(name.begin(), name.end(), req.begin() + 3);
                if (write)
                    storeLE<float>(req.data() + 11, 1.0f);
                else
                    req.resize(3 + name.size());
                s.sendAll(req);
                // Waiting for the whole reply keeps one request at a time under way on each
                // connection.
                s.receiveExact(write ? 1 : 4, Millis(5000));
            }
        });
    for (auto& t : threads)
        t.join();
}

void BM_ReadRequests8Connections(benchmark::State& state)
{
    Served served;
    constexpr int kPerClient = 5000;
    for (auto _ : state)
        runClients(served.server.port(0), 8, kPerClient, false);
    state.SetItemsProcessed(state.iterations() * 8 * kPerClient);
}
// Real time, because the work happens in other threads while this one mostly waits in join.
BENCHMARK(BM_ReadRequests8Connections)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WriteRequests(benchmark::State& state)
{
    Served served;
    constexpr int kPerClient = 5000;
    for (auto _ : state)
        runClients(served.server.port(0), 4, kPerClient, true);
    // Hands over the entries still waiting in a list, so it must come before the count is read.
    // Three iterations should give 3 * 4 * 5000 = 60,000, repeated writes to a point counted
    // separately.
    served.writes.FlushWriteList(protocol::WriteListForm::AM);
    state.SetItemsProcessed(state.iterations() * 4 * kPerClient);
    state.counters["handed_over"] = static_cast<double>(served.handed.load());
    if (served.handed.load() != static_cast<std::size_t>(state.iterations() * 4 * kPerClient))
        state.SkipWithError("a write did not arrive in a list");
}
BENCHMARK(BM_WriteRequests)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RegisterBlock9999(benchmark::State& state)
{
    Served served;
    for (std::size_t l = 0; l < kExportListCount; ++l)
        for (std::size_t k = 0; k < kExportSectionSize; ++k)
            served.exports[l].am.push_back({tag(static_cast<int>(k * 4 + 2)).substr(0, 8), 100.0, 0.0, 0});
    const std::vector<std::uint16_t> registers(9999, 1234);
    for (auto _ : state)
        served.service.OnRegisterBlock(109999, registers);
    // A section holds 256 entries: that many registers of the block are mapped.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kExportSectionSize));
}
BENCHMARK(BM_RegisterBlock9999)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
