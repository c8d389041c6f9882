// The recording engine on stations of 1,000, 10,000 and 100,000 points: the real recorder over
// byte-buffer live-value sections and a stepped clock, writing the history files into a new
// folder below the temporary folder ($TMPDIR, else /tmp; for the figures with sync, point TMPDIR at
// a folder on a disk: a tmpfs syncs nothing), 120 ticks back to back across a change of hour and
// day. Every point has a normal definition; one point in a hundred an hour and a day
// statistic; ten recall groups of eight items watch digital triggers; one point in a hundred
// toggles its alarm every tick. Printed per station, movement and sync:
//   "record <points> <all|tenth> <sync|nosync>: values_per_s V longest_ms L median_ms M
//    rss_growth_mib G peak_rss_mib P"
// where values are the normal records and alarm events appended, over the time spent in the
// recorder's calls.
//   quenda_record [points ...]
#include "bench/quenda_station.h"
#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/recorder/recorder.h"
#include "platform/file/durable_append.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::history;
using namespace dcs::history::bench;

namespace {

constexpr int kTicks = 120;

std::uint64_t countValues(const HistoryFolders& folders)
{
    std::uint64_t values = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folders.folder(HistoryFileFamily::NormalAnalog))) {
        const HistorySource source = HistorySource::openFile(entry.path());
        NormalFileWalker w(source, entry.path().filename().string().front() == 'A' ? NormalFileKind::Analog
                                                                                     : NormalFileKind::Digital);
        NormalBlock b;
        while (w.next(b))
            values += b.recordCount;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folders.folder(HistoryFileFamily::Alarm))) {
        const HistorySource source = HistorySource::openFile(entry.path());
        AlarmFileWalker w(source);
        StoredAlarmEvent e;
        while (w.next(e))
            ++values;
    }
    return values;
}

void run(std::size_t points, bool allMoving, bool sync)
{
    const auto home = newTemporaryFolder("quenda_record");
    NoSyncOps noSync;
    HistoryWriterOptions options;
    if (!sync)
        options.ops = &noSync;
    std::vector<double> ticks;
    double rssAfterFirst = 0;
    {
        const Station s = makeStation(points);
        BufferLiveValues live;
        StreamLog log;
        // 23:59:30 local time: the hour and the day change at the 61st tick.
        std::tm start{};
        start.tm_year = 2026 - 1900;
        start.tm_mon = 2;
        start.tm_mday = 5;
        start.tm_hour = 23;
        start.tm_min = 59;
        start.tm_sec = 30;
        start.tm_isdst = -1;
        const auto t0 = static_cast<std::int32_t>(std::mktime(&start));
        Recorder recorder(ResolveDefinitions(s.defs, s.db), live, HistoryFolders(home), log, t0, options);
        for (int tick = 0; tick < kTicks; ++tick) {
            fillLive(live, s, tick, allMoving);
            const std::int32_t now = t0 + tick / 2;
            const auto begin = std::chrono::steady_clock::now();
            recorder.Tick(now);
            if (tick % 20 == 0 || tick == 61)
                recorder.CheckStatistics(now);
            ticks.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            if (tick == 0)
                rssAfterFirst = statusMiB("VmRSS:");
        }
        const double rssEnd = statusMiB("VmRSS:");
        const std::uint64_t values = countValues(HistoryFolders(home));
        double total = 0;
        for (const double t : ticks)
            total += t;
        std::vector<double> sorted = ticks;
        std::sort(sorted.begin(), sorted.end());
        std::printf("record %zu %s %s: values_per_s %.0f longest_ms %.1f median_ms %.1f rss_growth_mib %.1f "
                    "peak_rss_mib %.1f\n",
                    points, allMoving ? "all" : "tenth", sync ? "sync" : "nosync",
                    static_cast<double>(values) / total, sorted.back() * 1e3, sorted[sorted.size() / 2] * 1e3,
                    rssEnd - rssAfterFirst, statusMiB("VmHWM:"));
        std::fflush(stdout);
    }
    std::filesystem::remove_all(home);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(static_cast<std::size_t>(std::atol(argv[i])));
    if (sizes.empty())
        sizes = {1000, 10000, 100000};
    for (const std::size_t points : sizes)
        for (const bool sync : {true, false})
            for (const bool allMoving : {true, false})
                run(points, allMoving, sync);
    return 0;
}
