// What the object updates of the display tick read: the station's point lists and tables, through
// the station's look-ups (the first point of a kind and number; a point that is not found gives a
// neutral value).
#pragma once

#include "station/core/station_points.h"
#include "station/core/station_tables.h"

namespace dcs::station {

class StationInputs {
public:
    StationInputs(const StationPoints& points, const StationTables& tables) : m_points(points), m_tables(tables) {}

    // The value of an analog point.
    double Value(int kind, int number) const;
    // The state of a digital point.
    int Digital(int kind, int number) const;
    // The alarm-acknowledged flag of a point (0 while it has an unacknowledged alarm).
    int ChangeFlag(int kind, int number) const;
    // Bit `bit` of the live value word of a block (station, block kind 0..7, block number).
    int BlockBit(int station, int kind, int number, int bit) const;

    const StationPoints& points() const { return m_points; }
    const StationTables& tables() const { return m_tables; }

private:
    const StationPoints& m_points;
    const StationTables& m_tables;
};

// Whether a controller station is on line: the on-line flag of its status record. A station number
// outside 0 to 100 has no record and counts as off line.
bool StationOnline(const StationTables& tables, int station);

// A point kind or number kept in a header limit float (two-point links): truncated toward zero,
// NaN giving 0.
int LimitAsInt(float limit);

} // namespace dcs::station
