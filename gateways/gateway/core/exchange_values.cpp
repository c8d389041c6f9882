// Scaling of the exchanged values.
#include "gateways/gateway/core/exchange_values.h"

#include "protocol/live_value_areas.h"

#include <algorithm>
#include <cmath>

namespace dcs::gateway {

namespace {

// Converts between raw registers and point values, with the table entries as the store in between.
// On a read, ApplySlaveRegisters fills the entries before BuildLauncherWriteList copies them out.
// On a write, ScaleSendValues finds the entries through SendValueIndex and refreshes them, then
// SendRegisterValues turns them into registers.
constexpr double kFullScale = 65536.0;

// Only AI, RT and TC may be asked for; any other kind would land in the slot of TC.
std::size_t slotOf(TableKind kind)
{
    return kind == TableKind::AI ? 0 : kind == TableKind::RT ? 1 : 2;
}

void scaleTable(ExchangeTable& table, TableKind kind, const SendValueIndex& index, ByteView area)
{
    if (table.count <= 0)
        return;
    const protocol::PointAreaReader reader(protocol::IoRecordKind::AI, area);
    const std::size_t records = std::min<std::size_t>(reader.count(), reader.capacity());
    for (std::size_t i = 0; i < records; ++i) {
        const protocol::SharedPointRecord r = reader.at(i);
        const int at = index.find(kind, r.pointNumber);
        if (at < 0)
            continue;
        ExchangeEntry& e = table.entries[static_cast<std::size_t>(at)];
        // A value of 50 in the range 0 to 200 gives 50 / 200 * 65536 = 16384. Results outside the
        // register range stay as they are until RegisterValue.
        const double span = static_cast<double>(e.rangeUpper) - e.rangeLower;
        e.value = span == 0 ? 0.0 : (static_cast<double>(r.value) - e.rangeLower) / span * kFullScale;
    }
}

} // namespace

void ApplySlaveRegisters(ExchangeTable& am, std::span<const std::uint16_t> registers)
{
    // With fewer registers than entries, the remaining entries keep their last values.
    const std::size_t n = std::min(registers.size(), kExchangeTableSize);
    for (std::size_t k = 0; k < n; ++k) {
        ExchangeEntry& e = am.entries[k];
        const double lower = e.rangeLower;
        // Raw 32768 in the range -50 to 150 gives -50 + 32768 * 200 / 65536 = 50.
        e.value = lower + registers[k] * (static_cast<double>(e.rangeUpper) - lower) / kFullScale;
    }
}

protocol::LauncherWriteList BuildLauncherWriteList(const ExchangeTable& am, std::int32_t time)
{
    protocol::LauncherWriteList list;
    list.form = protocol::WriteListForm::AM;
    for (int k = 0; k < am.count; ++k) {
        const ExchangeEntry& e = am.entries[static_cast<std::size_t>(k)];
        if (!e.bound)
            continue;
        protocol::PointWriteEntry w;
        w.kind = protocol::kWriteKindAM;
        w.pointNumber = e.pointNumber;
        w.value = static_cast<float>(e.value);
        w.time = time;
        list.entries.push_back(w);
    }
    return list;
}

SendValueIndex::SendValueIndex(const ExchangeTables& tables)
{
    for (const TableKind kind : {TableKind::AI, TableKind::RT, TableKind::TC}) {
        const ExchangeTable& t = tables[kind];
        auto& map = m_index[slotOf(kind)];
        // With point 7 bound at entries 2 and 5, only entry 2 is indexed, and ScaleSendValues does
        // not refresh entry 5.
        for (int i = 0; i < t.count; ++i)
            if (t.entries[static_cast<std::size_t>(i)].bound)
                map.try_emplace(t.entries[static_cast<std::size_t>(i)].pointNumber, i);
    }
}

int SendValueIndex::find(TableKind kind, std::int32_t pointNumber) const
{
    const auto& map = m_index[slotOf(kind)];
    const auto it = map.find(pointNumber);
    return it == map.end() ? -1 : it->second;
}

void ScaleSendValues(ExchangeTables& tables, const SendValueIndex& index, const SendAreas& areas)
{
    scaleTable(tables[TableKind::AI], TableKind::AI, index, areas.ai);
    scaleTable(tables[TableKind::TC], TableKind::TC, index, areas.tc);
    scaleTable(tables[TableKind::RT], TableKind::RT, index, areas.rt);
}

std::uint16_t RegisterValue(double value)
{
    // The negated test also catches NaN. Both limits come before the cast, because converting a
    // value that does not fit the register type is undefined.
    if (!(value > 0))
        return 0; // negative, zero or not a number
    if (value >= 65535.0)
        return 65535;
    return static_cast<std::uint16_t>(std::trunc(value));
}

std::vector<std::uint16_t> SendRegisterValues(const ExchangeTables& tables)
{
    std::vector<std::uint16_t> out;
    out.reserve(static_cast<std::size_t>(tables.writeCount()));
    for (const TableKind kind : {TableKind::AI, TableKind::RT, TableKind::TC}) {
        const ExchangeTable& t = tables[kind];
        // An unbound entry still takes a register, so that later ones keep their places: with AI=2
        // and RT=1, TC starts at the fourth register.
        for (int i = 0; i < t.count; ++i)
            out.push_back(RegisterValue(t.entries[static_cast<std::size_t>(i)].value));
    }
    return out;
}

} // namespace dcs::gateway
