// The live-value scan.
#include "station/pelmonb/core/live_value_scan.h"

#include <algorithm>
#include <optional>

namespace dcs::station::pelmonb {

namespace {

using protocol::SharedPointRecord;

// Either bit counts as bad for the analog kinds. AO, DO and the digital kinds test kStatusBad1
// alone.
constexpr std::int32_t kBad = protocol::kStatusBad1 | protocol::kStatusBad2;
constexpr std::int32_t kForced = protocol::kStatusForced1 | protocol::kStatusForced2;

// The low bytes of two status words differ (changes of the forced bits alone raise nothing).
bool changed(std::int32_t status, std::int32_t previous) { return (status & 0xFF) != (previous & 0xFF); }

// A stored member of the database record at a position of its list (the lists of the points and
// of the database run in step); 0 when there is none.
template <class Record>
std::int32_t storedMember(const CTypedObList<Record>& list, std::optional<std::size_t> at,
                          std::int32_t Record::*member)
{
    // An index that was not found, one beyond the list and an empty slot all end as null, and so
    // as 0.
    const Record* p = at && *at < list.GetCount() ? list.items()[*at].get() : nullptr;
    return p ? p->*member : 0;
}

// One pass over the shared areas. Points copies each record into the live part of its point and
// sends it by kind to Analog or Digital, which compare the status with the previous scan's and
// append alarm entries to the station's new-alarm table.
class Scan {
public:
    explicit Scan(PelmonStation& s) : m_s(s), m_alarms(s.state.newAlarms) {}

    void Points(PointKind kind, ByteView view)
    {
        // The cast relies on PointKind and IoRecordKind having the same numeric codes.
        const protocol::PointAreaReader reader(static_cast<protocol::IoRecordKind>(kind), view);
        const auto list = m_s.state.points.Of(kind);
        // The shorter of the point list and the area sets the end, so neither is read past its
        // last record.
        const std::size_t n = std::min(list.size(), reader.capacity());
        for (std::size_t i = 0; i < n; ++i) {
            const SharedPointRecord r = reader.at(i);
            switch (kind) {
            case PointKind::AI:
            case PointKind::TC:
            case PointKind::RT:
            case PointKind::AM:
                Analog(kind, i, list[i].live, r);
                break;
            case PointKind::DI:
            case PointKind::DM:
                Digital(kind, i, list[i].live, r);
                break;
            case PointKind::AO:
                // Outputs raise no alarm entries; their quality is brought up to date on each scan
                // from the one bad bit.
                SetPointQuality(m_s, static_cast<int>(kind), r.pointNumber, !(r.status & protocol::kStatusBad1), i);
                list[i].live.value = static_cast<double>(r.value);
                list[i].live.status = r.status;
                break;
            case PointKind::DO:
                SetPointQuality(m_s, static_cast<int>(kind), r.pointNumber, !(r.status & protocol::kStatusBad1), i);
                list[i].live.state = r.state;
                list[i].live.status = r.status;
                break;
            case PointKind::TM:
                // Only the state is taken for TM; its status is left alone.
                list[i].live.state = r.state;
                break;
            }
        }
    }

private:
    // AI TC RT AM.
    void Analog(PointKind kind, std::size_t i, PointLive& l, const SharedPointRecord& r)
    {
        const int code = static_cast<int>(kind);
        // Value and status are taken whether or not alarms are enabled; what follows concerns
        // alarms only.
        l.value = static_cast<double>(r.value);
        l.status = l.newStatus = r.status;
        bool forcedEntry = false;
        if (r.status & protocol::kStatusAlarmEnabled) {
            l.alarmTime = r.alarmTime;
            // An entry needs a change in the low status byte since the last scan. A steady alarm
            // is therefore raised once. For AM a nonzero inhibit member also holds it back.
            if (changed(r.status, l.previousStatus) &&
                (kind != PointKind::AM || GetAlarmInhibit(m_s, code, r.pointNumber, i) == 0)) {
                l.alarmAcknowledged = 0;
                // The entry is not yet part of the table: the fields are filled in first and
                // Count() takes it in at the end.
                AlarmEntry& e = Raise(kind, r, l.alarmTime);
                e.digital = 0;
                e.analogValue = l.value;
                forcedEntry = (r.status & kForced) != 0;
                e.forced = forcedEntry ? 1 : 0;
                // The texts are written in rising precedence and the last match stays. A status
                // with both high and high-high set ends as kHighHighText, and a bad one as
                // kBadText whatever else is set.
                if (forcedEntry && kind == PointKind::AM)
                    e.alarmText = kForcedText;
                if (r.status & protocol::kStatusHigh)
                    e.alarmText = kHighText;
                if (r.status & protocol::kStatusLow)
                    e.alarmText = kLowText;
                if (r.status & protocol::kStatusHighHigh)
                    e.alarmText = kHighHighText;
                if (r.status & protocol::kStatusLowLow)
                    e.alarmText = kLowLowText;
                const bool bad = (r.status & kBad) != 0;
                e.bad = bad ? 1 : 0;
                if (bad)
                    e.alarmText = kBadText;
                // Reached only when an entry is raised, so a change of status without one leaves
                // the quality flag as it was.
                if (kind != PointKind::AM)
                    SetPointQuality(m_s, code, r.pointNumber, !bad, i);
                Count();
            }
        }
        // Stored even when the alarm was disabled or inhibited, so a change missed in that state
        // is not raised afterwards.
        l.previousStatus = l.newStatus;
        // The marker is inverted: 0 on the scan that raises a forced entry, 1 otherwise.
        l.forcedAlarmMarker = forcedEntry ? 0 : 1;
    }

