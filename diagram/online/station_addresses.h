// Where the command frames of a station go: the controller host takes every frame's main copy; the
// partner unit of the station's redundant pair gets a second copy at its own address, which is
// built from the station's node record (the network A address of the unit with the station's own
// address number): last octet + 50 when the main unit has the station's own number, third octet
// + 1 on network B.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "pointdb/point_database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dcs::diagram {

// The four octets of a dotted address: exactly four decimal parts of 0..255, nothing else.
std::optional<std::array<int, 4>> ParseDottedAddress(const std::string& text);
std::string FormatDottedAddress(int o1, int o2, int o3, int o4);

// Flags of a station's status entry (CDovoDoc::m_stationStatus), after the two status words.
enum StationStatusFlag : std::size_t {
    kOwnAddressNumber = 2, // the main unit has the station's own address number
    kMainOnNetA = 3,
    kMainOnNetB = 4,
    kPartnerOnNetA = 5,
    kPartnerOnNetB = 6,
    kStationOnline = 7,
};

// The partner's address of an online station: empty when no partner network is usable (together
// with this station's own network); `problem` says why no address could be formed although one
// is usable (no node record, an address that is no dotted address, an octet beyond 255).
struct PartnerAddress {
    std::string address;
    std::string problem;
};

PartnerAddress ComputePartnerAddress(const CDovoDoc& doc, int station, const CNodePropList& nodes);

// Whether the station is online in the document's status table (stations 1..50).
bool StationOnline(const CDovoDoc& doc, int station);

} // namespace dcs::diagram
