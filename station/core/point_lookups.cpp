// The point look-ups.
#include "station/core/point_lookups.h"

namespace dcs::station {

namespace {

// A point that is not found reads as acknowledged.
constexpr std::int32_t kNeutralAcknowledged = 1;

// An invalid kind and an unknown number both give null, so callers need one test. The const
// overload serves the readers, the other one the setters.
const StationPoint* find(const StationPoints& points, int kind, std::int32_t number)
{
    const auto k = StationPoints::KindOf(kind);
    return k ? points.Find(*k, number) : nullptr;
}

StationPoint* find(StationPoints& points, int kind, std::int32_t number)
{
    const auto k = StationPoints::KindOf(kind);
    return k ? points.Find(*k, number) : nullptr;
}

// These numbers follow PointKind: 0 AI, 1 TC, 2 RT, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM.
bool analog(int k) { return k == 0 || k == 1 || k == 2 || k == 3 || k == 6; }
bool digital(int k) { return k == 4 || k == 5 || k == 7; }
bool withAlarms(int k) { return k == 0 || k == 1 || k == 2 || k == 4 || k == 6 || k == 7; }

} // namespace

double GetPointValueByKind(const StationPoints& points, int kind, std::int32_t number)
{
    // A result of 0.0 may be a real value, a missing point or a kind without a value; the caller
    // cannot tell them apart.
    const StationPoint* p = analog(kind) ? find(points, kind, number) : nullptr;
    return p ? p->live.value : 0.0;
}

double FindPointValue(const StationPoints& points, int kind, std::int32_t number)
{
    return GetPointValueByKind(points, kind, number);
}

std::int32_t GetDigitalPointField(const StationPoints& points, int kind, std::int32_t number)
{
    const StationPoint* p = find(points, kind, number);
    if (!p)
        return 0;
    // For an AI point with number 12 this gives 12, while a missing one gives 0.
    return digital(kind) ? p->live.state : number;
}

namespace {

// A member of a point of the kinds with alarms; the number for a point of another kind.
std::int32_t alarmMember(const StationPoints& points, int kind, std::int32_t number, std::int32_t PointLive::*member,
                         std::int32_t notFound)
{
    // The look-up comes before the kind test, so a missing point gives `notFound` whatever its
    // kind.
    const StationPoint* p = find(points, kind, number);
    if (!p)
        return notFound;
    return withAlarms(kind) ? p->live.*member : number;
}

} // namespace

std::int32_t FindPointAttribute(const StationPoints& points, int kind, std::int32_t number)
{
    return alarmMember(points, kind, number, &PointLive::status, 0);
}

std::int32_t FindPointFlag(const StationPoints& points, int kind, std::int32_t number)
{
    return alarmMember(points, kind, number, &PointLive::alarmTime, 0);
}

std::int32_t GetPointChangeFlag(const StationPoints& points, int kind, std::int32_t number)
{
    // Reads alarmAcknowledged, not the changeFlag that SetPointChangeFlag writes, so the two are
    // not a getter and setter of one member.
    return alarmMember(points, kind, number, &PointLive::alarmAcknowledged, kNeutralAcknowledged);
}

void SetPointStatus(StationPoints& points, int kind, std::int32_t number, std::int32_t value)
{
    // TM is a valid kind that the look-up would find, so it has to be turned away here.
    if (kind == static_cast<int>(PointKind::TM))
        return;
    if (StationPoint* p = find(points, kind, number))
        p->live.status = value;
}

void SetPointChangeFlag(StationPoints& points, int kind, std::int32_t number, std::int32_t value)
{
    if (kind == static_cast<int>(PointKind::TM))
        return;
    if (StationPoint* p = find(points, kind, number))
        p->live.changeFlag = value;
}

} // namespace dcs::station
