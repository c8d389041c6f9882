// The relation array of the open document: one record per relation item in list order, with
// copies of the item's fields, the simulator name as passed to the library (GBK, zero-ended) and
// the link record the entry moves its value through (none when it is not bound to one).
#pragma once

#include "simulator/veldix/core/link_tables.h"

#include <cstdint>
#include <string>

namespace dcs::veldix {

struct RelationRecord {
    std::string DcsName;
    std::string SimName;
    char DcsKind = 0;
    std::int32_t PointNumber = -1;
    char Direction = 0;
    std::int16_t Station = -1;
    char SimKind = 0;
    std::int32_t SimIndex = -1;
    std::int32_t Valid = 1;
    std::string Note; // the third text, empty
    std::string simNameGbk;
    AnalogLink* analog = nullptr;  // AI, RT, TC, AO
    DigitalLink* digital = nullptr; // DI, DO

    bool hasLink() const { return analog || digital; }
};

} // namespace dcs::veldix
