// The delivery of command frames to one controller station and its partner.
#include "station/commands/station_delivery.h"

#include "station/commands/command_dialogs.h"

#include <cstdio>

namespace dcs::station::commands {

// Tries to reach one controller, taking networks A and B in turn, and hands the first connection
// that opens to the send step. That connection goes back to the caller still open, so a later
// release can use it. StationTarget and PartnerTarget supply the addresses, link flags and port,
// while the schedule sets the waits and the number of attempts.
std::unique_ptr<CommandConnection> DeliverToStation(const DeliveryTarget& target, const DeliverySchedule& schedule,
                                                    const SendStep& send, CommandLink& link, CommandClock& clock,
                                                    CommandDialogs* dialogs)
{
    clock.Sleep(schedule.firstWait);
    for (int k = 0; k < schedule.attempts; ++k) {
        const bool onA = k % 2 == 0;
        // A network that is down uses up its attempt without any wait or box: with four attempts
        // and A down, only k = 1 and k = 3 connect, both on B.
        if (!(onA ? target.networkAUp : target.networkBUp))
            continue;
        const std::string& address = onA ? target.addressA : target.addressB;
        clock.Sleep(schedule.connectLeadIn);
        if (auto connection = link.Connect(address, target.port)) {
            send(*connection);
            return connection;
        }
        if (schedule.askToRetry && dialogs)
            dialogs->Message(address);
        clock.Sleep(schedule.failureWait);
        // k counts from 0, so this is the fourth attempt; the extra wait comes on top of
        // failureWait.
        if (k == 3)
            clock.Sleep(schedule.extraAfterFourth);
        if (schedule.askToRetry && dialogs) {
            char text[64];
            std::snprintf(text, sizeof text, kRetryOperation, k);
            dialogs->Message(text);
        }
    }
    return nullptr;
}

std::uint16_t StationCommandPort(std::int32_t station, std::uint16_t portBase)
{
    // With base 6300, station 12 gets port 6312.
    return static_cast<std::uint16_t>(portBase + station);
}

namespace {

const StationStatusRecord& Record(const StationTables& tables, std::int32_t station)
{
    // Callers must pass a station that is a valid index, as no range test is made here.
    return tables.statusRecords[static_cast<std::size_t>(station)];
}

} // namespace

DeliveryTarget StationTarget(const StationTables& tables, std::int32_t station, std::uint16_t portBase)
{
    const StationStatusRecord& r = Record(tables, station);
    return {tables.ControllerAddressA(r.addressNumber), tables.ControllerAddressB(r.addressNumber),
            r.networkAUp != 0, r.networkBUp != 0, StationCommandPort(station, portBase)};
}

std::optional<DeliveryTarget> PartnerTarget(const StationTables& tables, std::int32_t station, std::uint16_t portBase)
{
    const StationStatusRecord& r = Record(tables, station);
    if (r.redundancy != 2 || r.addressNumber == kPartnerOffset)
        return std::nullopt;
    const std::int32_t partner = PartnerAddressNumber(r.addressNumber);
    // The partner has its own addresses and link flags but listens on the port of the same station
    // number.
    return DeliveryTarget{tables.ControllerAddressA(partner), tables.ControllerAddressB(partner),
                          r.partnerNetworkA != 0, r.partnerNetworkB != 0, StationCommandPort(station, portBase)};
}

} // namespace dcs::station::commands
