// Test support for the history programs: the definitions file, each history data file and the
// station database built from tables of values, and placed where the programs look for them.
#pragma once

#include "history/defs/history_definitions.h"
#include "history/files/alarm_file.h"
#include "history/files/history_paths.h"
#include "history/files/normal_file.h"
#include "history/files/recall_file.h"
#include "history/files/statistics_file.h"
#include "pointdb/point_database.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace dcs::history::testing {

// Parvek.def from rows.
// (Descriptions of triggers and items stay empty; a test that needs them sets them on what build()
// returns.)
struct TriggerRow {
    std::string name;
    HistoryPointKind kind = HistoryPointKind::DI;
    std::int32_t value = 1;
};
struct RecallItemRow {
    std::string name;
    HistoryPointKind kind = HistoryPointKind::AI;
    std::int32_t interval = 10;
    std::int32_t before = 50;
    std::int32_t after = 50;
};
struct RecallGroupRow {
    std::int32_t group = 1;
    std::string desc;
    std::vector<TriggerRow> triggers;
    std::vector<RecallItemRow> items;
};

class DefinitionsBuilder {
public:
    DefinitionsBuilder& address(std::string address);
    DefinitionsBuilder& normal(std::string name, HistoryPointKind kind, double deadBand = 0.01, std::string desc = {});
    DefinitionsBuilder& hour(std::string name, HistoryPointKind kind, StatisticCode code, std::string desc = {});
    DefinitionsBuilder& day(std::string name, HistoryPointKind kind, StatisticCode code, std::string desc = {});
    DefinitionsBuilder& recall(const RecallGroupRow& group);
    DefinitionsBuilder& soe(std::string name);

    // The definitions, with the counts equal to the lists.
    HistoryDefinitions build() const { return m_defs; }
    Bytes bytes() const { return storeHistoryDefinitions(m_defs); }
    // Writes programFolder/Project/History/Parvek.def and returns its path.
    std::filesystem::path write(const std::filesystem::path& programFolder) const;

private:
    HistoryDefinitions m_defs;
};

// History data files from rows of values, encoded as the recording service writes them.
struct NormalBlockRow {
    std::int32_t time = 0;
    std::vector<NormalRecord> records; // digital values 0 or 1
};
Bytes normalFileBytes(NormalFileKind kind, std::span<const NormalBlockRow> blocks);
// The first record's value of each block of an analog normal file, and how its walk ended.
std::pair<std::vector<float>, WalkEnd> analogNormalValues(const std::filesystem::path& file);

Bytes alarmFileBytes(std::span<const AlarmEvent> events);

struct StatisticsBlockRow {
    std::int32_t time = 0;
    std::vector<StatisticsRecord> records;
};
Bytes statisticsFileBytes(std::span<const StatisticsBlockRow> blocks);

// One record: the samples of each item of the group in item order (digital items 0 or 1), as
// many as the item's m_nBefore + m_nAfter (std::invalid_argument otherwise).
struct RecallRecordRow {
    std::int32_t group = 1;
    std::int32_t triggerTime = 0;
    std::vector<std::vector<float>> itemSamples;
};
Bytes recallFileBytes(const HistoryDefinitions& defs, std::span<const RecallRecordRow> records);

// Places the bytes as the family's file of the moment (folders made as needed); returns its path.
std::filesystem::path writeHistoryFile(const HistoryFolders& folders, HistoryFileFamily family, std::int32_t time,
                                       ByteView bytes);

// A station database with one process station and these points, written as
// programFolder/Project/DataBase/Rdb_e.rdb.
struct StationPoint {
    StationListKind kind = StationListKind::AI;
    std::int32_t number = 0;
    std::string tag;
    std::string description;
    std::int32_t station = 1;
};
PointDatabase stationDatabase(std::span<const StationPoint> points);
std::filesystem::path writeStationDatabase(const std::filesystem::path& programFolder, const PointDatabase& db);

// Little-endian fields written one after the other, for fixtures composed by hand.
class HandBytes {
public:
    HandBytes& i32(std::int32_t v) { return put(v); }
    HandBytes& i16(std::int16_t v) { return put(v); }
    HandBytes& f32(float v) { return put(v); }
    HandBytes& byte(std::uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    HandBytes& text(const char* s)
    {
        while (*s)
            m_bytes.push_back(static_cast<std::uint8_t>(*s++));
        return *this;
    }
    Bytes bytes() const { return m_bytes; }

private:
    template <class T>
    HandBytes& put(T v)
    {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T)); // the test machines are little-endian, as the files
        m_bytes.insert(m_bytes.end(), b, b + sizeof(T));
        return *this;
    }
    Bytes m_bytes;
};

// Bytes composed by hand in the tests: the parts one after the other.
Bytes cat(std::initializer_list<Bytes> parts);

// A fresh empty folder below the temporary folder (or `base`), removed again when the object goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& tag, const std::filesystem::path& base = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Sets the process's time zone (TZ) for the life of the object, then restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

// The history folders of a fresh temporary program folder, read in UTC: the fixture of the tests
// that build history files by hand.
struct HandBuiltFolders {
    ScopedTimeZone utc{"UTC0"};
    TemporaryFolder home;
    HistoryFolders folders{home.path()};
    explicit HandBuiltFolders(const std::string& tag) : home(tag) {}
};

// A folder in memory (tmpfs) when the system has one, else the temporary folder: for tests that
// write many small files and model the disk themselves.
std::filesystem::path memoryFolder();

// A moment given in the local time zone.
std::int32_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace dcs::history::testing
