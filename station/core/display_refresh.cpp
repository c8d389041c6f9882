// The display refresh.
#include "station/core/display_refresh.h"

#include "station/core/point_lookups.h"

#include <algorithm>
#include <cstring>

namespace dcs::station {

namespace {

using protocol::IoRecordKind;
using protocol::SharedPointRecord;

constexpr std::int32_t kBad = protocol::kStatusBad1 | protocol::kStatusBad2;
// Either bit alone makes a status count as forced; kBad works the same way.
constexpr std::int32_t kForced = protocol::kStatusForced1 | protocol::kStatusForced2;

// Guards both the alarm time and the new-alarm test: with alarms disabled or a bad bit set, the
// record's alarm part is not used.
bool alarmReadable(std::int32_t status) { return (status & protocol::kStatusAlarmEnabled) && !(status & kBad); }

class Refresh {
public:
    Refresh(StationState& s) : m_s(s) {}

    void Points(PointKind kind, ByteView view)
    {
        // One snapshot of the area in the buffer; never more than the buffer holds.
        const std::size_t n = std::min(view.size(), m_s.refreshBuffer.size());
        // Skipped for an empty view, whose data pointer may be null; memcpy must not be given one
        // even for zero bytes.
        if (n > 0)
            std::memcpy(m_s.refreshBuffer.data(), view.data(), n);
        // The cast relies on PointKind and IoRecordKind numbering the kinds alike.
        const protocol::PointAreaReader reader(static_cast<IoRecordKind>(kind), ByteView(m_s.refreshBuffer).first(n));
        auto list = m_s.points.Of(kind);
        const std::size_t records = std::min(list.size(), reader.capacity());
        for (std::size_t i = 0; i < records; ++i) {
            const SharedPointRecord r = reader.at(i);
            Take(kind, list[i], r);
            // The record is taken by position even when its number differs from the point's; this
            // flag tells whether the two agreed.
            list[i].live.fromArea = r.pointNumber == list[i].pointNumber;
        }
    }

private:
    void Take(PointKind kind, StationPoint& p, const SharedPointRecord& r)
    {
        PointLive& l = p.live;
        switch (kind) {
        case PointKind::AI:
        case PointKind::TC:
        case PointKind::RT:
        case PointKind::AM:
            // The value must be stored before WithAlarms runs, because a new alarm entry copies it
            // from the live members. The same holds for the state below.
            l.value = static_cast<double>(r.value);
            WithAlarms(kind, p, r);
            // AM and DM are flagged as changed on every refresh; AI, TC, RT and DI get the flag
            // only from a new alarm.
            if (kind == PointKind::AM)
                l.changeFlag = 1;
            break;
        case PointKind::DI:
        case PointKind::DM:
            l.state = r.state;
            WithAlarms(kind, p, r);
            if (kind == PointKind::DM)
                l.changeFlag = 1;
            break;
        case PointKind::AO:
            l.value = static_cast<double>(r.value);
            l.status = r.status;
            l.changeFlag = (r.status & protocol::kStatusBad1) ? 0 : 1;
            break;
        case PointKind::DO:
            l.changeFlag = (r.status & protocol::kStatusBad1) ? 0 : 1;
            l.status = r.status;
            l.state = r.state;
            break;
        case PointKind::TM:
            l.state = r.state;
            break;
        }
    }

    // The status words, the alarm time and the new-alarm test of the kinds with alarms.
    void WithAlarms(PointKind kind, StationPoint& p, const SharedPointRecord& r)
    {
        PointLive& l = p.live;
        // previousStatus still holds the last refresh's word here; the test below compares the two
        // before it is overwritten.
        l.status = l.newStatus = r.status;
        bool forcedAlarm = false;
        if (alarmReadable(r.status)) {
            // Set before the test, which copies it into the alarm entry. With an unreadable status
            // the earlier time stays.
            l.alarmTime = r.alarmTime;
            forcedAlarm = NewAlarmTest(kind, p);
        }
        // Stored for unreadable statuses too. A point coming back from bad therefore raises no
        // alarm in its first good refresh, since the word before was bad; the next refresh
        // compares normally.
        l.previousStatus = l.newStatus;
        // Inverted: 0 marks a forced alarm that arose in this refresh, 1 means none did.
        l.forcedAlarmMarker = forcedAlarm ? 0 : 1;
    }

