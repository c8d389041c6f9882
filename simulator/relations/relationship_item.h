// One relation of a relation table: a simulator point paired with a DCS point and the direction
// in which values flow.
//
// Kind letters of the DCS point: 'a' AI, 'd' DI, 'r' RT, 't' TC (inputs, direction '>' from the
// simulator to the DCS), 'A' AO, 'D' DO (outputs, direction '<' from the DCS to the simulator).
// Type letters of the simulator point: 'A' analog, 'D' digital.
//
// Stored fields, in this order: DCS tag, simulator name (strings), direction, DCS kind, simulator
// type (one byte each; a stored 'a' or 'd' type reads as 'A' or 'D'), DCS point number,
// simulator index (int32).
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>
#include <string>

namespace dcs::simulator {

// The exchange's link entry of a relation (defined by the exchange).
struct LinkEntry;

constexpr char kToDcs = '>';
constexpr char kToSimulator = '<';
constexpr char kSimAnalog = 'A';
constexpr char kSimDigital = 'D';

// 'a', 'd', 'r', 't'.
bool isDcsInputKind(char kind);
// 'A', 'D'.
bool isDcsOutputKind(char kind);

class CRelationshipItem : public CObject {
    DCS_DECLARE_SERIAL(CRelationshipItem)
public:
    CRelationshipItem() = default;
    CRelationshipItem(const CRelationshipItem&) = default;
    // Copies every member and makes the copy valid.
    CRelationshipItem& operator=(const CRelationshipItem& other);

    void Serialize(CArchive& ar) override;

    std::string m_strDcsName;
    char m_cDcsKind = 0;
    std::int32_t m_nDcsNumber = -1;
    std::uint16_t m_wStation = 0; // filled by the start check of the exchange, not stored
    char m_cDirection = 0;
    std::string m_strSimName;
    char m_cSimType = 0;
    std::int32_t m_nSimIndex = -1;
    std::int32_t m_bValid = 1;         // not stored
    LinkEntry* m_pLink = nullptr;      // not stored
};

} // namespace dcs::simulator
