// The recorder's test station.
#include "history/recorder/tests/recorder_station.h"

#include "platform/file/file.h"

#include <fstream>

namespace dcs::history::testing {

// An empty home gives the station a temporary folder of its own, held by m_folder. A given home
// lets several stations, one after another, work on the same files, as the restart tests need.
RecorderStation::RecorderStation(const std::filesystem::path& home)
{
    if (home.empty()) {
        m_folder = std::make_unique<TemporaryFolder>("recorder", memoryFolder());
        m_home = m_folder->path();
    } else {
        m_home = home;
    }
    m_log = std::make_unique<StreamLog>(&logged);
    db.networkAddress = "192.168.1.0";
    db.listNodeProp.AddTail(std::make_shared<CNodeProp>());
}

namespace {
template <class T>
std::size_t addRecord(CTypedObList<T>& list, std::int32_t number, const std::string& tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_station = 1;
    p->m_tag = tag;
    list.AddTail(std::move(p));
    // AddTail puts the record last, so its index is the count less one: the third point of a list
    // gets 2.
    return list.GetCount() - 1;
}
} // namespace

// Indexes count per list, so the first AI and the first DI are both 0. The tests pass this index
// as i to set and setDigital, beside the point number.
std::size_t RecorderStation::point(StationListKind kind, std::int32_t number, const std::string& tag)
{
    switch (kind) {
    case StationListKind::AI: return addRecord(db.listDataAI, number, tag);
    case StationListKind::RT: return addRecord(db.listDataRT, number, tag);
    case StationListKind::TC: return addRecord(db.listDataTC, number, tag);
    case StationListKind::AO: return addRecord(db.listDataAO, number, tag);
    case StationListKind::DI: return addRecord(db.listDataDI, number, tag);
    case StationListKind::DO: return addRecord(db.listDataDO, number, tag);
    case StationListKind::AM: return addRecord(db.listDataAM, number, tag);
    case StationListKind::DM: return addRecord(db.listDataDM, number, tag);
    case StationListKind::TM: return addRecord(db.listDataTM, number, tag);
    }
    return 0;
}

void RecorderStation::set(LivePointKind kind, std::size_t i, std::int32_t number, std::int32_t status, float value,
                          std::int32_t alarmTime)
{
    live.set(kind, i, protocol::SharedPointRecord{number, status, value, 0, alarmTime});
}

void RecorderStation::setDigital(LivePointKind kind, std::size_t i, std::int32_t number, std::int32_t status,
                                 std::int32_t state, std::int32_t alarmTime)
{
    live.set(kind, i, protocol::SharedPointRecord{number, status, 0.0f, state, alarmTime});
}

// Definitions are resolved here against db as it stands, so add points and definitions first; live
// values may go on changing between ticks. A second call destroys the previous recorder, and
// references to it dangle.
Recorder& RecorderStation::start(std::int32_t startTime, HistoryWriterOptions writerOptions)
{
    m_recorder = std::make_unique<Recorder>(ResolveDefinitions(defs.build(), db), live, folders(), *m_log, startTime,
                                            std::move(writerOptions));
    return *m_recorder;
}

// A missing file reads as empty bytes, just like an empty one; a test that must tell them apart
// checks that the path exists.
Bytes RecorderStation::file(HistoryFileFamily family, std::int32_t time) const
{
    const auto path = folders().file(family, time);
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void fillMovingStation(RecorderStation& s, int points)
{
    for (int i = 0; i < points; ++i) {
        s.point(StationListKind::AI, i + 1, "A" + std::to_string(i));
        s.point(StationListKind::DI, i + 1, "D" + std::to_string(i));
        s.defs.normal("A" + std::to_string(i), HistoryPointKind::AI);
        s.defs.normal("D" + std::to_string(i), HistoryPointKind::DI);
        // Index i is the point just added only if the AI list was empty before the loop.
        s.db.listDataAI.GetAt(static_cast<std::size_t>(i))->m_real4 = 100.0;
    }
}

// The values depend on the tick number alone, so a restarted run can continue the sequence. Odd
// ticks are in alarm and even ones are not: ticks 0 to 399 with 20 points give 399 changes for
// each of 40 records, 15960 events.
void setMovingValues(RecorderStation& s, int points, std::int64_t tick, std::int32_t now)
{
    const std::int32_t status = tick % 2 ? kStatusInAlarm : 0;
    for (int i = 0; i < points; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // At tick 1003 the point at index 2 gets 3 + 2 = 5.
        s.set(LivePointKind::AI, at, i + 1, status, static_cast<float>(tick % 1000 + i), now);
        s.setDigital(LivePointKind::DI, at, i + 1, status, static_cast<std::int32_t>(tick % 2), now);
    }
}

} // namespace dcs::history::testing
