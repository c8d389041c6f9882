// The point information of data and switch objects.
#include "station/pelmonb/dialogs/point_info_fill.h"

#include "graphics/model/type_codes.h"

namespace dcs::station::pelmonb {

// Picks the point lookup by the object's type code: a data object passes false and its own point
// name, a switch passes true and an empty name.
ui::PointInfo DataObjectPointInfo(const PointDatabase& db, const graphics::CDraw& data)
{
    return ui::LookUpPointInfo(db, false, data.pointKind, data.station, data.pointNumber, data.pointName);
}

ui::PointInfo SwitchObjectPointInfo(const PointDatabase& db, const graphics::CDraw& sw)
{
    return ui::LookUpPointInfo(db, true, sw.pointKind, sw.station, sw.pointNumber, {});
}

// ShowPointInfo turns the empty result into IDOK, and the right-click walk passes over such an
// object without counting it.
std::optional<ui::PointInfo> ObjectPointInfo(const PointDatabase& db, const graphics::CDraw& object)
{
    if (object.typeCode == graphics::type_code::CData)
        return DataObjectPointInfo(db, object);
    if (object.typeCode == graphics::type_code::CSwitch)
        return SwitchObjectPointInfo(db, object);
    return std::nullopt;
}

} // namespace dcs::station::pelmonb
