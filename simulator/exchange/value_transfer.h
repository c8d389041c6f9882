// The value timer's copy between the simulator host's value areas and the link tables: received
// AO and DO values into the simulator points of the output relations, simulator values into the
// current values of the AI, TC, RT and DI entries. An index outside a value area is passed over.
#pragma once

#include "simulator/links/link_tables.h"
#include "simulator/links/start_check.h"

#include <cstdint>
#include <span>

namespace dcs::simulator {

// The analog values (one double per analog index) and the digital values (one byte per index).
struct SimulatorValues {
    std::span<std::uint8_t> analog;
    std::span<std::uint8_t> digital;
};

// AO to an analog point: the received value; to a digital point: 1 when its magnitude is 0.1 or
// more, else 0. DO to an analog point: the received integer; to a digital point: its low byte.
void WriteOutputValues(const OutputRelations& outputs, SimulatorValues values);

// AI, TC, RT: the analog value, or the digital byte (signed); DI: the analog value truncated
// toward zero, or the digital byte (signed).
void ReadInputValues(LinkTables& links, SimulatorValues values);

} // namespace dcs::simulator
