// PelmonB's group (type code 24): the station's group, its members (any of PelmonB's classes,
// groups too) placed by their fractions and painted in list order; per tick the group alone is
// animated: its rectangle painted in the background colour while the hide condition holds and, at
// blink phase 0, while the blink condition holds (analog value, digital state or the packed bit).
// PelmonB has no state tables: a table that a record of the stations' form carries stays off. Its
// placement table holds 100 members; a record with more is refused.
#pragma once

#include "station/objects/group.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

inline constexpr int kPelmonGroupMembers = 100;

class CGroup : public station::CGroup, public PelmonObject {
    DCS_DECLARE_SERIAL(CGroup)
public:
    void Serialize(CArchive& ar) override;
    int LargestMemberCount() const override { return kPelmonGroupMembers; }
    void OffsetForPaste() override { deviceRect = groupRect; }
};

} // namespace dcs::station::pelmonb
