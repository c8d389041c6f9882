/*
 * Checks readStationDatabase against one fixture image: the good image must load with the expected
 * values, and damaged copies of it must be refused with a LoadError. The offsets the fixture
 * reports are first verified against the loaded tables and then reused to aim the damage, so error
 * messages are compared with exact positions. A copy is damaged either by cutting it short or by
 * overwriting one int32. A separate test covers the numbering of point kinds.
 */
#include "controller/load/load_error.h"
#include "controller/load/station_database.h"
#include "controller/testing/station_database_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace dcs::controller;

TEST(StationDatabase, LoadsEverySection)
{
    const auto f = fixture::stationDatabase();
    std::ostringstream trace;
    PointTables t = readStationDatabase(f.bytes, "n_RDB_5.rdb", trace);
    EXPECT_EQ(t.stationNumber, 5);
    // The whole text is compared, so an extra line fails too: AI, RT and TC are loaded without a
    // line of their own.
    EXPECT_EQ(trace.str(), "Total AO is 1\nTotal DI is 1\nTotal DO is 1\nTotal AM is 1\nTotal DM is 1\nTotal TM is 1\n");

    // Header 28 + (4 + 5) + (4 + 0), card count, cards (28 + 7) and 28, then the AI count.
    EXPECT_EQ(f.firstAi, 44u + 5 + 0 + (28 + 7) + (28 + 0));
    // ASSERT rather than EXPECT, because index 1 is read next.
    ASSERT_EQ(t.ai.count(), 2);
    EXPECT_EQ(t.ai.states[0].fileOffset, static_cast<std::int32_t>(f.firstAi));
    EXPECT_EQ(t.ai.states[1].fileOffset, static_cast<std::int32_t>(f.secondAi));
    EXPECT_EQ(f.secondAi - f.firstAi, 160u + 5 + 4); // entry with texts of 5, 0 and 4 bytes
    EXPECT_EQ(t.rt.states[0].fileOffset, static_cast<std::int32_t>(f.firstRt));
    EXPECT_EQ(t.tm.states[0].fileOffset, static_cast<std::int32_t>(f.firstTm));

    const AiPointRecord& ai = t.ai.records[0];
    EXPECT_EQ(ai.pointId, 101);
    EXPECT_EQ(ai.unused1[4], 5);
    EXPECT_EQ(ai.initialValue, 12.5);
    EXPECT_EQ(ai.rangeHigh, 100.0);
    EXPECT_EQ(ai.sendDeadband, 0.5);
    EXPECT_EQ(ai.maxSendInterval, 10);
    EXPECT_EQ(ai.minSendInterval, 2);
    EXPECT_EQ(ai.cutoff, 1.0);
    EXPECT_EQ(ai.lowLowLimit, 10.0);
    EXPECT_EQ(ai.alarmDeadband, 2.0);
    EXPECT_EQ(ai.rateLimit, 10.0);
    // The state starts out with the record's initial value.
    EXPECT_EQ(t.ai.states[0].value, 12.5);
    EXPECT_EQ(t.ai.states[0].initMark, 1);
    EXPECT_EQ(t.ai.states[0].flags, 0);
    EXPECT_EQ(t.rt.records[0].pointId, 201);
    EXPECT_EQ(t.rt.states[0].value, 55.0);
    EXPECT_EQ(t.tc.count(), 0);
    EXPECT_EQ(t.ao.records[0].pointId, 301);
    EXPECT_EQ(t.ao.states[0].value, 40.0);
    EXPECT_EQ(t.di.records[0].alarmValue, 1);
    EXPECT_EQ(t.di.records[0].maxSendInterval, 5);
    EXPECT_EQ(t.di.states[0].value, 1);
    EXPECT_EQ(t.dout.states[0].value, 1);
    EXPECT_EQ(t.dout.states[0].pulseIdle, 1);
    EXPECT_EQ(t.am.records[0].highHighLimit, 90.0);
    EXPECT_EQ(t.am.states[0].value, 7.5);
    EXPECT_EQ(t.dm.records[0].alarmValue, 1);
    EXPECT_EQ(t.tm.states[0].value, 3600);
    // find() gives the index, not the id: 102 is the second AI record, hence 1, and an unknown id
    // gives -1.
    EXPECT_EQ(t.ai.find(102), 1);
    EXPECT_EQ(t.ai.find(999), -1);
    EXPECT_EQ(t.count(PointKind::AI), 2);
}

