// The point table document: the text table's reading rules (tab and comma), the binding of its
// lines to the DCS points and link records, the command items, names cut at a GBK character, the
// cache written from it (its bytes against a hand-built fixture; read back; binding by number and
// station with another database; a cut cache reported and the text read instead).
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "simulator/testing/recording_log.h"
#include "simulator/veldix/core/interface/point_table_text.h"
#include "simulator/veldix/core/point_table_cache.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"

#include <gtest/gtest.h>

namespace dcs::veldix {
namespace {

using testing::LinkFixture;
using testing::ProgramFolder;

// 30 two-byte GBK characters ("测" is B2 E2): 60 bytes.
const std::string kLongGbkName = [] {
    std::string s;
    for (int i = 0; i < 30; ++i)
        s += "\xB2\xE2";
    return s;
}();

TEST(VeldixPointTableText, LinesFieldsAndIndexes)
{
    struct Case {
        const char* line;
        bool counted;
        bool accepted;
        char kind;
        std::int32_t index;
    };
    const Case cases[] = {
        {"AO\tSIM\tTAG\t12", true, true, 'A', 12},
        {"DO,SIM,TAG,7,more,fields", true, true, 'D', 7},
        {"AI,SIM,TAG,x1y2", true, true, 'a', 12},
        {"DI\tSIM\tTAG\t", true, true, 'd', 0},
        {"AI,SIM,TAG,", true, true, 'a', 0},
        {"AI,SIM,TAG", true, false, 'a', 0},  // three fields: skipped
        {"XX,SIM,TAG,1", true, false, 0, 1},  // another type: skipped
        {"ai,SIM,TAG,1", true, false, 0, 1},  // exactly the upper-case types
        {"AO,,TAG,1", false, false, 0, 0},    // empty simulator name
        {"AO,SIM,,1", false, false, 0, 0},    // empty DCS name
        {",SIM,TAG,1", false, false, 0, 0},   // empty type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto lines = readPointTableText(c.line);
        ASSERT_EQ(lines.size(), c.counted ? 1u : 0u);
        if (!c.counted)
            continue;
        EXPECT_EQ(lines[0].accepted, c.accepted);
        EXPECT_EQ(lines[0].simKind, c.kind);
        EXPECT_EQ(lines[0].index, c.index);
    }
    // A line ends at CR or at LF; the empty line between CR and LF is nothing.
    const auto lines = readPointTableText("AO,A,T,1\r\nAI,B,U,2\rDO,C,V,3\nDI,D,W,4");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].simName, "D");
    EXPECT_EQ(lineBreakCount("AO,A,T,1\r\nAI,B,U,2\rDO,C,V,3\n"), 4u);
}

TEST(VeldixPointTableText, LongNamesAreCutAtTheLastWholeGbkCharacter)
{
    // "A" and 30 two-byte characters: 61 bytes; 49 bytes keep 24 whole characters.
    const auto lines = readPointTableText("AO,A" + kLongGbkName + "," + kLongGbkName + ",11");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].simName, "A" + kLongGbkName.substr(0, 48));
    EXPECT_EQ(lines[0].dcsName, kLongGbkName.substr(0, 50));
    EXPECT_EQ(gbkCutLength("ab\x81", 50), 3u); // a lead byte at the end stands alone
}

struct Expected {
    const char* dcsName;
    const char* simName;
    char dcsKind;
    std::int32_t pointNumber;
    char direction;
    std::int16_t station;
    char simKind;
    std::int32_t simIndex;
    std::int32_t valid;
};

void expectItems(const RelationList& list, const std::vector<Expected>& expected)
{
    ASSERT_EQ(list.GetCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const CDataRelationItem& it = *list.GetAt(i);
        const Expected& e = expected[i];
        EXPECT_EQ(it.DcsName, e.dcsName);
        EXPECT_EQ(it.SimName, e.simName);
        EXPECT_EQ(it.DcsKind, e.dcsKind);
        EXPECT_EQ(it.PointNumber, e.pointNumber);
        EXPECT_EQ(it.Direction, e.direction);
        EXPECT_EQ(it.Station, e.station);
        EXPECT_EQ(it.SimKind, e.simKind);
        EXPECT_EQ(it.SimIndex, e.simIndex);
        EXPECT_EQ(it.Valid, e.valid);
    }
}

class VeldixDocument : public ::testing::TestWithParam<char> {
protected:
    // The fixture table with the parameter as field separator.
    std::string table() const
    {
        const char s = GetParam();
        std::string t;
        for (const std::string& line : std::vector<std::string>{"AO#S_AI1#AI_A#11", "AO#S_AI2#AI_A#12", "AI#S_AO1#AO_X#20", "AI#S_AO2#AO_X#21", "AO#S_CMD#any text#3",
              "AI#S_SKIP#AO_X", "AI#S_ZERO#AO_Y#", "DO#S_DI#DI_A#30", "DI#S_DO#DO_X#31", "AO#S_RT#RT_A#40",
              "AO#S_NONE#NO_SUCH_TAG#41", "AO#S_LONG#" + kLongGbkName + "#42"}) {
            std::string l = line;
            std::replace(l.begin(), l.end(), '#', s);
            t += l + "\r\n";
        }
        return t;
    }

