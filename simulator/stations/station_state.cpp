// The station state tables.
#include "simulator/stations/station_state.h"
#include "platform/net/address_field.h"

#include <algorithm>

namespace dcs::simulator {

namespace {

// Turns station reports into online and alive flags through two tables under one mutex. TakeReport
// stores values and sets ages to 0 in the working table; AgeingTick raises the ages, derives the
// flags and copies the working table over the published one, so a report shows only after the next
// tick. PublishBlock skips all this and writes the published table directly. Both tables are
// indexed by station number, which leaves slot 0 unused by the range-checked methods.
std::int32_t wordAt(ByteView report, std::size_t offset)
{
    return offset + 4 <= report.size() ? loadLE<std::int32_t>(report.data() + offset) : 0;
}

} // namespace

StationStateTable::StationStateTable()
{
    for (std::int32_t s = 0; s <= kMaxStation; ++s)
        m_working[static_cast<std::size_t>(s)].station = m_published[static_cast<std::size_t>(s)].station = s;
}

void StationStateTable::TakeReport(std::int32_t station, ByteView report, const std::string& sender, int networkA,
                                   int networkB)
{
    if (!inRange(station))
        return;
    const int network = AddressField(sender, 2);
    std::lock_guard l(m_mutex);
    StationStateRecord& r = m_working[static_cast<std::size_t>(station)];
    const std::int32_t kind = wordAt(report, 0);
    if (kind == 1) {
        r.station = station;
        r.senderAddress = sender.substr(0, kSenderText);
        r.stationAge = 0;
        r.addressNumber = AddressField(sender, 3);
        // Two separate tests, so a sender on neither network still renews stationAge but no
        // network age, and equal network numbers renew both.
        if (network == networkA)
            r.ageA = 0;
        if (network == networkB)
            r.ageB = 0;
        r.value = wordAt(report, 4);
        r.block[0] = wordAt(report, 8);
    } else if (kind == 2) {
        // stationAge is left alone here: kind-2 reports by themselves do not bring a station
        // online.
        r.station = station;
        if (network == networkA)
            r.kind2AgeA = 0;
        if (network == networkB)
            r.kind2AgeB = 0;
        r.secondValue = wordAt(report, 12);
        // Must precede the write to block[2]: with 10 held and 12 arriving, block[3] becomes 10
        // and block[2] becomes 12.
        r.block[3] = r.block[2];
        r.block[1] = wordAt(report, 16);
        r.block[2] = wordAt(report, 20);
    }
}

void StationStateTable::AgeingTick(std::span<const std::int32_t> stationNumbers)
{
    std::lock_guard l(m_mutex);
    // The cap of 7 is just past kAliveAge and keeps the count from overflowing. After a report
    // sets an age to 0, six ticks give 6, still alive; the seventh gives 7, not alive.
    const auto older = [](std::int32_t& age) { age = std::min(age + 1, kMaxAge); };
    for (const std::int32_t station : stationNumbers) {
        if (!inRange(station))
            continue;
        StationStateRecord& r = m_working[static_cast<std::size_t>(station)];
        for (std::int32_t* age : {&r.ageA, &r.ageB, &r.stationAge, &r.kind2AgeA, &r.kind2AgeB})
            older(*age);
        r.aliveA = r.ageA <= kAliveAge;
        r.aliveB = r.ageB <= kAliveAge;
        r.online = r.stationAge <= kAliveAge;
        r.kind2AliveA = r.kind2AgeA <= kAliveAge ? 1 : -1;
        r.kind2AliveB = r.kind2AgeB <= kAliveAge ? 1 : -1;
        // Kind-2 reports may still be arriving at this point; without a recent station report they
        // do not count.
        if (!r.online) {
            r.aliveA = r.aliveB = 0;
            r.kind2AliveA = r.kind2AliveB = -1;
            r.value = -1;
        }
        if (!r.online || (r.kind2AliveA == -1 && r.kind2AliveB == -1))
            r.secondValue = -1;
        r.addressNumber = AddressField(r.senderAddress, 3);
        // Comes last to override what the ages gave, and only takes effect when the station is in
        // the list.
        if (station == kAlwaysPresent) {
            r.value = r.secondValue = 2;
            r.online = r.aliveA = r.aliveB = 1;
            r.kind2AliveA = r.kind2AliveB = 1;
            r.addressNumber = kAlwaysPresent;
        }
    }
    m_networkA = m_networkB = false;
    // Looks at the whole working table, so flags of stations not in this list count too.
    for (std::int32_t s = 1; s <= kMaxStation; ++s) {
        m_networkA = m_networkA || m_working[static_cast<std::size_t>(s)].aliveA;
        m_networkB = m_networkB || m_working[static_cast<std::size_t>(s)].aliveB;
    }
    std::copy(m_working.begin() + 1, m_working.end(), m_published.begin() + 1);
}

// Changes only the published record, whose ages, sender and block stay. A later AgeingTick
// overwrites it with the working record.
void StationStateTable::PublishBlock(std::int32_t station, const NetworkStateBlock& b)
{
    if (!inRange(station))
        return;
    std::lock_guard l(m_mutex);
    StationStateRecord& r = m_published[static_cast<std::size_t>(station)];
    r.station = station;
    r.value = b.value;
    r.secondValue = b.secondValue;
    r.addressNumber = b.addressNumber;
    r.aliveA = b.aliveA;
    r.aliveB = b.aliveB;
    r.online = b.online;
    r.kind2AliveA = b.partnerAliveA;
    r.kind2AliveB = b.partnerAliveB;
}

// Returns a copy, so the caller can read it without the lock; a number out of range gives a
// default record, offline with values -1.
StationStateRecord StationStateTable::published(std::int32_t station) const
{
    std::lock_guard l(m_mutex);
    return inRange(station) ? m_published[static_cast<std::size_t>(station)] : StationStateRecord{};
}

StationStateRecord StationStateTable::working(std::int32_t station) const
{
    std::lock_guard l(m_mutex);
    return inRange(station) ? m_working[static_cast<std::size_t>(station)] : StationStateRecord{};
}

// Tells the state at the last AgeingTick; PublishBlock does not change it.
bool StationStateTable::networkAInUse() const
{
    std::lock_guard l(m_mutex);
    return m_networkA;
}

bool StationStateTable::networkBInUse() const
{
    std::lock_guard l(m_mutex);
    return m_networkB;
}

} // namespace dcs::simulator
