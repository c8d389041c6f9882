/*
 * Checks the builder and the writer by feeding their bytes to the controller's own loader and
 * comparing the tables it returns. The cases go from a hand-made content, through a small point
 * database, to the built tool run as a separate process and the sample project. Expected offsets
 * follow from the field sizes, so a change of the file layout means changing them too.
 */
#include "controller/load/station_database.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "sample_plant/project/sample_project.h"
#include "sample_plant/station_databases/station_database_builder.h"
#include "sample_plant/station_databases/station_database_writer.h"
#include "sample_plant/point_lists/point_csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

using namespace dcs;
using namespace dcs::stationdb;
namespace fs = std::filesystem;

namespace {

// The same file name is passed for stations other than 3 too, and the trace text is thrown away.
controller::PointTables load(const Bytes& data)
{
    std::ostringstream trace;
    return controller::readStationDatabase(data, "RDB_3.rdb", trace);
}

} // namespace

// What the writer produces the controller reads back, field for field and offset for offset.
TEST(StationDatabaseWriter, ControllerLoadsWhatIsWritten)
{
    StationDatabaseContent c;
    c.stationNumber = 3;
    c.text1 = "10.0.0.3";
    c.cards.push_back({{1, 1, 0, 0, 0, 3}, "模拟量卡"});
    StationEntry<controller::AiPointRecord> ai;
    ai.record.pointId = 11;
    ai.record.rangeHigh = 250.0;
    ai.record.rateLimit = 4.5;
    ai.record.alarmInhibit = 1;
    ai.tail.texts = {"FT101", "给水流量", "t/h"};
    // The two entries differ only in the point id set next, so the distance between their offsets
    // is exactly one entry.
    c.ai = {ai, ai};
    c.ai[1].record.pointId = 12;
    // resize adds default entries with empty tails, which the writer fills up with zeros and empty
    // texts. RT gets no entry at all, which covers an empty section.
    c.tc.resize(1);
    c.tc[0].record.pointId = 31;
    c.ao.resize(1);
    c.ao[0].record.initialValue = 42.0;
    c.di.resize(2);
    c.di[1].record.alarmValue = 0;
    c.dout.resize(1);
    c.am.resize(1);
    c.am[0].record.lowLowLimit = -5.0;
    c.dm.resize(1);
    c.dm[0].record.alarmValue = 1;
    c.tm.resize(1);
    c.tm[0].record.initialValue = 60;
    const Bytes bytes = writeStationDatabase(c);
    const controller::PointTables t = load(bytes);

    EXPECT_EQ(t.stationNumber, 3);
    ASSERT_EQ(t.ai.count(), 2);
    EXPECT_EQ(t.ai.records[1].pointId, 12);
    EXPECT_EQ(t.ai.records[0].rangeHigh, 250.0);
    EXPECT_EQ(t.ai.records[0].rateLimit, 4.5);
    EXPECT_EQ(t.ai.records[0].alarmInhibit, 1);
    EXPECT_EQ(t.rt.count(), 0);
    EXPECT_EQ(t.tc.records[0].pointId, 31);
    // The loader starts the point's state from the record's initial value.
    EXPECT_EQ(t.ao.states[0].value, 42.0);
    EXPECT_EQ(t.di.count(), 2);
    EXPECT_EQ(t.di.records[1].alarmValue, 0);
    EXPECT_EQ(t.am.records[0].lowLowLimit, -5.0);
    EXPECT_EQ(t.tm.states[0].value, 60);
    // First AI: header (28 + 4 + 8 + 4 + 0), card count, the card (28 + 8 GBK bytes), AI count.
    EXPECT_EQ(t.ai.states[0].fileOffset, 44 + 8 + 0 + 28 + 8);
    // The second AI follows the first: 160 bytes plus its texts in GBK (5 + 8 + 3).
    EXPECT_EQ(t.ai.states[1].fileOffset - t.ai.states[0].fileOffset, 160 + 5 + 8 + 3);
    // The AI tag stands in GBK right after the fixed part, its int32 and its length.
    const std::size_t tagAt = static_cast<std::size_t>(t.ai.states[0].fileOffset) + 136;
    // The record has 11 int32 and 11 double fields, 44 + 88 = 132 bytes, and one tail int32
    // precedes the tag, so the tag's length stands at 136. With four tail ints (16) and three text
    // lengths (12) an entry takes 160 bytes besides its text bytes.
    EXPECT_EQ(loadLE<std::int32_t>(bytes.data() + tagAt), 5);
    EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(tagAt) + 4, bytes.begin() + static_cast<long>(tagAt) + 9),
              "FT101");
}

