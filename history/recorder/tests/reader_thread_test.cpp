// The recorder ticking while a reader thread walks the same files (run under the thread
// sanitizer by tools/tsan_tests.sh).
#include "history/recorder/tests/recorder_station.h"

#include "history/files/alarm_file.h"
#include "history/files/history_lookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace dcs;
using namespace dcs::history;
namespace ht = dcs::history::testing;

TEST(RecorderWithReader, ReaderThreadSeesWholeUnitsWhileTheRecorderTicks)
{
    ht::ScopedTimeZone utc("UTC0");
    constexpr int kPoints = 20;
    constexpr int kTicks = 400;
    ht::RecorderStation s;
    ht::fillMovingStation(s, kPoints);
    Recorder& r = s.start(ht::kCrashStationStart);
    const HistoryFolders folders = s.folders();
    // Every kPace ticks the recorder waits until the reader has walked the files after the tick
    // just recorded: the reads fall among the ticks however the two threads are scheduled (on an
    // idle machine the ticks are over before a reader left alone has read once).
    constexpr int kPace = 20;
    std::atomic<int> ticked{0};
    std::atomic<int> readAfter{0};
    std::atomic<bool> done{false};
    int reads = 0;
    int wrong = 0;
    std::thread reader([&] {
        while (!done.load()) {
            const int n = ticked.load();
            if (n == 0)
                continue;
            const auto t = ht::kCrashStationStart + n - 1;
            const HistoryValue v =
                LookupHistoryValue(folders, t, HistoryValueSource::NormalFiles, HistoryPointKind::AI, 1);
            if (v.found())
                ++reads;
            const HistorySource alarms = HistorySource::openFile(folders.file(HistoryFileFamily::Alarm, t));
            if (alarms.status() == SourceStatus::Opened) { // else no event yet
                AlarmFileWalker w(alarms);
                StoredAlarmEvent e;
                // A unit being appended may show as a torn tail, which the walker leaves out;
                // every unit it hands out is whole.
                while (w.next(e))
                    wrong += e.event.pointNumber >= 1 && e.event.pointNumber <= kPoints &&
                                     e.event.time >= ht::kCrashStationStart &&
                                     e.event.time < ht::kCrashStationStart + kTicks
                                 ? 0
                                 : 1;
            }
            readAfter.store(n);
            readAfter.notify_one();
        }
    });
    for (int n = 0; n < kTicks; ++n) {
        const auto now = ht::kCrashStationStart + n;
        ht::setMovingValues(s, kPoints, n, now);
        r.Tick(now);
        ticked.store(n + 1);
        if ((n + 1) % kPace != 0)
            continue;
        for (int seen = readAfter.load(); seen <= n; seen = readAfter.load())
            readAfter.wait(seen);
    }
    done.store(true);
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(wrong, 0) << "a reader never takes a part of a unit for a unit";
    const HistorySource alarms = HistorySource::openFile(folders.file(HistoryFileFamily::Alarm, ht::kCrashStationStart));
    AlarmFileWalker w(alarms);
    StoredAlarmEvent e;
    int events = 0;
    while (w.next(e))
        ++events;
    EXPECT_EQ(w.result().end, WalkEnd::Complete);
    EXPECT_EQ(events, (kTicks - 1) * 2 * kPoints) << "from the second tick on, AI and DI go into alarm and back";
}
