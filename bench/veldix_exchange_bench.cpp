// The link's exchange over full tables: 10,000 links of each kind (AI, RT, TC, DI, AO, DO) over
// 50 stations, the simulator stand-in (zemfi.so beside the programs) in memory. One exchange tick
// (every simulator read and every output write, by index and by name, the command words) and one
// packing pass (the input datagrams of all stations, encoded), with all values moving and with one
// in ten.
// Goal on one core: a tick within 5 ms and a packing pass within 5 ms (the period is 100 ms).
#include "simulator/veldix/core/exchange_tick.h"
#include "simulator/veldix/core/interface/point_table_text.h"
#include "simulator/veldix/core/relation_item.h"
#include "simulator/veldix/core/sim_library.h"
#include "simulator/veldix/core/value_datagrams.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace dcs::veldix;

constexpr int kStations = 50;
constexpr int kPerKind = MAXLINKNUM;

// The state both benchmarks share. The relations hold plain pointers into the link tables, so the
// entries must stay where they are once the constructor has related them.
struct FullTables {
    FullTables()
    {
        const std::string prefix = "veldix_bench_" + std::to_string(::getpid()) + "_";
        // The process number keeps two runs at once from sharing memory names. It is set before
        // the library is loaded, and main reads it back to remove the shared memory.
        setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
        // Looks beside the running program itself, whatever the current folder is.
        const auto file = std::filesystem::read_symlink("/proc/self/exe").parent_path() / kSimLibraryFile;
        auto loaded = SimLibrary::Load(file);
        // Load gives either an error text or the library. Without the library there is nothing to
        // time, so the program ends.
        if (auto* error = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "%s\n", error->c_str());
            std::exit(1);
        }
        library = std::get<std::shared_ptr<SimLibrary>>(loaded);

        std::vector<std::int32_t> stations;
        for (int s = 1; s <= kStations; ++s)
            stations.push_back(s);
        links.Reset(stations);
        dcs::StreamLog log;
        std::int32_t simIndex = 10;
        // Adds one relation and gives it the next simulator index, so no two links share a
        // variable: the first gets index 10 and the name V10. Callers pass exactly one of the two
        // link pointers, and move() tells analog outputs from digital ones by which is set.
        const auto relate = [&](char simKind, char direction, char dcsKind, std::int32_t number, AnalogLink* a,
                                DigitalLink* d) {
            RelationRecord r;
            r.SimKind = simKind;
            r.Direction = direction;
            r.DcsKind = dcsKind;
            r.PointNumber = number;
            r.SimIndex = simIndex++;
            r.simNameGbk = "V" + std::to_string(r.SimIndex);
            r.analog = a;
            r.digital = d;
            relations.push_back(r);
        };
        // Room for the six kinds and the command words, so the vector does not regrow while it is
        // filled.
        relations.reserve(6 * kPerKind + kSimCommandWords);
        // The command words come first, with indices from 0. They get no link pointer and no name
        // here, which is why move() and the name table pass over them.
        for (std::int32_t c = 0; c < kSimCommandWords; ++c) {
            RelationRecord r;
            r.SimKind = kSimAnalogOut;
            r.Direction = kSimToDcs;
            r.DcsKind = kDcsCommand;
            r.SimIndex = c;
            relations.push_back(r);
        }
        // The input records station by station, so that each insertion lands at the end.
        for (int s = 1; s <= kStations; ++s) {
            for (int k = 0; k < kPerKind / kStations; ++k) {
                // Numbers run on across the stations without a gap: with 200 links per station,
                // station 2 and k = 5 give 205. This fills the tables only if kPerKind divides
                // evenly by kStations.
                const std::int32_t number = (s - 1) * (kPerKind / kStations) + k;
                for (const auto& [table, kind] : {std::pair{&links.AI, kDcsAI}, {&links.RT, kDcsRT}, {&links.TC, kDcsTC}}) {
                    const auto i = links.InsertInputLink(kind == kDcsAI   ? InputTable::AI
                                                         : kind == kDcsRT ? InputTable::RT
                                                                          : InputTable::TC,
                                                         s, log);
                    (*table)[i].PointNumber = number;
                    (*table)[i].Station = s;
                    // Keeps the address of the entry just inserted. A later insertion in front of
                    // it that shifted the entries would leave this pointer at another link, so the
                    // ascending station order matters here.
                    relate(kSimAnalogOut, kSimToDcs, kind, number, &(*table)[i], nullptr);
                }
                const auto d = links.InsertInputLink(InputTable::DI, s, log);
                links.DI[d].PointNumber = number;
                links.DI[d].Station = s;
                relate(kSimDigitalOut, kSimToDcs, kDcsDI, number, nullptr, &links.DI[d]);
            }
        }
        for (std::int32_t n = 0; n < kPerKind; ++n) {
            const auto ao = links.InsertOutputLink(OutputTable::AO, n, log).index;
            links.AO[ao].PointNumber = n;
            // Records the slot under the output's number, so the map and the table agree.
            links.aoMap.set(n, ao);
            relate(kSimAnalogIn, kDcsToSim, kDcsAO, n, &links.AO[ao], nullptr);
            const auto dOut = links.InsertOutputLink(OutputTable::DO, n, log).index;
            links.DO[dOut].PointNumber = n;
            links.doMap.set(n, dOut);
            relate(kSimDigitalIn, kDcsToSim, kDcsDO, n, nullptr, &links.DO[dOut]);
        }
        settings.SendMode = false;
        settings.FullSendTicks = 10;