// Follows points from the point database to the loaded tables. Station 2 owns one AI and one DI
// point; the AI point of station 4 and the null DI entry must both be left out.
TEST(StationDatabaseBuilder, StationPointsFromThePointDatabase)
{
    PointDatabase db;
    auto node = std::make_shared<CNodeProp>();
    node->m_station = 2;
    db.listNodeProp.AddTail(node);
    auto ai = std::make_shared<CDataAI>();
    ai->m_pointNumber = 7;
    ai->m_station = 2;
    ai->m_real1 = 12.0;
    ai->m_real3 = -10.0;
    ai->m_real4 = 110.0;
    ai->m_highLimit = 95.0;
    ai->m_real10 = 1.5;
    ai->m_real11 = 3.0;
    db.listDataAI.AddTail(ai);
    auto other = std::make_shared<CDataAI>();
    other->m_pointNumber = 8;
    other->m_station = 4;
    db.listDataAI.AddTail(other);
    auto di = std::make_shared<CDataDI>();
    di->m_pointNumber = 9;
    di->m_station = 2;
    di->m_word4 = 1;
    di->m_alarmValue = 0;
    db.listDataDI.AddTail(di);
    db.listDataDI.AddTail(nullptr);

    const controller::PointTables t = load(writeStationDatabase(stationDatabaseFor(db, 2)));
    ASSERT_EQ(t.ai.count(), 1);
    const auto& r = t.ai.records[0];
    EXPECT_EQ(r.pointId, 7);
    EXPECT_EQ(r.initialValue, 12.0);
    EXPECT_EQ(r.rangeLow, -10.0);
    EXPECT_EQ(r.rangeHigh, 110.0);
    EXPECT_EQ(r.highLimit, 95.0);
    EXPECT_EQ(r.alarmDeadband, 1.5);
    EXPECT_EQ(r.rateLimit, 3.0);
    // m_word7 is not set above, so the 10 is the default of a new CDataAI.
    EXPECT_EQ(r.maxSendInterval, 10);
    ASSERT_EQ(t.di.count(), 1);
    EXPECT_EQ(t.di.states[0].value, 1);
    EXPECT_EQ(t.di.records[0].alarmValue, 0);
}

// The tool on a program folder holding a point database: one file per process station.
TEST(StationDatabaseBuilder, ToolWritesOneFilePerStation)
{
    const char* bin = std::getenv("DCS_BIN");
    if (!bin)
        GTEST_SKIP() << "DCS_BIN not set";
    // The process id keeps parallel runs apart, and remove_all clears what an earlier run with the
    // same id left behind.
    const fs::path folder = fs::temp_directory_path() / ("stationdb_tool_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    PointDatabase db;
    for (int s : {1, 5}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
        auto tm = std::make_shared<CDataTM>();
        tm->m_pointNumber = 100 + s;
        tm->m_station = s;
        db.listDataTM.AddTail(tm);
    }
    db.recordCounts[0] = 2;
    savePointDatabase(db, pointDatabasePath(folder));
    // The single quotes keep a path with spaces together as one shell argument.
    const std::string cmd = "'" + (fs::path(bin) / "stationdb_builder").string() + "' '" + folder.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int s : {1, 5}) {
        const fs::path file = resolvePath(folder, "PROJECT\\DataBase\\RDB_" + std::to_string(s) + ".rdb");
        ASSERT_TRUE(fs::exists(file)) << file;
        const controller::PointTables t = load(readFile(file));
        EXPECT_EQ(t.stationNumber, s);
        ASSERT_EQ(t.tm.count(), 1);
        EXPECT_EQ(t.tm.records[0].pointId, 100 + s);
    }
    // A program folder that does not exist must make the tool exit with a non-zero code.
    const std::string missing = "'" + (fs::path(bin) / "stationdb_builder").string() + "' '" +
                                (folder / "nothing").string() + "' 2>/dev/null";
    const int failed = std::system(missing.c_str());
    EXPECT_TRUE(WIFEXITED(failed) && WEXITSTATUS(failed) != 0);
    // Reached only when no ASSERT above has failed, since a failing one returns from the test at
    // once and leaves the folder in place.
    fs::remove_all(folder);
}

// The sample project's point list gives every process station a database the controller loads.
TEST(StationDatabaseBuilder, SampleProject)
{
    const PointDatabase db = sample::SamplePointDatabase();
    ASSERT_GT(db.listNodeProp.GetCount(), 0u);
    std::size_t points = 0;
    for (const auto& node : db.listNodeProp) {
        const controller::PointTables t = load(writeStationDatabase(stationDatabaseFor(db, node->m_station)));
        EXPECT_EQ(t.stationNumber, node->m_station);
        for (int k = 0; k < controller::kPointKindCount; ++k)
            points += static_cast<std::size_t>(t.count(static_cast<controller::PointKind>(k)));
    }
    // The sum runs over all stations and kinds, so a station without points passes as long as
    // another has some.
    EXPECT_GT(points, 0u);
}
