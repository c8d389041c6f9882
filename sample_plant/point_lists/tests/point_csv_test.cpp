/*
 * Checks the point list text in both directions against the stored form of the database. Two tests
 * write a database as text, parse it and compare the stored bytes. The others read a hand-written
 * list with gaps, run faulty texts against the expected line and field, and make sure a shared
 * record is refused.
 */
#include "sample_plant/point_lists/point_csv.h"

#include "pointdb/testing/point_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace dcs;

namespace {

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; after a
// failed load the database is still returned.
PointDatabase fromBytes(const Bytes& data)
{
    PointDatabase db;
    LoadResult r = loadPointDatabaseFromBytes(db, data, "in.rdb");
    EXPECT_TRUE(r.ok()) << r.message;
    return db;
}

} // namespace

TEST(PointCsv, DumpThenBuildGivesBackTheFileByteForByte)
{
    const Bytes& fixture = dcs::testing::pointFixture().bytes;
    std::string csv = writePointCsv(fromBytes(fixture));
    EXPECT_EQ(storePointDatabase(parsePointCsv(csv)), fixture);
    // The undecodable GBK byte travels as its private-use character.
    EXPECT_NE(csv.find("\xEF\x9E\x81" "0"), std::string::npos);
    // The 300-byte text and the 254-byte Chinese description are there whole.
    EXPECT_NE(csv.find(std::string(300, 'd')), std::string::npos);
}

TEST(PointCsv, ValuesWithoutAPlainDecimalFormSurvive)
{
    PointDatabase db;
    auto ai = std::make_shared<CDataAI>();
    ai->m_real1 = -0.0;
    ai->m_real2 = std::numeric_limits<double>::infinity();
    // A NaN with extra payload bits, which the text "nan" would lose.
    std::uint64_t nanBits = 0x7FF8000000000123ull;
    std::memcpy(&ai->m_real3, &nanBits, 8);
    ai->m_real4 = 0.1;
    ai->m_real5 = 1e-310;
    ai->m_description = "a,b \"quoted\"\nsecond line\r\n# not a comment";
    ai->m_tag = "#1";
    ai->m_time = CTime{-5};
    db.listDataAI.AddTail(ai);
    db.listDataAI.AddTail(nullptr);
    // Bytes are compared rather than values, since a NaN never equals itself and -0.0 equals 0.0.
    Bytes stored = storePointDatabase(db);
    EXPECT_EQ(storePointDatabase(parsePointCsv(writePointCsv(db))), stored);
}

// Three empty counts precede the 9 in the header, so only the fourth is stated: the AI list gets
// two records, yet its count stays 9. The null DO element counts as one. The last line has no line
// end on purpose of the format's tolerance for it.
TEST(PointCsv, HandWrittenListTakesDefaultsQuotesAndComments)
{
    const char* text =
        "\xEF\xBB\xBF# plant\r\n"
        "\r\n"
        "header,5,192.168.7.0,0,1,\"说明,一\",,,,9\r\n"
        "CNodeProp,3,,10.0.0.3\r\n"
        "   \n"
        "CDataAI,7,3,4,FT-7,\"给水\n流量\",t/h\n"
        "CDataAI\n"
        "null,CDataDO\n"
        "CDataDM,8,2,,,,,,,,,,,,,,,2000-01-01 01:01:00";
    PointDatabase db = parsePointCsv(text);
    EXPECT_EQ(db.leadWord, 5);
    EXPECT_EQ(db.networkAddress, "192.168.7.0");
    EXPECT_EQ(db.headerStrings, (std::vector<std::string>{"说明,一"}));
    // Counts the header leaves out or empty are the list sizes; a given one is kept.
    EXPECT_EQ(db.recordCounts, (std::array<std::int32_t, 12>{1, 0, 0, 9, 0, 0, 0, 0, 1, 0, 1, 0}));
    // ASSERT ends the test here, before GetAt(0) is dereferenced on an empty list.
    ASSERT_EQ(db.listNodeProp.GetCount(), 1u);
    const CNodeProp& n = *db.listNodeProp.GetAt(0);
    EXPECT_EQ(n.m_station, 3);
    EXPECT_EQ(n.m_word1, 2); // empty number: default
    EXPECT_EQ(n.m_address, "10.0.0.3");
    EXPECT_EQ(n.m_word3, 20); // left out: default
    ASSERT_EQ(db.listDataAI.GetCount(), 2u);
    EXPECT_EQ(db.listDataAI.GetAt(0)->m_description, "给水\n流量");
    EXPECT_EQ(db.listDataAI.GetAt(0)->m_unit, "t/h");
    EXPECT_EQ(db.listDataAI.GetAt(0)->m_highLimit, 1.0);
    EXPECT_EQ(db.listDataAI.GetAt(1)->m_tag, "AI-1");
    EXPECT_EQ(db.listDataDO.GetAt(0), nullptr);
    EXPECT_EQ(db.listDataDM.GetAt(0)->m_station, 2);
    EXPECT_EQ(db.listDataDM.GetAt(0)->m_time, defaultPointTime());
}

TEST(PointCsv, ErrorsNameTheLineAndTheField)
{
    struct Case {
        const char* text;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"# c\nCDataXY,1\n", 2, "kind"},
        {"\n\nCDataAI,1,x\n", 3, "2 (m_station)"},
        {"CDataAI,1,4294967296\n", 1, "2 (m_station)"},
        {"CDataAI,1,1,1,t,d,u,0,1,1,1,1,0,0,abc\n", 1, "14 (m_real1)"},
        {"CDataTM,1,1,t,d,0,0,0,0,0,0,0,extra\n", 1, "12"},
        {"CDataDI,1,1,1,t,d,,,,,,,,,,,,,,,,,,2000-13-01 00:00:00\n", 1, "23 (m_time)"},
        {"CDataAM,1,1,\"open\n", 1, ""},
        {"CDataAM,1,1,\"a\"b\n", 1, ""},
        {"CDataAM,1,1,\xF0\x9F\x98\x80\n", 1, "3 (m_tag)"},          // no GBK form
        {"CDataAM,1,1,\xC3\n", 1, "3 (m_tag)"},                      // broken UTF-8
        {"header,0,a,0\nheader\n", 2, "kind"},
        {"header,0,a,0,3,x\n", 1, "4 (headerStrings count)"},
        {"null,CDataAI,3\n", 1, ""},
        {"null,Nothing\n", 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parsePointCsv(c.text);
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos);
        }
    }
}

TEST(PointCsv, ARecordInTwoPlacesCannotBeDumped)
{
    PointDatabase db;
    auto p = std::make_shared<CDataAI>();
    // The same pointer twice; two separate records with equal fields would be written as two
    // lines.
    db.listDataAI.AddTail(p);
    db.listDataAI.AddTail(p);
    EXPECT_THROW(writePointCsv(db), std::runtime_error);
}
