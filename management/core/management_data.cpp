// The datagrams of the live-value areas.
#include "management/core/management_data.h"

#include "protocol/management_info_datagram.h"

#include <algorithm>

namespace dcs::management {

namespace {

using protocol::IoRecordKind;

// Turns the live-value areas into encoded datagrams and hands them to a function of the caller.
// SendManagementData goes through the areas by index; for each, AreaDatagrams copies the header
// and the allowed records once and builds its datagrams from that copy. recordOf fills either the
// state or the value, and any digital state other than 1 goes out as 0.
protocol::ManagementRecord recordOf(bool digital, const protocol::SharedPointRecord& r)
{
    protocol::ManagementRecord out;
    out.pointNumber = static_cast<std::int16_t>(r.pointNumber);
    if (digital)
        out.state = static_cast<std::int16_t>(r.state) == 1 ? 1 : 0;
    else
        out.value = r.value;
    return out;
}

} // namespace

std::size_t RecordsToSend(std::int16_t storedCount, std::size_t capacity)
{
    // The sign is tested before the cast, since -1 as size_t would be huge and pass as a full
    // area.
    return storedCount <= 0 ? 0 : std::min(static_cast<std::size_t>(storedCount), capacity);
}

std::vector<Bytes> AreaDatagrams(std::size_t m, ByteView area, const std::array<std::uint8_t, 4>& address)
{
    const auto kind = static_cast<IoRecordKind>(m);
    const std::size_t recordSize = protocol::pointRecordSize(kind);
    // The count first, then exactly the records it names, copied out of the area in one go.
    const std::size_t headerBytes = std::min(area.size(), protocol::kLiveAreaHeader);
    // The count is read once from the live area and fixes the size of the copy; the records are
    // then read only from the copy.
    const std::int16_t stored = protocol::PointAreaReader(kind, area.first(headerBytes)).storedCount();
    const std::size_t records = RecordsToSend(stored, protocol::areaCapacity(recordSize, area.size()));
    const Bytes snapshot(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(headerBytes + records * recordSize));
    const protocol::PointAreaReader reader(kind, snapshot);

    const auto area16 = static_cast<std::int16_t>(m);
    const bool digital = protocol::isDigitalManagementArea(area16);
    const std::size_t perDatagram = protocol::managementRecordsPerDatagram(area16);
    std::vector<Bytes> out;
    std::size_t next = 0;
    // t / v full datagrams, then one with the rest, which may be none.
    do {
        protocol::ManagementInfoDatagram d{address, area16, {}};
        const std::size_t n = std::min(perDatagram, records - next);
        d.records.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            d.records.push_back(recordOf(digital, reader.at(next + i)));
        next += n;
        Bytes bytes;
        protocol::encodeManagementInfo(bytes, d);
        out.push_back(std::move(bytes));
        // Only a datagram that is not full ends the loop. 200 analog records give 83, 83 and 34;
        // 166 give 83, 83 and an empty one; none give a single empty one.
        if (n < perDatagram)
            break;
    } while (true);
    return out;
}

std::size_t SendManagementData(const LiveAreaSource& areas, const std::array<std::uint8_t, 4>& address,
                               const std::function<void(ByteView)>& send)
{
    std::size_t sent = 0;
    for (std::size_t m = 0; m < protocol::kPointAreaCount; ++m)
        for (const Bytes& datagram : AreaDatagrams(m, areas.area(m), address)) {
            send(datagram);
            ++sent;
        }
    return sent;
}

} // namespace dcs::management
