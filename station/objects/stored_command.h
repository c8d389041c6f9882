// What an operator station reads of the command a hot spot or button stores: the first buffer's
// frame decoded as a command frame of the controller command channel (its letters, station, the
// low byte of its block type and, for "MAO" and "DAO", the amplitude and speed). The frames are
// sent as stored; a buffer that holds no whole, valid frame gives nothing.
#pragma once

#include "graphics/model/command_buffers.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dcs::station {

struct StoredCommand {
    std::string letters;        // "MAO", "MSP", "MDS", "MDO", "DAO", "EAO", "DDO"
    std::int32_t station = 0;   // bytes 7 to 10
    std::uint8_t blockType = 0; // byte 11 (the block type's low byte)
    // "MAO" and "DAO" only: the float64 values at bytes 19 and 27.
    bool hasAmounts = false;
    double amplitude = 0;
    double speed = 0;
};

std::optional<StoredCommand> ReadStoredCommand(const graphics::CommandMembers& command);

} // namespace dcs::station
