// Encoding and walking the alarm files.
#include "history/files/alarm_file.h"

#include "history/files/unit_bytes.h"

#include <stdexcept>

namespace dcs::history {

namespace {
constexpr std::size_t kEventHeader = 16;
}

// Length of a whole event: 20 bytes with a float value, 17 with a single digital byte. 0 means
// that the kind has no alarm events; the encoder and the walker both rely on that to reject it.
std::size_t alarmEventLength(LivePointKind kind)
{
    switch (kind) {
    case LivePointKind::AI:
    case LivePointKind::TC:
    case LivePointKind::RT:
    case LivePointKind::AM: return kEventHeader + 4;
    case LivePointKind::DI:
    case LivePointKind::DM: return kEventHeader + 1;
    case LivePointKind::AO:
    case LivePointKind::DO:
    case LivePointKind::TM: return 0;
    }
    return 0;
}

void addAlarmEvent(Bytes& out, const AlarmEvent& event)
{
    const std::size_t length = alarmEventLength(event.kind);
    // Checked before the buffer grows, so a rejected event leaves `out` unchanged.
    if (length == 0)
        throw std::invalid_argument("no alarm events for live kind " + std::to_string(codeOf(event.kind)));
    std::uint8_t* p = grow(out, length);
    storeLE<std::int32_t>(p, codeOf(event.kind));
    storeLE<std::int32_t>(p + 4, event.pointNumber);
    storeLE<std::int32_t>(p + 8, event.time);
    storeLE<std::int32_t>(p + 12, event.status);
    if (length == kEventHeader + 4)
        storeLE<float>(p + kEventHeader, event.analogValue);
    else
        p[kEventHeader] = event.digitalValue == 1 ? kDigitalOne : kDigitalZero;
}

// Reads in two steps, as the length is known only from the kind in the header. `stored` is
// complete only when true is returned.
bool AlarmFileWalker::next(StoredAlarmEvent& stored)
{
    if (ended())
        return false;
    const std::uint8_t* p = m_cursor.need(kEventHeader);
    if (!p)
        return finish(WalkEnd::Incomplete);
    const auto kind = liveKindFromCode(loadLE<std::int32_t>(p));
    const std::size_t length = kind ? alarmEventLength(*kind) : 0;
    const std::int32_t time = loadLE<std::int32_t>(p + 8);
    const std::int32_t status = loadLE<std::int32_t>(p + 12);
    if (length == 0)
        return damaged(0, 4);
    // An event without a time is accepted only if its status has the in-alarm bit. The reported
    // range covers both fields, time at 8 and status at 12.
    if (time == 0 && (status & kStatusInAlarm) == 0)
        return damaged(8, 8);
    // Asks again from the start of the same event, now for its full length, so the offsets still
    // count from the header.
    p = m_cursor.need(length);
    if (!p)
        return finish(WalkEnd::Incomplete);
    AlarmEvent& e = stored.event;
    e = AlarmEvent{};
    e.kind = *kind;
    e.pointNumber = loadLE<std::int32_t>(p + 4);
    e.time = time;
    e.status = status;
    if (length == kEventHeader + 4) {
        e.analogValue = loadLE<float>(p + kEventHeader);
    } else {
        if (!isDigitalByte(p[kEventHeader]))
            return damaged(kEventHeader, 1);
        e.digitalValue = p[kEventHeader] == kDigitalOne ? 1 : 0;
    }
    stored.offset = m_cursor.unitStart();
    stored.bytes = ByteView(p, length);
    // Moves on only after the event has been accepted; the offset above must be taken before this.
    m_cursor.finishUnit(length);
    return true;
}

} // namespace dcs::history
