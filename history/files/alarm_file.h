// The alarm file ("%Y%m.am", one a month): alarm events one after the other, with no header,
// block or end mark:
//
//   int32 kind (live-value numbering: 0 AI, 1 TC, 2 RT, 4 DI, 6 AM, 7 DM)
//   int32 point number, int32 time, int32 status word (bit 0x40: in alarm)
//   value: float32 for AI, TC, RT and AM (20 bytes in all); one byte "1" or "0" for DI and DM
//   (17 bytes)
#pragma once

#include "history/defs/point_kinds.h"
#include "history/files/history_source.h"

#include <cstdint>

namespace dcs::history {

inline constexpr std::int32_t kStatusInAlarm = 0x40;

// The stored length of an event of the kind: 20 (analog), 17 (digital), or 0 for the kinds that
// have no alarm events (AO, DO, TM).
std::size_t alarmEventLength(LivePointKind kind);

struct AlarmEvent {
    LivePointKind kind = LivePointKind::AI;
    std::int32_t pointNumber = 0;
    std::int32_t time = 0;   // the alarm time of the live record for an alarm, the station's time for a return
    std::int32_t status = 0; // live status word after the change
    float analogValue = 0.0f;     // AI, TC, RT, AM
    std::int32_t digitalValue = 0; // DI, DM: stored "1" for the value 1, else "0"; read back 1 or 0
};

// Appends one event. Throws std::invalid_argument for a kind without alarm events.
void addAlarmEvent(Bytes& out, const AlarmEvent& event);

// One complete event as stored; its bytes stay valid until the walker moves on.
struct StoredAlarmEvent {
    std::uint64_t offset = 0;
    AlarmEvent event;
    ByteView bytes;
};

// Walks the events of an alarm file from its start, taking each event's length from its kind.
// An event of a kind without alarm events, a digital byte other than "0" and "1", or a return
// (bit 0x40 clear) stamped 0 - the zeros a file system can leave - ends the walk as Damaged; an
// event the file ends in as Incomplete.
class AlarmFileWalker : public UnitWalker {
public:
    explicit AlarmFileWalker(const HistorySource& source) : UnitWalker(source) {}

    // The next complete event; false at the end of the last one (see result()).
    bool next(StoredAlarmEvent& event);
};

} // namespace dcs::history