    // True when a forced alarm arose.
    bool NewAlarmTest(PointKind kind, StationPoint& p)
    {
        PointLive& l = p.live;
        const std::int32_t now = l.newStatus;
        const std::int32_t before = l.previousStatus;
        // Only the low byte counts: 0x101 to 0x201 is no new alarm, 0x101 to 0x102 is one. A bit
        // going off counts as much as one going on.
        if ((now & 0xFF) == (before & 0xFF) || (before & kBad) || !(now & protocol::kStatusAlarmEnabled))
            return false;
        l.alarmAcknowledged = 0;
        NewAlarmTable& t = m_s.newAlarms;
        AlarmEntry& e = t.entries[static_cast<std::size_t>(t.count)];
        const bool digital = kind == PointKind::DI || kind == PointKind::DM;
        e.pointNumber = p.pointNumber;
        e.status = now;
        e.pointKind = static_cast<std::int32_t>(kind);
        e.alarmTime = l.alarmTime;
        e.digital = digital ? 1 : 0;
        // Only one of the two values is written. Entries are reused from refresh to refresh, so a
        // reader must go by `digital` to pick the current one.
        if (digital)
            e.digitalValue = static_cast<double>(l.state);
        else
            e.analogValue = l.value;
        const bool forced = (now & kForced) != 0;
        e.forced = forced ? 1 : 0;
        e.alarmText = kAlarmText;
        if (forced && (kind == PointKind::AM || kind == PointKind::DM))
            e.alarmText = kForcedText;
        // Later tests overwrite earlier ones: a status with both the high and the high-high bit
        // gets kHighHighText, and low-low wins over all. A limit text also replaces the forced
        // text of an AM point.
        if (!digital) {
            if (now & protocol::kStatusHigh)
                e.alarmText = kHighText;
            if (now & protocol::kStatusLow)
                e.alarmText = kLowText;
            if (now & protocol::kStatusHighHigh)
                e.alarmText = kHighHighText;
            if (now & protocol::kStatusLowLow)
                e.alarmText = kLowLowText;
        }
        if (kind == PointKind::AI || kind == PointKind::TC || kind == PointKind::RT || kind == PointKind::DI)
            SetPointChangeFlag(m_s.points, static_cast<int>(kind), p.pointNumber, 1);
        // Once the count has reached kMaxCount it stays there, and further alarms of this refresh
        // overwrite the same entry.
        t.count = std::min(t.count + 1, NewAlarmTable::kMaxCount);
        return forced;
    }

    StationState& m_s;
};

} // namespace

RefreshViews RefreshViews::Of(const LiveValueViews& views)
{
    // The views point into the mapped areas without owning them, so `views` must stay open until
    // the refresh is done.
    RefreshViews v;
    for (std::size_t k = 0; k < protocol::kPointAreaCount; ++k)
        v.pointAreas[k] = views.PointArea(k);
    for (std::size_t k = 0; k < protocol::kBlockAreaCount; ++k)
        v.blockAreas[k] = views.BlockArea(k);
    return v;
}

void RefreshLiveValues(StationState& state, const RefreshViews& views, std::int64_t now)
{
    state.refreshTime = now;
    state.tables.UpdateLinkStates();
    // Reset before the points are decoded, so the table ends up with this refresh's alarms alone.
    state.newAlarms.count = 0;
    Refresh refresh(state);
    for (std::size_t k = 0; k < kPointKinds; ++k)
        refresh.Points(static_cast<PointKind>(k), views.pointAreas[k]);
    // Block areas do not pass through the refresh buffer.
    for (std::size_t k = 0; k < kBlockKinds; ++k)
        TakeBlockValues(state.tables.blockTables[k], views.blockAreas[k]);
}

std::size_t TakeBlockValues(BlockValueTable& table, ByteView area, std::size_t slots)
{
    const protocol::BlockAreaReader reader(area);
    const std::size_t n = std::min({reader.count(), slots, kBlockTableSlots});
    // Entries past the new count keep their old values, so readers must stop at `count`.
    table.count = static_cast<std::int32_t>(n);
    for (std::size_t i = 0; i < n; ++i)
        table.entries[i].value = reader.value(i);
    return n;
}

} // namespace dcs::station
