// The partner unit's address and the dotted address texts.
#include "diagram/online/station_addresses.h"

#include "diagram/online/message_format.h"
#include "diagram/online/online_texts.h"

#include <charconv>

namespace dcs::diagram {

namespace {

// Works out from the status table and the node records where a station's second frame copy goes.
// ComputePartnerAddress first picks a usable network, then parses the node's address, shifts its
// octets and formats the result. It returns two empty texts when there is no status entry or no
// usable network, and a problem text when a later step fails. Station numbers start at 1, and one
// outside the table counts as offline.
const std::array<std::int32_t, 8>* statusOf(const CDovoDoc& doc, int station)
{
    if (station < 1 || station > static_cast<int>(doc.m_stationStatus.size()))
        return nullptr;
    return &doc.m_stationStatus[static_cast<std::size_t>(station - 1)];
}

const CNodeProp* nodeOf(const CNodePropList& nodes, int station)
{
    for (const auto& n : nodes)
        if (n && n->m_station == station)
            return n.get();
    return nullptr;
}

} // namespace

std::optional<std::array<int, 4>> ParseDottedAddress(const std::string& text)
{
    std::array<int, 4> octets{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The last part runs to the end of the text, so a fifth part or a trailing dot stays
        // inside it and fails the check that parsing reached the end.
        const std::size_t end = i < 3 ? text.find('.', at) : text.size();
        if (end == std::string::npos || end == at || end - at > 3)
            return std::nullopt;
        int v = 0;
        const auto [p, ec] = std::from_chars(text.data() + at, text.data() + end, v);
        if (ec != std::errc() || p != text.data() + end || v < 0 || v > 255)
            return std::nullopt;
        octets[i] = v;
        at = end + 1;
    }
    return octets;
}

std::string FormatDottedAddress(int o1, int o2, int o3, int o4)
{
    return std::to_string(o1) + "." + std::to_string(o2) + "." + std::to_string(o3) + "." + std::to_string(o4);
}

bool StationOnline(const CDovoDoc& doc, int station)
{
    const auto* s = statusOf(doc, station);
    return s && (*s)[kStationOnline] != 0;
}

PartnerAddress ComputePartnerAddress(const CDovoDoc& doc, int station, const CNodePropList& nodes)
{
    const auto* s = statusOf(doc, station);
    if (!s)
        return {};
    const bool onA = (*s)[kPartnerOnNetA] != 0 && doc.m_netAAvailable != 0;
    // Network A takes precedence; B is considered only when A cannot be used.
    const bool onB = !onA && (*s)[kPartnerOnNetB] != 0 && doc.m_netBAvailable != 0;
    if (!onA && !onB)
        return {};
    const CNodeProp* node = nodeOf(nodes, station);
    if (!node)
        return {{}, FormatOnlineText(kMsgNoNodeRecord, station)};
    const auto o = ParseDottedAddress(node->m_address);
    if (!o)
        return {{}, FormatOnlineText(kMsgBadNodeAddress, station, node->m_address)};
    // With the own-number flag set, a last octet of 7 becomes 57 and anything above 205 falls out
    // of range; on network B a third octet of 1 becomes 2.
    const int last = (*s)[kOwnAddressNumber] != 0 ? (*o)[3] + 50 : (*o)[3];
    const int third = onB ? (*o)[2] + 1 : (*o)[2];
    if (last > 255 || third > 255)
        return {{}, FormatOnlineText(kMsgPartnerAddressRange, station)};
    return {FormatDottedAddress((*o)[0], (*o)[1], third, last), {}};
}

} // namespace dcs::diagram