    ProgramFolder folder;
};

const std::vector<Expected> kFromTable = {
    {"AI_A", "S_AI1", 'a', 11, '>', 1, 'A', 11, 1},
    {"AI_A", "S_AI2", 0, -1, '>', -1, 'A', 12, 0}, // the AI point is taken by the first line
    {"AO_X", "S_AO1", 'A', 51, '<', 3, 'a', 20, 1},
    {"AO_X", "S_AO2", 'A', 51, '<', 3, 'a', 21, 1},
    {"连盘\\脱盘", "S_CMD", 'n', -1, '>', -1, 'A', 3, 1},
    {"AO_Y", "S_ZERO", 'A', 52, '<', 5, 'a', 0, 1},
    {"DI_A", "S_DI", 'd', 41, '>', 1, 'D', 30, 1},
    {"DO_X", "S_DO", 'D', 61, '<', 1, 'd', 31, 1},
    {"RT_A", "S_RT", 'r', 21, '>', 3, 'A', 40, 1},
    {"NO_SUCH_TAG", "S_NONE", 0, -1, '>', -1, 'A', 41, 0},
};

TEST_P(VeldixDocument, TextTableBindsItsLinesToPointsAndLinks)
{
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", table());
    LinkFixture f(folder);
    ASSERT_TRUE(f.link->OpenDocument(startDocumentPath(folder.root())));
    const CVELDIX_COM_W8DCSDoc& doc = *f.link->document();

    std::vector<Expected> expected = kFromTable;
    const std::string longName = gbkToUtf8(kLongGbkName.substr(0, 50));
    expected.push_back({longName.c_str(), "S_LONG", 0, -1, '>', -1, 'A', 42, 0});
    expectItems(doc.m_relations, expected);

    // One AO record for both AI lines on AO_X; only the entry with its index is bound to it.
    const LinkTables& links = f.link->links();
    ASSERT_EQ(links.AO.count(), 2);
    EXPECT_EQ(links.AO[0].PointNumber, 51);
    EXPECT_EQ(links.AO[0].SimIndex, 20);
    EXPECT_EQ(links.AO[0].Value.load(), 2.5);
    const auto& array = doc.m_relationArray;
    ASSERT_EQ(array.size(), expected.size());
    EXPECT_EQ(array[2].analog, &links.AO[0]);
    EXPECT_FALSE(array[3].hasLink());
    EXPECT_EQ(array[5].analog, &links.AO[1]);
    EXPECT_EQ(links.aoMap.find(51), 0);
    EXPECT_EQ(links.aoMap.find(52), 1);
    EXPECT_EQ(links.aoMap.minimum, 51);
    EXPECT_EQ(links.aoMap.maximum, 52);
    // Input records take the point's value as value and as last value.
    ASSERT_EQ(links.AI.count(), 1);
    EXPECT_EQ(array[0].analog, &links.AI[0]);
    EXPECT_EQ(links.AI[0].Value.load(), 1.5);
    EXPECT_EQ(links.AI[0].LastValue.load(), 1.5);
    EXPECT_EQ(links.DI[0].Value.load(), 1);
    EXPECT_EQ(array[7].digital, &links.DO[0]);
    EXPECT_EQ(links.doMap.find(61), 0);
    EXPECT_FALSE(array[4].hasLink()); // the command item
    EXPECT_TRUE(doc.m_libraryOpened);

    // The cache written from it reads back to the same items.
    const auto cached = ReadPointTableCache(pointTableCachePath(folder.root()));
    ASSERT_TRUE(std::holds_alternative<RelationList>(cached)) << std::get<std::string>(cached);
    expectItems(std::get<RelationList>(cached), expected);
}

INSTANTIATE_TEST_SUITE_P(TabAndComma, VeldixDocument, ::testing::Values('\t', ','));

TEST(VeldixPointTableCache, ItemBytesFollowTheStoredFieldOrder)
{
    RelationList list;
    auto item = std::make_shared<CDataRelationItem>();
    item->DcsName = "AI_A";
    item->SimName = "测";
    item->DcsKind = 'a';
    item->PointNumber = 0x01020304;
    item->Direction = '>';
    item->Station = -2;
    item->SimKind = 'A';
    item->SimIndex = 11;
    item->Valid = 0;
    list.AddTail(item);
    const Bytes expected = {
        0x01, 0x00,                                             // one item
        0xFF, 0xFF, 0x01, 0x00, 0x11, 0x00,                     // new class, schema 1, name of 17 bytes
        'C', 'D', 'a', 't', 'a', 'R', 'e', 'l', 'a', 't', 'i', 'o', 'n', 'I', 't', 'e', 'm',
        0x04, 'A', 'I', '_', 'A',                               // DcsName
        0x02, 0xB2, 0xE2,                                       // SimName in GBK
        '>', 'a', 'A',                                          // Direction, DcsKind, SimKind
        0x04, 0x03, 0x02, 0x01,                                 // PointNumber
        0x0B, 0x00, 0x00, 0x00,                                 // SimIndex
        0xFE, 0xFF,                                             // Station
        0x00, 0x00,                                             // Valid
    };
    EXPECT_EQ(storePointTableCache(list), expected);

    // Valid is read as 1 only when it holds 1.
    Bytes two = expected;
    two[two.size() - 2] = 2;
    const auto read = readPointTableCacheBytes(two, "x.lst");
    ASSERT_TRUE(std::holds_alternative<RelationList>(read));
    EXPECT_EQ(std::get<RelationList>(read).GetAt(0)->Valid, 0);
    two[two.size() - 2] = 1;
    EXPECT_EQ(std::get<RelationList>(readPointTableCacheBytes(two, "x.lst")).GetAt(0)->Valid, 1);
}

