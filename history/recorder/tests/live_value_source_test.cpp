// The live-value sections: records decoded by point index, points beyond a section's mapped size
// read as zero (logged once per section), and the sections in shared memory.
#include "history/recorder/tests/recorder_station.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

using namespace dcs;
using namespace dcs::history;
namespace ht = dcs::history::testing;

// Three points are defined but the section holds records for two, so the point at index 2 lies
// wholly outside it.
TEST(LiveValueSource, PointsBeyondTheSectionReadAsZeroLoggedOnce)
{
    ht::ScopedTimeZone utc("UTC0");
    ht::RecorderStation s;
    for (int i = 0; i < 3; ++i) {
        s.point(StationListKind::AI, 40 + i, "A" + std::to_string(i));
        s.defs.normal("A" + std::to_string(i), HistoryPointKind::AI, 0.0);
    }
    // The size is 34 bytes: 2 ahead of the records, then two records of 16. A third record would
    // begin at byte 34, just past the end.
    s.live.resize(LivePointKind::AI, 2 + 2 * 16); // room for two records
    s.set(LivePointKind::AI, 0, 40, 0, 1.5f);
    s.set(LivePointKind::AI, 1, 41, 0, 2.5f);
    Recorder& r = s.start(ht::kCrashStationStart);
    // Two ticks read the missing record twice, which is what puts the single log line to the test.
    r.Tick(ht::kCrashStationStart);
    r.Tick(ht::kCrashStationStart + 1);
    const Bytes analog = s.file(HistoryFileFamily::NormalAnalog, ht::kCrashStationStart);
    // The first block expected in the file: the time, then kind, number and value for each point,
    // closed by -1. Point 42 appears with 0.0 rather than being left out.
    const Bytes creation = ht::HandBytes()
                               .i32(ht::kCrashStationStart)
                               .i16(0).i16(40).f32(1.5f)
                               .i16(0).i16(41).f32(2.5f)
                               .i16(0).i16(42).f32(0.0f)
                               .i16(-1)
                               .bytes();
    // Checked first so that the range taken below stays inside the data. Only the beginning is
    // compared, as the file may hold more after this block.
    ASSERT_GE(analog.size(), creation.size());
    EXPECT_EQ(Bytes(analog.begin(), analog.begin() + static_cast<std::ptrdiff_t>(creation.size())), creation);
    const std::string log = s.logged.str();
    // The section's name must occur in the log once, and a second search from just after it must
    // find nothing.
    const auto first = log.find("SharedMapping1");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("SharedMapping1", first + 1), std::string::npos) << "logged once: " << log;
}

TEST(LiveValueSource, SharedMemorySectionsAreCreatedAndRead)
{
    ::setenv("DCS_SHM_PREFIX", ("recorder" + std::to_string(::getpid()) + "_").c_str(), 1);
    {
        // Created after the prefix is set, and the process id in that prefix keeps the names apart
        // from those of other processes running this test.
        SharedMemoryLiveValues live;
        EXPECT_EQ(live.section(LivePointKind::DM).size(), protocol::kPointAreaSize);
        EXPECT_TRUE(live.created(LivePointKind::TM));
        for (const char* name : protocol::kPointAreaNames) {
            // substr(1) drops the first character of the object name, the slash, before it is
            // joined to the /dev/shm/ path.
            struct stat st {};
            ASSERT_EQ(::stat(("/dev/shm/" + SharedMemory::objectName(name).substr(1)).c_str(), &st), 0) << name;
            EXPECT_EQ(st.st_mode & 0777, 0640u) << name; // never for others, read-only for the group
        }
        // A second mapping of the same object plays the writing process: the record stored through
        // it must be seen through the reader of `live`.
        SharedMemory writer = SharedMemory::open("SharedMapping5", 0, SharedMemory::Access::ReadWrite);
        protocol::writePointRecord(writer.bytes(), protocol::IoRecordKind::DI, 3,
                                   protocol::SharedPointRecord{77, 0x40, 0.0f, 1, 1234});
        StreamLog log;
        // Four points are asked for, so index 3 is the last one.
        const protocol::PointAreaReader reader = live.reader(LivePointKind::DI, 4, log);
        EXPECT_EQ(reader.at(3), (protocol::SharedPointRecord{77, 0x40, 0.0f, 1, 1234}));
    }
    // The objects outlive their mappings and must be removed by name. This has to come before the
    // prefix is unset, while the names still lead to this test's objects.
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    ::unsetenv("DCS_SHM_PREFIX");
}
