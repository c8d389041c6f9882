// Quenda's answers on the benchmark station of 10,000 points (bench/quenda_station.h): the real
// recorder writes a full hour of normal files with one point in ten moving per tick (about 58 MB),
// a recall record every 72 ticks of each of the ten groups (1,000 that day), then one tick an hour
// for the rest of the month (hour and day files); the other 23 hours of the first day are that
// hour's normal files with their block times moved on. Then each request is answered as the
// server does, from the files, and timed:
//   "HRT" source 0, 8 points, over 1 hour and over 24 hours;
//   "HR1" to "HR4" mode 1 (step 1) over the month, 8 or 10 points with hour and day statistics;
//   "HR6" for one group of the first day.
// Printed per request: "query <name>: ms T reply_bytes B peak_rss_growth_mib G". Goals on one
// core: HRT 1 h within 2 s, 24 h within 20 s; HR1 to HR4 within 100 ms; HR6 within 200 ms; memory
// bounded by the reply. The files (some 80 MB) lie in a new folder below the temporary folder
// ($TMPDIR, else /tmp), removed at the end.
//   quenda_query
#include "bench/quenda_station.h"
#include "history/files/history_source.h"
#include "history/files/normal_file.h"
#include "history/recorder/recorder.h"
#include "history/recorder/resolved_definitions.h"
#include "history/server/request_handlers.h"
#include "history/server/trend_reply.h"
#include "platform/file/file.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>

using namespace dcs;
using namespace dcs::history;
using namespace dcs::history::bench;
using protocol::HistoryCommand;
using protocol::HistoryRequest;

