// The requests on the manager's TCP port 6351: one frame per connection, nothing sent back.
//
// Frame (little-endian, packed; the manager reads at most 1000 bytes once):
//   offset 0  int32    total length (19; not read)
//   offset 4  3 bytes  code "DLF" or "RUN", case-sensitive, no terminator
//   offset 7  int32    station number (51; not read)
//   offset 11 int32    p1
//   offset 15 int32    p2
// Bytes that did not arrive read as 0.
//
//   DLF -1 -1   delete every initial-condition file of Node1..Node49
//   DLF -1 s    delete, per node folder, the first initial-condition file whose number is s
//   DLF  1 any  delete every snapshot file of Node1..Node49
//   RUN -1 -1   stop all stations without the question
//   RUN -1 n    stop station n (1..49)
//   RUN  1 -1   start all stations
//   RUN  1 n    start station n (1..49)
// Anything else does nothing.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <string>

namespace dcs::zalto {

inline constexpr std::uint16_t kRequestPort = 6351;
inline constexpr std::size_t kRequestReceiveLimit = 1000;

struct RemoteRequest {
    std::string code; // the three bytes at offset 4
    std::int32_t p1 = 0;
    std::int32_t p2 = 0;
};

RemoteRequest decodeRemoteRequest(ByteView received);

enum class RequestAction {
    None,
    DeleteAllInitialConditions,
    DeleteInitialCondition, // number in `value`
    DeleteSnapshots,
    StopAll,
    StopStation,  // station in `value`
    StartAll,
    StartStation, // station in `value`
};

struct RequestDecision {
    RequestAction action = RequestAction::None;
    std::int32_t value = 0;
    friend bool operator==(const RequestDecision&, const RequestDecision&) = default;
};

RequestDecision decideRequest(const RemoteRequest& request);

} // namespace dcs::zalto