TEST(VeldixPointTableCache, CacheBindsByNumberAndStationWithAnotherDatabase)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", "AO,S1,AI_A,11\r\nAI,S2,AO_X,20\r\nAO,S3,AI_B,12\r\n");
    {
        LinkFixture f(folder);
        ASSERT_TRUE(f.link->OpenDocument(startDocumentPath(folder.root())));
    }
    // The second database renames AI 11 and AO 51 and moves AI 12 to station 5; the text table
    // names other tags, which the cache does not look at.
    PointDatabase other = testing::testDatabase();
    other.listDataAI.GetAt(0)->m_tag = "RENAMED";
    other.listDataAO.GetAt(0)->m_tag = "RENAMED_AO";
    other.listDataAI.GetAt(1)->m_station = 5;
    folder.writeDatabase(other);
    folder.write("MMI.LST", "AO,S9,NOTHING,19\r\n");
    LinkFixture f(folder);
    ASSERT_TRUE(f.link->OpenDocument(startDocumentPath(folder.root())));
    expectItems(f.link->document()->m_relations, {
                                                     {"AI_A", "S1", 'a', 11, '>', 1, 'A', 11, 1},
                                                     {"AO_X", "S2", 'A', 51, '<', 3, 'a', 20, 1},
                                                     {"AI_B", "S3", 'a', 12, '>', 3, 'A', 12, 0},
                                                 });
    EXPECT_EQ(f.link->links().AI.count(), 1);
    EXPECT_EQ(f.link->links().AO.count(), 1);
    EXPECT_TRUE(f.link->document()->m_relationArray[0].hasLink());
}

TEST(VeldixPointTableCache, CutCacheIsReportedAndTheTextTableReadInstead)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", "AO,S1,AI_A,11\r\n");
    {
        LinkFixture f(folder);
        ASSERT_TRUE(f.link->OpenDocument(startDocumentPath(folder.root())));
    }
    const std::string whole = folder.read(kPointTableCacheFile);
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{20}, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        folder.write(kPointTableCacheFile, whole.substr(0, cut));
        folder.write("MMI.LST", "AO,S2,AI_B,12\r\n");
        simulator::testing::RecordingLog log;
        LinkFixture f(folder);
        CVELDIX_COM_W8DCSDoc doc(CVELDIX_COM_W8DCSDoc::Context{folder.root(), f.link->addresses(), f.link->links(),
                                                               f.link->simLibrary(), log, {}, {}, {}});
        ASSERT_TRUE(doc.OnOpenDocument(startDocumentPath(folder.root())));
        const auto texts = log.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(pointTableCachePath(folder.root()).string()), std::string::npos) << texts[0];
        expectItems(doc.m_relations, {{"AI_B", "S2", 'a', 12, '>', 3, 'A', 12, 1}});
        // A fresh cache of the text table.
        const auto fresh = ReadPointTableCache(pointTableCachePath(folder.root()));
        ASSERT_TRUE(std::holds_alternative<RelationList>(fresh));
        expectItems(std::get<RelationList>(fresh), {{"AI_B", "S2", 'a', 12, '>', 3, 'A', 12, 1}});
        std::remove(pointTableCachePath(folder.root()).c_str());
        folder.write(kPointTableCacheFile, whole);
    }
}

TEST(VeldixPointTableCache, MissingDocumentFailsAndKeepsTheOpenOne)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", "AO,S1,AI_A,11\r\n");
    LinkFixture f(folder);
    ASSERT_TRUE(f.link->OpenDocument(startDocumentPath(folder.root())));
    EXPECT_FALSE(f.link->OpenDocument(folder.file("missing.lst")));
    EXPECT_EQ(f.link->document()->m_relations.GetCount(), 1u);
    EXPECT_EQ(startDocumentPath(folder.root()), folder.file("MMI.LST"));
    std::filesystem::rename(folder.file("MMI.LST"), folder.file("mmi.lst"));
    EXPECT_EQ(startDocumentPath(folder.root()), folder.file("mmi.lst"));
}

} // namespace
} // namespace dcs::veldix
