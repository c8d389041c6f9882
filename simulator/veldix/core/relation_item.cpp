// The relation item and its stored form.
#include "simulator/veldix/core/relation_item.h"

namespace dcs::veldix {

// Stores and restores one relation item as two texts followed by fixed-width fields. Exchange
// works in both directions, but the two branches must list the other fields in the same order and
// widths, or existing caches are misread.
DCS_IMPLEMENT_SERIAL(CDataRelationItem, &CObject::classCRuntime, CDataRelationItem::kSchema)

void CDataRelationItem::Serialize(CArchive& ar)
{
    ar.Exchange(DcsName);
    ar.Exchange(SimName);
    if (ar.IsStoring()) {
        ar.WriteByte(static_cast<std::uint8_t>(Direction));
        ar.WriteByte(static_cast<std::uint8_t>(DcsKind));
        ar.WriteByte(static_cast<std::uint8_t>(SimKind));
        ar.WriteInt(PointNumber);
        ar.WriteInt(SimIndex);
        ar.WriteShort(Station);
        ar.WriteShort(static_cast<std::int16_t>(Valid == 1 ? 1 : 0));
    } else {
        Direction = static_cast<char>(ar.ReadByte());
        DcsKind = static_cast<char>(ar.ReadByte());
        SimKind = static_cast<char>(ar.ReadByte());
        PointNumber = ar.ReadInt();
        SimIndex = ar.ReadInt();
        Station = ar.ReadShort();
        // Both directions reduce Valid to 0 or 1, so a 2 becomes 0.
        Valid = ar.ReadShort() == 1 ? 1 : 0;
    }
}

} // namespace dcs::veldix
