// The recording engine on stations of 1,000, 10,000 and 100,000 points: the real recorder over
// byte-buffer live-value sections and a stepped clock, writing the history files into a
// temporary folder beside the program (on the build disk), 120 ticks back to back across a change
// of hour and day. Every point has a normal definition; one point in a hundred an hour and a day
// statistic; ten recall groups of eight items watch digital triggers; one point in a hundred
// toggles its alarm every tick. Printed per station, movement and sync:
//   "record <points> <all|tenth> <sync|nosync>: values_per_s V longest_ms L median_ms M
//    rss_growth_mib G peak_rss_mib P"
// where values are the normal records and alarm events appended, over the time spent in the
// recorder's calls.
//   quenda_record [points ...]
#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/recorder/recorder.h"
#include "platform/file/durable_append.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::history;

namespace {

constexpr int kTicks = 120;

// The system's calls without the syncs: the figures with the durable sync off.
class NoSyncOps : public FileOps {
public:
    int open(const char* path, int flags, unsigned mode) override { return sys().open(path, flags, mode); }
    int close(int fd) override { return sys().close(fd); }
    long write(int fd, const void* data, std::size_t n) override { return sys().write(fd, data, n); }
    int fdatasync(int) override { return 0; }
    int fsync(int) override { return 0; }
    int ftruncate(int fd, std::uint64_t length) override { return sys().ftruncate(fd, length); }
    int mkdir(const char* path, unsigned mode) override { return sys().mkdir(path, mode); }
    int unlink(const char* path) override { return sys().unlink(path); }
    int size(int fd, std::uint64_t& bytes) override { return sys().size(fd, bytes); }

private:
    static FileOps& sys() { return systemFileOps(); }
};

// Kibibytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
double statusMiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::string(key).size()) / 1024.0;
    return 0;
}

// The live kinds with their section capacity in 200000 bytes.
struct KindShare {
    LivePointKind live;
    StationListKind list;
    std::size_t capacity;
};
const std::vector<KindShare> kKinds = {
    {LivePointKind::AI, StationListKind::AI, 12499}, {LivePointKind::TC, StationListKind::TC, 12499},
    {LivePointKind::RT, StationListKind::RT, 12499}, {LivePointKind::AO, StationListKind::AO, 16666},
    {LivePointKind::DI, StationListKind::DI, 14285}, {LivePointKind::DO, StationListKind::DO, 19999},
    {LivePointKind::AM, StationListKind::AM, 12499}, {LivePointKind::DM, StationListKind::DM, 14285},
};

template <class T>
void addPoints(CTypedObList<T>& list, std::size_t n, const std::string& prefix)
{
    for (std::size_t i = 0; i < n; ++i) {
        auto p = std::make_shared<T>();
        p->m_pointNumber = static_cast<std::int32_t>(i + 1);
        p->m_station = 1;
        p->m_tag = prefix + std::to_string(i);
        if constexpr (std::is_base_of_v<AnalogInputFields, T>) {
            p->m_real4 = 100.0;
            p->m_real5 = 0.0;
        } else if constexpr (std::is_same_v<T, CDataAO>) {
            p->m_real3 = 100.0;
            p->m_real4 = 0.0;
        } else if constexpr (std::is_same_v<T, CDataAM>) {
            p->m_highLimit = 100.0;
            p->m_lowLimit = 0.0;
        }
        list.AddTail(std::move(p));
    }
}

struct Station {
    PointDatabase db;
    HistoryDefinitions defs;
    std::array<std::size_t, 8> counts{}; // by live kind
};

