// PelmonB's group: its record.
#include "station/pelmonb/objects/group.h"

namespace dcs::station::pelmonb {

// Reads or writes the station's group record, then on loading clears the table switch, which must
// follow the base call because that fills the record's fields.
DCS_IMPLEMENT_SERIAL(CGroup, &station::CGroup::classCRuntime, 1)

void CGroup::Serialize(CArchive& ar)
{
    station::CGroup::Serialize(ar);
    if (ar.IsLoading())
        stateTable.on = 0;
}

} // namespace dcs::station::pelmonb
