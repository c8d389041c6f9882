// Building the history definitions, the history data files and the station database for tests.
#include "history/testing/history_builders.h"

#include "platform/file/file.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <unistd.h>

namespace dcs::history::testing {

// Turns short tables of values into the definitions, data files and station database that history
// tests read, and supplies the temporary folder and time zone they run in. The builder methods all
// change one m_defs and return the builder, so calls chain. The functions that return Bytes only
// encode in memory; writeHistoryFile then puts such bytes where the folders place a family and a
// moment. recallFileBytes also needs the definitions, because the number and width of the samples
// come from them.
DefinitionsBuilder& DefinitionsBuilder::address(std::string address)
{
    m_defs.m_strHisStationIP = std::move(address);
    return *this;
}

DefinitionsBuilder& DefinitionsBuilder::normal(std::string name, HistoryPointKind kind, double deadBand,
                                               std::string desc)
{
    auto r = std::make_shared<CNomalStyle>(deadBand);
    r->m_strName = std::move(name);
    r->m_strDesc = std::move(desc);
    r->m_nType = codeOf(kind);
    m_defs.m_NormalList.AddTail(r);
    // The count is a field of its own beside the list, so it is read back after each append;
    // build() hands out m_defs as it stands and relies on the two agreeing.
    m_defs.m_nNormalCount = static_cast<std::int32_t>(m_defs.m_NormalList.GetCount());
    return *this;
}

namespace {
// Serves both the hour and the day list: Style may be any record type with these four fields. The
// caller picks the list and refreshes its count.
template <class Style>
std::shared_ptr<Style> statisticRecord(std::string name, HistoryPointKind kind, StatisticCode code, std::string desc)
{
    auto r = std::make_shared<Style>();
    r->m_strName = std::move(name);
    r->m_strDesc = std::move(desc);
    r->m_nType = codeOf(kind);
    r->m_nCalcType = codeOf(code);
    return r;
}
} // namespace

DefinitionsBuilder& DefinitionsBuilder::hour(std::string name, HistoryPointKind kind, StatisticCode code,
                                             std::string desc)
{
    m_defs.m_HourList.AddTail(statisticRecord<CHourStyle>(std::move(name), kind, code, std::move(desc)));
    m_defs.m_nHourCount = static_cast<std::int32_t>(m_defs.m_HourList.GetCount());
    return *this;
}

DefinitionsBuilder& DefinitionsBuilder::day(std::string name, HistoryPointKind kind, StatisticCode code,
                                            std::string desc)
{
    m_defs.m_DayList.AddTail(statisticRecord<CDayStyle>(std::move(name), kind, code, std::move(desc)));
    m_defs.m_nDayCount = static_cast<std::int32_t>(m_defs.m_DayList.GetCount());
    return *this;
}

DefinitionsBuilder& DefinitionsBuilder::recall(const RecallGroupRow& row)
{
    // Triggers go into arrays of fixed size, indexed without a further check below, so the limit
    // is tested first. A throw here leaves m_defs untouched.
    if (row.triggers.size() > CMemStyle::kMaxTriggers)
        throw std::invalid_argument("a recall group has at most 8 triggers");
    auto g = std::make_shared<CMemStyle>();
    g->m_nGroup = row.group;
    g->m_strDesc = row.desc;
    g->m_nTrigCount = static_cast<std::int32_t>(row.triggers.size());
    for (std::size_t i = 0; i < row.triggers.size(); ++i) {
        g->m_strTrigName[i] = row.triggers[i].name;
        g->m_nTrigType[i] = codeOf(row.triggers[i].kind);
        g->m_nTrigValue[i] = row.triggers[i].value;
    }
    for (const auto& item : row.items) {
        auto m = std::make_shared<CMemGroup>();
        m->m_strName = item.name;
        m->m_nType = codeOf(item.kind);
        m->m_nInterval = item.interval;
        m->m_nBefore = item.before;
        m->m_nAfter = item.after;
        // Items have no upper limit here, unlike triggers. m_pItemList is used without being set,
        // so CMemStyle has to bring its list with it.
        g->m_pItemList->AddTail(m);
    }
    m_defs.m_MemList.AddTail(g);
    m_defs.m_nMemCount = static_cast<std::int32_t>(m_defs.m_MemList.GetCount());
    return *this;
}

DefinitionsBuilder& DefinitionsBuilder::soe(std::string name)
{
    m_defs.m_strSOEName.push_back(std::move(name));
    return *this;
}

std::filesystem::path DefinitionsBuilder::write(const std::filesystem::path& programFolder) const
{
    auto file = programFolder / "Project" / "History" / "Parvek.def";
    WriteHistoryDefinitions(m_defs, file);
    return file;
}

std::pair<std::vector<float>, WalkEnd> analogNormalValues(const std::filesystem::path& file)
{
    const HistorySource s = HistorySource::openFile(file);
    NormalFileWalker w(s, NormalFileKind::Analog);
    std::vector<float> v;
    NormalBlock b;
    while (w.next(b))
        v.push_back(b.record(0).value);
    // The end reason is read only after next() has returned false, when the walk is over.
    return {v, w.result().end};
}

Bytes normalFileBytes(NormalFileKind kind, std::span<const NormalBlockRow> blocks)
{
    Bytes out;
    for (const auto& b : blocks) {
        beginNormalBlock(out, b.time);
        for (const auto& r : b.records) {
            // The kind holds for the whole file, not for a record. In a digital file any value but
            // 0 is stored as 1, so 0.5 becomes 1.
            if (kind == NormalFileKind::Analog)
                addAnalogNormalRecord(out, r.kind, r.pointNumber, r.value);
            else
                addDigitalNormalRecord(out, r.kind, r.pointNumber, r.value != 0.0f ? 1 : 0);
        }
        endNormalBlock(out);
    }
    return out;
}

Bytes alarmFileBytes(std::span<const AlarmEvent> events)
{
    Bytes out;
    for (const auto& e : events)
        addAlarmEvent(out, e);
    return out;
}

Bytes statisticsFileBytes(std::span<const StatisticsBlockRow> blocks)
{
    Bytes out;
    for (const auto& b : blocks)
        addStatisticsBlock(out, b.time, b.records);
    return out;
}

Bytes recallFileBytes(const HistoryDefinitions& defs, std::span<const RecallRecordRow> records)
{
    const RecallLayouts layouts(defs);
    Bytes out;
    for (const auto& r : records) {
        const RecallLayout* layout = layouts.find(r.group);
        // The null test must come first, since the item count is read through the layout. A
        // mismatch throws before this record adds any bytes.
        if (!layout || layout->items.size() != r.itemSamples.size())
            throw std::invalid_argument("recall record of group " + std::to_string(r.group) +
                                        " does not match the group's items");
        beginRecallRecord(out, r.group, r.triggerTime);
        for (std::size_t i = 0; i < layout->items.size(); ++i) {
            const RecallItemLayout& item = layout->items[i];
            // The count must match exactly: an item with the default 50 before and 50 after takes
            // 100 samples, and 99 or 101 throw.
            if (r.itemSamples[i].size() != item.samples)
                throw std::invalid_argument("item " + std::to_string(i) + " of group " + std::to_string(r.group) +
                                            " takes " + std::to_string(item.samples) + " samples");
            for (const float s : r.itemSamples[i]) {
                if (item.sampleWidth == 4)
                    addAnalogSample(out, s);
                else if (item.sampleWidth == 1)
                    addDigitalSample(out, static_cast<std::int32_t>(s));
            }
        }
    }
    return out;
}

std::filesystem::path writeHistoryFile(const HistoryFolders& folders, HistoryFileFamily family, std::int32_t time,
                                       ByteView bytes)
{
    auto file = folders.file(family, time);
    // The folders have to exist before the file is written; ones that are already there are no
    // error.
    std::filesystem::create_directories(file.parent_path());
    writeFileAtomic(file, bytes);
    return file;
}

namespace {
// Record may be any list type with these four fields. The point's kind is not stored in the
// record; it shows only in the list chosen by the caller.
template <class Record>
void addPoint(CTypedObList<Record>& list, const StationPoint& p)
{
    auto r = std::make_shared<Record>();
    r->m_pointNumber = p.number;
    r->m_station = p.station;
    r->m_tag = p.tag;
    r->m_description = p.description;
    list.AddTail(r);
}
} // namespace

PointDatabase stationDatabase(std::span<const StationPoint> points)
{
    PointDatabase db;
    db.networkAddress = "192.168.1.0";
    db.listNodeProp.AddTail(std::make_shared<CNodeProp>());
    for (const auto& p : points) {
        switch (p.kind) {
        case StationListKind::AI: addPoint(db.listDataAI, p); break;
        case StationListKind::RT: addPoint(db.listDataRT, p); break;
        case StationListKind::TC: addPoint(db.listDataTC, p); break;
        case StationListKind::AO: addPoint(db.listDataAO, p); break;
        case StationListKind::DI: addPoint(db.listDataDI, p); break;
        case StationListKind::DO: addPoint(db.listDataDO, p); break;
        case StationListKind::AM: addPoint(db.listDataAM, p); break;
        case StationListKind::DM: addPoint(db.listDataDM, p); break;
        case StationListKind::TM: addPoint(db.listDataTM, p); break;
        }
    }
    std::size_t i = 0;
    // Counts are stored by position, in the order in which forEachList visits the lists, so this
    // must run after the last point is added. Two AI points and nothing else give 2 in the AI
    // list's place and 0 in the other lists' places.
    db.forEachList([&](const auto& list) { db.recordCounts[i++] = static_cast<std::int32_t>(list.GetCount()); });
    return db;
}

std::filesystem::path writeStationDatabase(const std::filesystem::path& programFolder, const PointDatabase& db)
{
    auto file = programFolder / "Project" / "DataBase" / "Rdb_e.rdb";
    savePointDatabase(db, file);
    return file;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TemporaryFolder::TemporaryFolder(const std::string& tag, const std::filesystem::path& base)
{
    const std::filesystem::path folder = base.empty() ? std::filesystem::temp_directory_path() : base;
    std::string pattern = (folder / ("dcs_" + tag + "_XXXXXX")).string();
    // mkdtemp replaces the six X in place and creates the folder, so the pattern must be writable
    // and m_path is taken only afterwards. It makes no parent folders: a given base must already
    // exist.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder for " + tag);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ec;
    // The error code form keeps remove_all from throwing out of the destructor, which would end
    // the test program. A folder that cannot be removed is left behind silently.
    std::filesystem::remove_all(m_path, ec);
}

ScopedTimeZone::ScopedTimeZone(const char* tz)
{
    if (const char* old = std::getenv("TZ")) {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        m_old = old;
        m_had = true;
    }
    ::setenv("TZ", tz, 1);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    // An unset TZ and an empty one differ: unset means the system's zone, empty means UTC. Hence
    // the flag beside the saved text. Nested objects must go in reverse order, or an inner zone is
    // restored last.
    if (m_had)
        ::setenv("TZ", m_old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

std::filesystem::path memoryFolder()
{
    std::error_code ec;
    // With the error code a failed lookup counts as no folder instead of throwing. The access test
    // covers systems where the folder exists but this user may not write to it.
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::int32_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    // tm counts years from 1900 and months from 0, and -1 lets mktime decide about summer time.
    // The result depends on the TZ in force at the call: under "UTC0", 2 January 1970 gives 86400.
    // Values out of range carry over, so 32 January is 1 February.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<std::int32_t>(std::mktime(&tm));
}

} // namespace dcs::history::testing