namespace {

constexpr std::size_t kPoints = 10000;
constexpr int kTicksPerHour = 7200;

std::int32_t monthStart()
{
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 2;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    return static_cast<std::int32_t>(std::mktime(&start));
}

// Pulses the recall triggers (DI 0 to 19, value 1) every 72 ticks, low otherwise.
void pulseTriggers(BufferLiveValues& live, int tick)
{
    for (std::size_t i = 0; i < 20; ++i) {
        protocol::SharedPointRecord r;
        r.pointNumber = static_cast<std::int32_t>(i + 1);
        r.state = tick % 72 == static_cast<int>(i / 2) ? 1 : 0;
        live.set(LivePointKind::DI, i, r);
    }
}

// The files of the month: the full first hour, one tick an hour after it.
void writeMonth(const HistoryFolders& folders, std::int32_t t0)
{
    const Station s = makeStation(kPoints);
    BufferLiveValues live;
    StreamLog log;
    NoSyncOps noSync;
    HistoryWriterOptions options;
    options.ops = &noSync;
    Recorder recorder(ResolveDefinitions(s.defs, s.db), live, folders, log, t0, options);
    for (int tick = 0; tick < kTicksPerHour; ++tick) {
        fillLive(live, s, tick, false);
        pulseTriggers(live, tick);
        const std::int32_t now = t0 + tick / 2;
        recorder.Tick(now);
        if (tick % 120 == 0)
            recorder.CheckStatistics(now);
    }
    for (int hour = 1; hour < 31 * 24 + 1; ++hour) {
        fillLive(live, s, hour, false);
        const std::int32_t now = t0 + hour * 3600 + 1;
        recorder.Tick(now);
        recorder.CheckStatistics(now);
    }
}

// Hours 1 to 23 of the first day: the first hour's normal files, their blocks moved on.
void copyFirstHour(const HistoryFolders& folders, std::int32_t t0)
{
    for (const auto family : {HistoryFileFamily::NormalAnalog, HistoryFileFamily::NormalDigital}) {
        const auto first = folders.file(family, t0);
        std::ifstream in(first, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::uint64_t> offsets;
        {
            const HistorySource source = HistorySource::fromBytes(bytes);
            NormalFileWalker walker(source, family == HistoryFileFamily::NormalAnalog ? NormalFileKind::Analog
                                                                                      : NormalFileKind::Digital);
            NormalBlock block;
            while (walker.next(block))
                offsets.push_back(block.offset);
        }
        for (int hour = 1; hour < 24; ++hour) {
            for (const std::uint64_t at : offsets)
                storeLE<std::int32_t>(bytes.data() + at, loadLE<std::int32_t>(bytes.data() + at) + 3600);
            std::ofstream(folders.file(family, t0 + hour * 3600), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
}

void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void measure(const char* name, const std::function<std::optional<Bytes>()>& answer)
{
    resetPeak();
    const double before = statusMiB("VmRSS:");
    const auto begin = std::chrono::steady_clock::now();
    const std::optional<Bytes> reply = answer();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::printf("query %s: ms %.1f reply_bytes %zu peak_rss_growth_mib %.1f\n", name, ms, reply ? reply->size() : 0,
                statusMiB("VmHWM:") - before);
    std::fflush(stdout);
}

std::vector<protocol::HistoryPoint> statisticPoints(std::size_t n)
{
    std::vector<protocol::HistoryPoint> points;
    for (std::size_t i = 0; i < n; ++i)
        points.push_back({0, static_cast<std::int32_t>(i * 100 + 1)}); // AI points with statistics
    return points;
}

} // namespace

int main()
{
    const auto home = newTemporaryFolder("quenda_query");
    const HistoryFolders folders(home);
    const std::int32_t t0 = monthStart();
    const auto writing = std::chrono::steady_clock::now();
    writeMonth(folders, t0);
    copyFirstHour(folders, t0);
    std::uintmax_t normalBytes = std::filesystem::file_size(folders.file(HistoryFileFamily::NormalAnalog, t0)) +
                                 std::filesystem::file_size(folders.file(HistoryFileFamily::NormalDigital, t0));
    std::printf("files: %.1f MB of normal files an hour, written in %.0f s\n", static_cast<double>(normalBytes) / 1e6,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - writing).count());

    HistoryRequest trend;
    trend.command = HistoryCommand::HRT;
    trend.source = 0;
    trend.start = t0;
    for (int i = 0; i < 8; ++i)
        trend.points.push_back({0, i + 1});
    trend.end = t0 + 3600;
    measure("HRT source 0, 8 points, 1 h", [&] { return TrendValuesBody(trend, folders); });
    trend.end = t0 + 86400;
    measure("HRT source 0, 8 points, 24 h", [&] { return TrendValuesBody(trend, folders); });

    const std::int32_t day10 = t0 + 9 * 86400 + 12 * 3600;
    HistoryRequest report;
    report.mode = 1;
    report.date = day10;
    report.step = 1;
    report.command = HistoryCommand::HR1;
    report.shiftStart = 0;
    report.shiftHours = 8;
    report.shiftNo = 2;
    report.points = statisticPoints(8);
    measure("HR1 mode 1, 8 points, 8 rows", [&] { return ReportValuesReply(report, folders); });
    report.points = statisticPoints(10);
    report.command = HistoryCommand::HR2;
    measure("HR2 mode 1, 10 points, 24 rows", [&] { return ReportValuesReply(report, folders); });
    report.command = HistoryCommand::HR3;
    measure("HR3 mode 1, 10 points, 31 rows", [&] { return ReportValuesReply(report, folders); });
    report.command = HistoryCommand::HR4;
    measure("HR4 mode 1, 10 points, 12 rows", [&] { return ReportValuesReply(report, folders); });

    // Parvek.def for the recall handler, which reads it afresh.
    WriteHistoryDefinitions(makeStation(kPoints).defs, historyDefinitionsPath(home));
    HistoryRequest recall;
    recall.command = HistoryCommand::HR6;
    recall.date = t0 + 3600;
    recall.group = 1;
    std::size_t records = 0;
    {
        const HistorySource source = HistorySource::openFile(folders.file(HistoryFileFamily::Recall, t0));
        records = source.size();
    }
    std::printf("recall file of the day: %zu bytes\n", records);
    measure("HR6, one group of the day", [&] { return RecallValuesReply(recall, folders); });
    std::filesystem::remove_all(home);
    return 0;
}
