// The delivery of command frames to one controller station: its addresses on networks A and B
// (and its redundant partner's), the attempt schedule alternating A, B, A, B and skipping a net
// that is down, with the pauses of the schedule, one short connection per delivery.
#pragma once

#include "station/commands/command_clock.h"
#include "station/commands/command_link.h"
#include "station/core/station_tables.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dcs::station::commands {

class CommandDialogs;

// The wait between creating the socket and connecting, in every attempt of a schedule that keeps it.
inline constexpr Millis kConnectLeadIn{10};

struct DeliverySchedule {
    int attempts = 4;
    Millis firstWait{0};   // before the first attempt
    Millis failureWait{0}; // after each failed connect
    Millis extraAfterFourth{0}; // more after the failure of the fourth attempt (k = 3)
    Millis connectLeadIn{kConnectLeadIn}; // between creating the socket and connecting
    // The view's button release: after each failed connect the address in a box, then "请重新操作！%d".
    bool askToRetry = false;
    friend bool operator==(const DeliverySchedule&, const DeliverySchedule&) = default;
};

struct DeliveryTarget {
    std::string addressA;
    std::string addressB;
    bool networkAUp = false;
    bool networkBUp = false;
    std::uint16_t port = 0;
};

// What runs on the connection that succeeds.
using SendStep = std::function<void(CommandConnection&)>;

// Tries the target by the schedule; the connection on which the send step ran (still open, for a
// caller that sends more on it later), or null when no attempt connected. `dialogs` is asked only
// by a schedule that asks to retry.
std::unique_ptr<CommandConnection> DeliverToStation(const DeliveryTarget& target, const DeliverySchedule& schedule,
                                                    const SendStep& send, CommandLink& link, CommandClock& clock,
                                                    CommandDialogs* dialogs = nullptr);

// The command port of a station (6300 + station).
std::uint16_t StationCommandPort(std::int32_t station, std::uint16_t portBase);
// Station N's own addresses and network states.
DeliveryTarget StationTarget(const StationTables& tables, std::int32_t station, std::uint16_t portBase);
// The partner of station N when its redundancy state is 2: address number +50 below 50, -50
// above; a station with address number 50 has no partner (nothing).
std::optional<DeliveryTarget> PartnerTarget(const StationTables& tables, std::int32_t station, std::uint16_t portBase);

} // namespace dcs::station::commands
