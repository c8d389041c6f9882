// One relation between a simulator variable and a DCS point (or an instructor command word), as
// the point table document holds it and the cache file "Hoza-W8DCS-PointTable.lst" stores it.
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>
#include <string>

namespace dcs::veldix {

// The DCS kinds of a relation.
inline constexpr char kDcsAI = 'a';
inline constexpr char kDcsRT = 'r';
inline constexpr char kDcsTC = 't';
inline constexpr char kDcsAO = 'A';
inline constexpr char kDcsDI = 'd';
inline constexpr char kDcsDO = 'D';
inline constexpr char kDcsCommand = 'n';
// The directions.
inline constexpr char kSimToDcs = '>';
inline constexpr char kDcsToSim = '<';

class CDataRelationItem : public CObject {
    DCS_DECLARE_SERIAL(CDataRelationItem)
public:
    static constexpr std::uint16_t kSchema = 1;

    std::string DcsName;           // DCS point name, or the command text
    std::string SimName;           // simulator variable name
    char DcsKind = 0;              // 'a', 'r', 't', 'A', 'd', 'D', 'n'
    std::int32_t PointNumber = -1; // -1 for commands
    char Direction = 0;            // '>' or '<'
    std::int16_t Station = -1;     // -1 for commands
    char SimKind = 0;              // 'a' "AI", 'd' "DI", 'A' "AO", 'D' "DO"
    std::int32_t SimIndex = -1;    // command number for commands
    std::int32_t Valid = 1;        // 1 bound, 0 not bound

    // DcsName, SimName, Direction, DcsKind, SimKind (one byte each), PointNumber, SimIndex (int32),
    // Station (int16), Valid (int16; read as 1 when it holds 1, else 0).
    void Serialize(CArchive& ar) override;

    bool operator==(const CDataRelationItem& o) const
    {
        return DcsName == o.DcsName && SimName == o.SimName && DcsKind == o.DcsKind && PointNumber == o.PointNumber &&
               Direction == o.Direction && Station == o.Station && SimKind == o.SimKind && SimIndex == o.SimIndex &&
               Valid == o.Valid;
    }
};

using RelationList = CTypedObList<CDataRelationItem>;

} // namespace dcs::veldix