    // DI DM.
    void Digital(PointKind kind, std::size_t i, PointLive& l, const SharedPointRecord& r)
    {
        const int code = static_cast<int>(kind);
        l.state = r.state;
        l.status = l.newStatus = r.status;
        bool forcedEntry = false;
        bool badEntry = false;
        if (r.status & protocol::kStatusAlarmEnabled) {
            l.alarmTime = r.alarmTime;
            // Unlike the analog kinds other than AM, both digital kinds are subject to the inhibit
            // member.
            if (changed(r.status, l.previousStatus) && GetAlarmInhibit(m_s, code, r.pointNumber, i) == 0) {
                l.alarmAcknowledged = 0;
                AlarmEntry& e = Raise(kind, r, l.alarmTime);
                e.digital = 1;
                e.digitalValue = static_cast<double>(l.state);
                forcedEntry = (r.status & kForced) != 0;
                e.forced = forcedEntry ? 1 : 0;
                badEntry = (r.status & protocol::kStatusBad1) != 0;
                e.bad = badEntry ? 1 : 0;
                if (badEntry)
                    e.alarmText = kBadText;
                // For DI the bad bit sets the quality flag and a forced state gets no text of its
                // own. For DM the forced text comes last and so replaces the bad text when both
                // apply.
                if (kind == PointKind::DI)
                    SetPointQuality(m_s, code, r.pointNumber, !badEntry, i);
                else if (forcedEntry)
                    e.alarmText = kForcedText;
                Count();
            }
        }
        // For DM the flag is written on each scan, and is 0 only on one that raises a bad entry.
        if (kind == PointKind::DM)
            l.changeFlag = badEntry ? 0 : 1;
        l.previousStatus = l.newStatus;
        l.forcedAlarmMarker = forcedEntry ? 0 : 1;
    }

