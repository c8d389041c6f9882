// The station of the history service's benchmarks.
#include "bench/quenda_station.h"

#include "history/files/alarm_file.h"
#include "history/recorder/resolved_definitions.h"
#include "platform/file/durable_append.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <string>

namespace dcs::history::bench {

namespace {
// Builds the synthetic station that the history benchmarks record, feeds it live values tick by
// tick, and supplies file calls without syncs, a work folder and a memory reading. makeStation
// splits the points over kKinds and stores the counts in the Station, and fillLive walks the same
// table with those counts, so the two must agree on kinds and indexes. Names tie the point
// database to the history definitions, which is why both are made from the same prefixes.
// NoSyncOps passes its calls on to the system's, except for the two syncs, which report success at
// once.
FileOps& sys() { return systemFileOps(); }
} // namespace

int NoSyncOps::open(const char* path, int flags, unsigned mode) { return sys().open(path, flags, mode); }
int NoSyncOps::close(int fd) { return sys().close(fd); }
long NoSyncOps::write(int fd, const void* data, std::size_t n) { return sys().write(fd, data, n); }
int NoSyncOps::ftruncate(int fd, std::uint64_t length) { return sys().ftruncate(fd, length); }
int NoSyncOps::mkdir(const char* path, unsigned mode) { return sys().mkdir(path, mode); }
int NoSyncOps::unlink(const char* path) { return sys().unlink(path); }
int NoSyncOps::link(const char* from, const char* to) { return sys().link(from, to); }
int NoSyncOps::rename(const char* from, const char* to) { return sys().rename(from, to); }
int NoSyncOps::size(int fd, std::uint64_t& bytes) { return sys().size(fd, bytes); }

std::filesystem::path newTemporaryFolder(const char* tag)
{
    // With an error code the call does not throw: a $TMPDIR that is not a folder leads to /tmp
    // instead.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / (std::string(tag) + ".XXXXXX")).string();
    // mkdtemp makes the folder and overwrites the six X's in place, so it needs the string's own
    // writable buffer, and the pattern holds the real path afterwards. The caller removes the
    // folder.
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a folder %s: %s\n", pattern.c_str(), std::strerror(errno));
        std::exit(1);
    }
    return pattern;
}

double statusMiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    // The key counts only at the start of a line. atof skips the blanks after it and stops at the
    // unit, so "VmRSS: 20480 kB" gives 20.0. A key that is not found gives 0.
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::string(key).size()) / 1024.0;
    return 0;
}

namespace {

// The live kinds with their section capacity in 200000 bytes.
struct KindShare {
    LivePointKind live;
    // Selects the name prefix and the history kind, while the live kind indexes the counts and the
    // live values.
    StationListKind list;
    std::size_t capacity;
};
const std::vector<KindShare> kKinds = {
    {LivePointKind::AI, StationListKind::AI, 12499}, {LivePointKind::TC, StationListKind::TC, 12499},
    {LivePointKind::RT, StationListKind::RT, 12499}, {LivePointKind::AO, StationListKind::AO, 16666},
    {LivePointKind::DI, StationListKind::DI, 14285}, {LivePointKind::DO, StationListKind::DO, 19999},
    {LivePointKind::AM, StationListKind::AM, 12499}, {LivePointKind::DM, StationListKind::DM, 14285},
};

// Numbers start at 1 in each list but names at 0, so the sixth AI point has number 6 and a name
// ending in 5. The branches are resolved at compile time because the record types keep the ends of
// the range 0 to 100 in different fields; digital records get none.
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

} // namespace

Station makeStation(std::size_t points)
{
    Station s;
    std::size_t total = 0;
    for (const auto& k : kKinds)
        total += k.capacity;
    std::size_t placed = 0;
    for (const auto& k : kKinds) {
        // The capacities add up to 115231. For 10,000 points AI gets 10000 * 12499 / 115231 =
        // 1084, rounded down; multiplying before dividing keeps the share from becoming 0.
        const std::size_t n = std::min(k.capacity, points * k.capacity / total);
        s.counts[static_cast<std::size_t>(codeOf(k.live))] = n;
        placed += n;
    }
    // Rounding down loses less than one point per kind. At 10,000 points the shares add up to
    // 9,995, so AI gets 5 more and ends at 1,089.
    s.counts[0] += points - placed; // the rest to AI
    // The list's code in the prefix keeps names of different kinds apart, since the index restarts
    // at 0 in each list.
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
        // Dereferenced without a check: a kind added to kKinds must have a history kind.
        const auto kind = *toHistoryKind(k.list);
        for (std::size_t i = 0; i < count(k.live); ++i) {
            const std::string name = tag(k.list) + std::to_string(i);
            auto n = std::make_shared<CNomalStyle>(0.001); // 0.1 of the range 0 to 100
            n->m_strName = name;
            n->m_nType = codeOf(kind);
            s.defs.m_NormalList.AddTail(n);
            if (i % 100 != 0)
                continue;
            // The statistic codes rotate over the points that have one: 5 to 7 for digital, 1 to 4
            // for analog. Point index 200 gets 5 + 2 % 3 = 7 or 1 + 2 % 4 = 3.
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
    // Group g + 1 watches DI g * 2 and g * 2 + 1 and records AI g * 8 to g * 8 + 7; group 3 has DI
    // 4 and 5 and AI 16 to 23. The names reach DI 19 and AI 79, so the station must be large
    // enough: 1,000 points give 123 DI and 113 AI.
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

// Sets every point of the station, moving or not, so values that a caller wants to differ, such as
// trigger pulses, must be set after this call.
void fillLive(BufferLiveValues& live, const Station& s, int tick, bool allMoving)
{
    for (const auto& k : kKinds) {
        const std::size_t n = s.counts[static_cast<std::size_t>(codeOf(k.live))];
        const bool digital = k.live == LivePointKind::DI || k.live == LivePointKind::DO || k.live == LivePointKind::DM;
        for (std::size_t i = 0; i < n; ++i) {
            const bool moving = allMoving || static_cast<int>(i % 10) == tick % 10;
            // A point that is not moving gets its rest value, not its last one: with one in ten
            // moving, AI index 3 reads (3 + 3 * 13) % 97 = 42 at tick 3 and 3 again at tick 4.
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

} // namespace dcs::history::bench
