// One pass of Gateway's send scaling over three full live-value areas (12499 records each) with 123
// bound entries spread over the AI, RT and TC tables, and one pass building the registers.
#include "gateways/gateway/core/exchange_values.h"
#include "protocol/live_value_areas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dcs;
using namespace dcs::gateway;

struct Fixture {
    ExchangeTables tables;
    Bytes ai = Bytes(protocol::kPointAreaSize), tc = Bytes(protocol::kPointAreaSize),
          rt = Bytes(protocol::kPointAreaSize);
    SendValueIndex index;

    Fixture()
    {
        const std::size_t records = protocol::areaCapacity(16, protocol::kPointAreaSize); // 12499
        for (Bytes* area : {&ai, &tc, &rt}) {
            protocol::writeAreaCount(*area, static_cast<std::uint16_t>(records));
            for (std::size_t i = 0; i < records; ++i)
                protocol::writePointRecord(*area, protocol::IoRecordKind::AI, i,
                                           {static_cast<std::int32_t>(i + 1), 0, static_cast<float>(i % 100), 0, 0});
        }
        // 41 entries a table, bound to points spread over the whole area.
        for (const TableKind kind : {TableKind::AI, TableKind::RT, TableKind::TC}) {
            ExchangeTable& t = tables[kind];
            t.count = 41;
            for (int i = 0; i < t.count; ++i)
                t.entries[static_cast<std::size_t>(i)] = {"P", 1 + i * 300, 0, 100.0f, 0.0f, true};
        }
        index = SendValueIndex(tables);
    }
};

void BM_ScaleSendValues(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        ScaleSendValues(f.tables, f.index, {f.ai, f.tc, f.rt});
        benchmark::DoNotOptimize(f.tables);
    }
}
BENCHMARK(BM_ScaleSendValues)->Unit(benchmark::kMicrosecond);

void BM_SendRegisterValues(benchmark::State& state)
{
    Fixture f;
    ScaleSendValues(f.tables, f.index, {f.ai, f.tc, f.rt});
    for (auto _ : state)
        benchmark::DoNotOptimize(SendRegisterValues(f.tables));
}
BENCHMARK(BM_SendRegisterValues)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