    // The entry at the count, with the fields every entry has; the texts and attributes of the
    // point are the alarm-list objects' to fill.
    AlarmEntry& Raise(PointKind kind, const SharedPointRecord& r, std::int32_t alarmTime)
    {
        // Slots are used again from scan to scan, so old texts and numbers are cleared here. The
        // fields digital, forced and bad are not, and the callers must set them.
        AlarmEntry& e = m_alarms.entries[static_cast<std::size_t>(m_alarms.count)];
        e.pointNumber = r.pointNumber;
        e.pointKind = static_cast<std::int32_t>(kind);
        e.status = r.status;
        e.alarmTime = alarmTime;
        e.alarmText = kAlarmText;
        e.analogValue = e.digitalValue = 0;
        e.group = e.level = 0;
        e.name.clear();
        e.description.clear();
        return e;
    }

    // The count stops at kMaxCount; from then on further alarms of the scan write over one another
    // in the same slot.
    void Count() { m_alarms.count = std::min(m_alarms.count + 1, NewAlarmTable::kMaxCount); }

    PelmonStation& m_s;
    NewAlarmTable& m_alarms;
};

} // namespace

// Areas that are not mapped keep their default, an empty view, which ScanOnce takes as a sign to
// skip them.
RefreshViews ScanViews(const LiveValueViews& views)
{
    RefreshViews v;
    for (std::size_t k = 0; k < protocol::kPointAreaCount; ++k)
        if (views.PointAreaMapped(k))
            v.pointAreas[k] = views.PointArea(k);
    for (std::size_t k = 0; k < protocol::kBlockAreaCount; ++k)
        if (views.BlockAreaMapped(k))
            v.blockAreas[k] = views.BlockArea(k);
    return v;
}

void ScanOnce(const RefreshViews& areas, PelmonStation& station)
{
    // The table holds the alarms of one scan only, so its entries must be taken up before the next
    // call.
    station.state.newAlarms.count = 0;
    Scan scan(station);
    // Kinds are scanned in numeric order and points in list order, which is also the order of the
    // alarm entries.
    for (std::size_t k = 0; k < kPointKinds; ++k)
        if (!areas.pointAreas[k].empty())
            scan.Points(static_cast<PointKind>(k), areas.pointAreas[k]);
    for (std::size_t k = 0; k < kBlockKinds; ++k)
        if (!areas.blockAreas[k].empty())
            TakeBlockValues(station.state.tables.blockTables[k], areas.blockAreas[k], kFaceplateTableEntries);
}

// Sets the point's change flag, 1 for good and 0 for bad. The hint is a list position that the
// scan already knows; a number that is not found changes nothing.
void SetPointQuality(PelmonStation& station, int kindCode, std::int32_t number, bool good, std::size_t hint)
{
    // TM has no quality flag here, so its code, like negative or higher ones, is ignored.
    if (kindCode < 0 || kindCode >= static_cast<int>(PointKind::TM))
        return;
    const auto kind = static_cast<PointKind>(kindCode);
    const auto list = station.state.points.Of(kind);
    // The index is kept apart from the list, so the position is checked against the list's size
    // before use.
    if (const auto at = station.index.Find(kind, number, hint); at && *at < list.size())
        list[*at].live.changeFlag = good ? 1 : 0;
}

// Zero means the alarm may be raised. That is also the answer for a point that is not found and
// for kinds without an inhibit member, so an unknown point is not silenced.
std::int32_t GetAlarmInhibit(const PelmonStation& station, int kindCode, std::int32_t number, std::size_t hint)
{
    const PointDatabase& db = station.state.database;
    const auto at = [&](PointKind kind) { return station.index.Find(kind, number, hint); };
    // Each of the three kinds keeps the inhibit in a different member of its database record.
    switch (kindCode) {
    case static_cast<int>(PointKind::DI):
        return storedMember(db.listDataDI, at(PointKind::DI), &CDataDI::m_word12);
    case static_cast<int>(PointKind::AM):
        return storedMember(db.listDataAM, at(PointKind::AM), &CDataAM::m_word6);
    case static_cast<int>(PointKind::DM):
        return storedMember(db.listDataDM, at(PointKind::DM), &CDataDM::m_word8);
    default:
        return 0;
    }
}

} // namespace dcs::station::pelmonb
