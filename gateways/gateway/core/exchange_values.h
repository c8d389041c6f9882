// The values of the exchange: registers read from the slave turned into AM values and the
// launcher write list, and the AI, RT and TC live values scaled into the registers written to it.
//
// Read:  value = lower + raw * (upper - lower) / 65536, raw the unsigned register.
// Write: register = (v - lower) / (upper - lower) * 65536, truncated toward zero and held to
//        0..65535 (a full-scale value goes out as 65535, not wrapped to 0); an entry whose range is
//        empty (upper = lower) sends 0. Entries bound to no point take no part in either direction.
#pragma once

#include "gateways/gateway/core/exchange_tables.h"
#include "platform/bytes/bytes.h"
#include "protocol/launcher_write_list.h"

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace dcs::gateway {

// Puts register k into AM entry k (k below 200), scaled by the entry's range.
void ApplySlaveRegisters(ExchangeTable& am, std::span<const std::uint16_t> registers);

// The AM form of the launcher write list: the bound entries among the first `count`, stamped `time`.
protocol::LauncherWriteList BuildLauncherWriteList(const ExchangeTable& am, std::int32_t time);

// The entry that a point number of the live-value area updates: the first bound entry of the
// table with that number.
class SendValueIndex {
public:
    SendValueIndex() = default;
    explicit SendValueIndex(const ExchangeTables& tables);
    // The entry index for a point number in the AI, RT or TC table, or -1.
    int find(TableKind kind, std::int32_t pointNumber) const;

private:
    std::array<std::unordered_map<std::int32_t, int>, 3> m_index;
};

// The live-value areas a write reads: "SharedMapping1" (AI), "2" (TC) and "3" (RT).
struct SendAreas {
    ByteView ai, tc, rt;
};

// Refreshes the AI, TC and RT values from the areas (only for tables with a count above 0);
// entries whose point is not in the area keep their value.
void ScaleSendValues(ExchangeTables& tables, const SendValueIndex& index, const SendAreas& areas);

// The registers of one write: the AI, then the RT, then the TC entries up to their counts.
std::vector<std::uint16_t> SendRegisterValues(const ExchangeTables& tables);

// One value as its register.
std::uint16_t RegisterValue(double value);

} // namespace dcs::gateway
