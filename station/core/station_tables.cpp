// The station tables and their look-ups.
#include "station/core/station_tables.h"

#include <algorithm>

namespace dcs::station {

namespace {

// Guards each index into statusRecords and linkStates, which hold kMaxStation + 1 entries.
bool listed(std::int32_t station) { return station >= 0 && station <= kMaxStation; }

} // namespace

StationTables::StationTables() { PresetBlockTables(); }

// Station, block number and value of old entries remain, but BlockValue reads only slots below the
// count, so a count of 0 hides them.
void StationTables::PresetBlockTables()
{
    for (std::size_t k = 0; k < kBlockKinds; ++k) {
        blockTables[k].count = 0;
        for (auto& e : blockTables[k].entries)
            e.kind = static_cast<std::int32_t>(k);
    }
}

void StationTables::TakeNetworkState(ByteView area)
{
    if (area.empty())
        return;
    protocol::NetworkStateWalk walk(area);
    // Every listed station takes one block, even one without a record. With stations 5, 101, 7 the
    // second block is read and dropped for 101, so that 7 still gets the third.
    for (const std::int32_t s : stationNumbers) {
        const auto b = walk.next();
        // Stations not reached keep the record of the previous call.
        if (!b)
            return;
        if (!listed(s))
            continue;
        StationStatusRecord& r = statusRecords[static_cast<std::size_t>(s)];
        r.statusWord1 = b->station;
        r.statusWord2 = b->word1;
        r.redundancy = b->redundancy;
        r.addressNumber = b->addressNumber;
        r.networkAUp = b->networkA;
        r.networkBUp = b->networkB;
        r.online = b->online;
        r.partnerNetworkA = b->partnerNetworkA;
        r.partnerNetworkB = b->partnerNetworkB;
    }
}

// Works from the records as TakeNetworkState last left them; a station whose record was never
// filled has online 0 and becomes offline.
void StationTables::UpdateLinkStates()
{
    for (const std::int32_t s : stationNumbers)
        if (listed(s))
            linkStates[static_cast<std::size_t>(s)] =
                statusRecords[static_cast<std::size_t>(s)].online == 1 ? kLinkOnline : kLinkOffline;
}

std::optional<std::int32_t> StationTables::BlockValue(std::int32_t station, int kind, std::int32_t blockNumber) const
{
    if (kind < 0 || kind >= static_cast<int>(kBlockKinds))
        return std::nullopt;
    const BlockValueTable& t = blockTables[static_cast<std::size_t>(kind)];
    // Clamps the count to the array: a negative count searches nothing, and 20000 searches 15000
    // slots.
    const std::size_t n = t.count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(t.count), kBlockTableSlots);
    for (std::size_t i = 0; i < n; ++i) {
        const BlockValueEntry& e = t.entries[i];
        if (e.station == station && e.kind == kind && e.blockNumber == blockNumber)
            return e.value;
    }
    return std::nullopt;
}

int StationTables::GetBlockBit(std::int32_t station, int kind, std::int32_t blockNumber, int bit) const
{
    const auto value = BlockValue(station, kind, blockNumber);
    if (!value || bit < 0 || bit > 31)
        return 0;
    // The shift is done unsigned so that bit 31 of a negative value also comes out as a plain 1.
    return (static_cast<std::uint32_t>(*value) >> bit) & 1u ? 1 : 0;
}

std::string StationTables::ControllerAddressA(std::int32_t addressNumber) const
{
    return FormatIpAddress(AddressField(baseAddress, 0), AddressField(baseAddress, 1), networkAOctet, addressNumber);
}

std::string StationTables::ControllerAddressB(std::int32_t addressNumber) const
{
    return FormatIpAddress(AddressField(baseAddress, 0), AddressField(baseAddress, 1), networkBOctet, addressNumber);
}

// Exactly 50 counts as the lower half: 1 gives 51, 51 gives 1, 50 gives 100 and 100 gives 50.
std::int32_t PartnerAddressNumber(std::int32_t addressNumber)
{
    return addressNumber > kPartnerOffset ? addressNumber - kPartnerOffset : addressNumber + kPartnerOffset;
}

} // namespace dcs::station