TEST(StationDatabase, PointKindNumbering)
{
    // Holds no value until a conversion succeeds, so ASSERT_TRUE has to stop the test before k is
    // read.
    PointKind k;
    ASSERT_TRUE(kindFromLiveValueCode(2, k));
    EXPECT_EQ(k, PointKind::RT);
    ASSERT_TRUE(kindFromLiveValueCode(1, k));
    EXPECT_EQ(k, PointKind::TC);
    EXPECT_EQ(liveValueCode(PointKind::RT), 2);
    EXPECT_EQ(liveValueCode(PointKind::DM), 7);
    EXPECT_FALSE(kindFromLiveValueCode(9, k));
}

namespace {

// Works on its own copy, so the good image stays intact for the next case. The length does not
// change either, which keeps the fixture's offsets valid.
dcs::Bytes patched(dcs::Bytes b, std::size_t at, std::int32_t v)
{
    if (at + 4 > b.size())
        throw std::out_of_range("patch outside the fixture");
    dcs::ByteWriter w;
    w.i32(v);
    std::copy(w.buffer().begin(), w.buffer().end(), b.begin() + static_cast<long>(at));
    return b;
}

} // namespace

TEST(StationDatabase, RefusesDamagedFiles)
{
    const auto good = fixture::stationDatabase();
    struct Case {
        const char* name;
        dcs::Bytes data;
        std::string message;
    };
    std::vector<Case> cases;
    // Keeps the TM count and 10 bytes of its entry, so the error is reported at the count, 4 bytes
    // before the entry.
    dcs::Bytes cutInTm(good.bytes.begin(), good.bytes.begin() + static_cast<long>(good.firstTm) + 10);
    // The count is checked against the bytes left before any entry is read.
    cases.push_back({"cut inside TM", cutInTm,
                       "offset " + std::to_string(good.firstTm - 4) + ": TM count 1 does not fit the file"});
    // Overwrites a text length inside the first AI entry, at 112 + 136 = 248.
    cases.push_back({"AI text longer than the file", patched(good.bytes, good.firstAi + 136, 100000),
                       "offset " + std::to_string(good.firstAi + 136) + ": text length 100000 does not fit"});
    // Ten bytes hold two whole int32 fields; the third starts at 8 and is cut.
    dcs::Bytes cutInHeader(good.bytes.begin(), good.bytes.begin() + 10);
    cases.push_back({"cut inside the header", cutInHeader, "offset 8: file ends inside the header"});
    const dcs::Bytes hugeCount = patched(good.bytes, good.firstAi - 4, 1000000);
    cases.push_back({"AI count beyond the file", hugeCount,
                       "offset " + std::to_string(good.firstAi - 4) + ": AI count 1000000 does not fit the file"});
    const dcs::Bytes negativeText = patched(good.bytes, 28, -1);
    cases.push_back({"negative text length", negativeText, "offset 28: header text length -1 does not fit"});
    // The largest int32: adding an offset to it in 32 bits would overflow.
    const dcs::Bytes longText = patched(good.bytes, 28, 0x7fffffff);
    cases.push_back({"text longer than the file", longText, "offset 28: header text length 2147483647"});
    cases.push_back({"empty", dcs::Bytes{}, "offset 0: file ends inside the header"});
    for (const auto& c : cases) {
        std::ostringstream trace;
        try {
            readStationDatabase(c.data, "n_RDB_5.rdb", trace);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.exitStatus(), kExitDamaged);
            // A substring match, so an expected message may stop early, as the one for the longest
            // text does.
            EXPECT_NE(std::string(e.what()).find("n_RDB_5.rdb: " + c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}