Station makeStation(std::size_t points)
{
    Station s;
    std::size_t total = 0;
    for (const auto& k : kKinds)
        total += k.capacity;
    std::size_t placed = 0;
    for (const auto& k : kKinds) {
        const std::size_t n = std::min(k.capacity, points * k.capacity / total);
        s.counts[static_cast<std::size_t>(codeOf(k.live))] = n;
        placed += n;
    }
    s.counts[0] += points - placed; // the rest to AI
    auto tag = [](StationListKind k) { return "K" + std::to_string(codeOf(k)) + "_"; };
    auto count = [&](LivePointKind k) { return s.counts[static_cast<std::size_t>(codeOf(k))]; };
    addPoints(s.db.listDataAI, count(LivePointKind::AI), tag(StationListKind::AI));
    addPoints(s.db.listDataTC, count(LivePointKind::TC), tag(StationListKind::TC));
    addPoints(s.db.listDataRT, count(LivePointKind::RT), tag(StationListKind::RT));
    addPoints(s.db.listDataAO, count(LivePointKind::AO), tag(StationListKind::AO));
    addPoints(s.db.listDataDI, count(LivePointKind::DI), tag(StationListKind::DI));
    addPoints(s.db.listDataDO, count(LivePointKind::DO), tag(StationListKind::DO));
    addPoints(s.db.listDataAM, count(LivePointKind::AM), tag(StationListKind::AM));
    addPoints(s.db.listDataDM, count(LivePointKind::DM), tag(StationListKind::DM));

    for (const auto& k : kKinds) {
        const auto kind = *toHistoryKind(k.list);
        for (std::size_t i = 0; i < count(k.live); ++i) {
            const std::string name = tag(k.list) + std::to_string(i);
            auto n = std::make_shared<CNomalStyle>(0.001); // 0.1 of the range 0 to 100
            n->m_strName = name;
            n->m_nType = codeOf(kind);
            s.defs.m_NormalList.AddTail(n);
            if (i % 100 != 0)
                continue;
            const auto code = isDigital(kind) ? 5 + static_cast<std::int32_t>(i / 100 % 3)
                                              : 1 + static_cast<std::int32_t>(i / 100 % 4);
            auto h = std::make_shared<CHourStyle>();
            h->m_strName = name;
            h->m_nType = codeOf(kind);
            h->m_nCalcType = code;
            s.defs.m_HourList.AddTail(h);
            auto d = std::make_shared<CDayStyle>();
            d->m_strName = name;
            d->m_nType = codeOf(kind);
            d->m_nCalcType = code;
            s.defs.m_DayList.AddTail(d);
        }
    }
    for (int g = 0; g < 10; ++g) {
        auto group = std::make_shared<CMemStyle>();
        group->m_nGroup = g + 1;
        group->m_nTrigCount = 2;
        for (int t = 0; t < 2; ++t) {
            group->m_strTrigName[static_cast<std::size_t>(t)] = tag(StationListKind::DI) + std::to_string(g * 2 + t);
            group->m_nTrigType[static_cast<std::size_t>(t)] = codeOf(HistoryPointKind::DI);
            group->m_nTrigValue[static_cast<std::size_t>(t)] = 1;
        }
        for (int i = 0; i < 8; ++i) {
            auto item = std::make_shared<CMemGroup>();
            item->m_strName = tag(StationListKind::AI) + std::to_string(g * 8 + i);
            item->m_nType = codeOf(HistoryPointKind::AI);
            item->m_nInterval = 1;
            item->m_nBefore = 50;
            item->m_nAfter = 5;
            group->m_pItemList->AddTail(item);
        }
        s.defs.m_MemList.AddTail(group);
    }
    return s;
}

// The live values of a tick: moving points change beyond their dead band (analog) or flip
// (digital); one point in a hundred flips its alarm state every tick.
void fillLive(BufferLiveValues& live, const Station& s, int tick, bool allMoving)
{
    for (const auto& k : kKinds) {
        const std::size_t n = s.counts[static_cast<std::size_t>(codeOf(k.live))];
        const bool digital = k.live == LivePointKind::DI || k.live == LivePointKind::DO || k.live == LivePointKind::DM;
        for (std::size_t i = 0; i < n; ++i) {
            const bool moving = allMoving || static_cast<int>(i % 10) == tick % 10;
            const int step = moving ? tick : 0;
            protocol::SharedPointRecord r;
            r.pointNumber = static_cast<std::int32_t>(i + 1);
            r.status = i % 100 == 0 && tick % 2 == 1 ? kStatusInAlarm : 0;
            r.alarmTime = 1000 + tick;
            if (digital)
                r.state = static_cast<std::int32_t>((i + static_cast<std::size_t>(step)) % 2);
            else
                r.value = static_cast<float>((i + static_cast<std::size_t>(step) * 13) % 97);
            live.set(k.live, i, r);
        }
    }
}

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
    const auto home = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                      ("quenda_record." + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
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