        // The names of the variables, for the exchange by name.
        table = std::filesystem::temp_directory_path() / (prefix + "MMI.LST");
        std::string text;
        // Every link gets a row, digital ones included, all in the same form; the first reads
        // AO,V10,X,10.
        for (const RelationRecord& r : relations)
            if (r.DcsKind != kDcsCommand)
                text += "AO," + r.simNameGbk + ",X," + std::to_string(r.SimIndex) + "\r\n";
        std::FILE* f = std::fopen(table.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        // Closing writes out the buffered text, so the file is complete before SimOpen is called.
        std::fclose(f);
        setenv("ZEMFI_POINT_TABLE", table.c_str(), 1);
        library->fn().SimOpen();
        library->fn().SimStart();
    }

    // The simulator's and the controllers' side: every `every`-th variable and output moves.
    void move(int every)
    {
        // Raised before the writes, so each call brings new values: round 3 writes 1 to the
        // simulator variables, 1.5 to the analog outputs and 1 to the digital ones, and round 4
        // writes 0, 2 and 0.
        ++round;
        // A step of 10 touches places 0, 10, 20 and so on; the step must be above zero or the loop
        // would not end.
        for (std::size_t i = 0; i < relations.size(); i += static_cast<std::size_t>(every)) {
            RelationRecord& r = relations[i];
            // Inputs move on the simulator's side, digital ones through the analog call too, and
            // the index goes in one higher than SimIndex. Outputs move in the link tables instead.
            if (r.Direction == kSimToDcs && r.DcsKind != kDcsCommand)
                library->fn().SimWriteAnalogByIndex(r.SimIndex + 1, static_cast<float>(round % 2));
            else if (r.analog)
                r.analog->Value.store(round * 0.5);
            else if (r.digital)
                r.digital->Value.store(round % 2);
        }
    }

    std::shared_ptr<SimLibrary> library;
    LinkTables links;
    std::vector<RelationRecord> relations;
    CommandValues commandValues{};
    ExchangeSettings settings;
    MessageLog log;
    int round = 0;
    std::filesystem::path table;
};

FullTables& tables()
{
    // Built on first use and never deleted, so main can still use it after the benchmarks and the
    // library is not released by a destructor at exit.
    static FullTables* t = new FullTables;
    return *t;
}

void BM_ExchangeTick(benchmark::State& state)
{
    FullTables& t = tables();
    const int every = static_cast<int>(state.range(0));
    t.settings.ByName = state.range(1) != 0;
    for (auto _ : state) {
        // Moving the values is the simulator's and the controllers' work, so it stays out of the
        // measured time.
        state.PauseTiming();
        t.move(every);
        state.ResumeTiming();
        OnExchangeTick(t.relations, t.commandValues, t.library->fn(), t.settings, t.log, {});
    }
    // The settings are shared, so the choice by name is taken back before the packing benchmark
    // runs its own ticks.
    t.settings.ByName = false;
    state.counters["links"] = static_cast<double>(t.relations.size());
}

void BM_PackingPass(benchmark::State& state)
{
    FullTables& t = tables();
    const int every = static_cast<int>(state.range(0));
    std::size_t datagrams = 0;
    const PackedDatagramSink sink = [&](std::uint16_t, dcs::ByteView d) { datagrams += d.empty() ? 0 : 1; };
    for (auto _ : state) {
        state.PauseTiming();
        t.move(every);
        // Brings the moved values into the link tables, untimed; otherwise the packing pass would
        // find the inputs unchanged.
        OnExchangeTick(t.relations, t.commandValues, t.library->fn(), t.settings, t.log, {});
        // Cleared for each pass, so the reported counter is that of the last pass, not a sum.
        datagrams = 0;
        state.ResumeTiming();
        PackInputDatagrams(t.links, false, 0.0001, sink);
    }
    state.counters["datagrams"] = static_cast<double>(datagrams);
}

// Arguments: every how many values move; by name (1) or by index (0).
BENCHMARK(BM_ExchangeTick)->Args({1, 0})->Args({10, 0})->Args({1, 1})->Args({10, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackingPass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Has to come before the prefix is read below, because building the tables is what sets it; if
    // no benchmark was selected, this call builds them.
    std::filesystem::remove(tables().table);
    const std::string prefix = std::getenv("DCS_SHM_PREFIX") ? std::getenv("DCS_SHM_PREFIX") : "";
    // POSIX shared memory outlives its process, so its name is removed here. The name takes a
    // leading slash, then the prefix.
    if (!prefix.empty())
        ::shm_unlink(("/" + prefix + "ZEMFI_VARIABLES").c_str());
    return 0;
}
