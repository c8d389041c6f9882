// The object updates' reads of points, blocks and stations.
#include "station/objects/station_inputs.h"

#include "graphics/model/picture_geometry.h"
#include "station/core/point_lookups.h"

namespace dcs::station {

double StationInputs::Value(int kind, int number) const { return GetPointValueByKind(m_points, kind, number); }

int StationInputs::Digital(int kind, int number) const { return GetDigitalPointField(m_points, kind, number); }

int StationInputs::ChangeFlag(int kind, int number) const { return GetPointChangeFlag(m_points, kind, number); }

int StationInputs::BlockBit(int station, int kind, int number, int bit) const
{
    // Unlike the three reads above, which search the point lists, this one goes to the station
    // tables.
    return m_tables.GetBlockBit(station, kind, number, bit);
}

bool StationOnline(const StationTables& tables, int station)
{
    // The range is checked before the cast, because -1 as an unsigned index would be enormous. The
    // station number is itself the index, with no offset.
    if (station < 0 || station > kMaxStation)
        return false;
    return tables.statusRecords[static_cast<std::size_t>(station)].online != 0;
}

// A kind stored as 4.0 comes back as 4, and 7.9 gives 7 without rounding up.
int LimitAsInt(float limit) { return graphics::TruncCoordinate(limit); }

} // namespace dcs::station
