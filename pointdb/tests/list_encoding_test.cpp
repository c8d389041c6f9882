// The twelve lists of a point database on small hand-built files: null elements, which take no
// index of the shared table, between records named by short tags and back references; and list
// counts in their long form (0xFFFF, then 32 bits), accepted when the elements follow and refused
// when the count runs past the file.
#include "pointdb/point_database.h"

#include <gtest/gtest.h>

#include <string>

using namespace dcs;

namespace {

struct File {
    Bytes b;
    File& w(std::initializer_list<int> words)
    {
        for (int v : words) {
            b.push_back(static_cast<std::uint8_t>(v & 0xFF));
            b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
        return *this;
    }
    File& i(std::initializer_list<std::int64_t> ints)
    {
        for (std::int64_t v : ints)
            for (int k = 0; k < 4; ++k)
                b.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    File& s(const std::string& text)
    {
        b.push_back(static_cast<std::uint8_t>(text.size()));
        b.insert(b.end(), text.begin(), text.end());
        return *this;
    }
    File& cls(const std::string& name)
    {
        w({0xFFFF, 0, static_cast<int>(name.size())});
        b.insert(b.end(), name.begin(), name.end());
        return *this;
    }
    // A header without strings: lead word, address, second word, no header strings, record counts,
    // reserved words.
    File& header()
    {
        i({1}).s("10.1.1.0").i({2}).w({0});
        for (int k = 0; k < 12 + 9; ++k)
            i({0});
        return *this;
    }
    File& emptyLists(int n)
    {
        for (int k = 0; k < n; ++k)
            w({0});
        return *this;
    }
    // A CNodeProp record's fields.
    File& node(int station)
    {
        return i({station, 0}).s("").i({0, 0}).s("").i({0, 0});
    }
    // A CDataAI record's fields with the point number and station; the rest zero or empty.
    File& ai(int number, int station)
    {
        i({number, station, 0}).s("AI").s("").s("");
        i({0, 0, 0, 0, 0, 0, 0}); // alarm group, words 1 to 6
        for (int k = 0; k < 8; ++k)
            i({0, 0});            // reals 1 to 8
        i({0, 0});                // words 7, 8
        for (int k = 0; k < 6; ++k)
            i({0, 0});            // real 9, four limits, real 10
        i({0, 0, 0});             // alarm level, words 9, 10
        i({0, 0});                // real 11
        return i({0, 0, 0});      // time, words 11, 12
    }
};

LoadResult load(PointDatabase& db, const Bytes& data)
{
    return loadPointDatabaseFromBytes(db, data, "lists.rdb");
}

} // namespace

TEST(PointDatabaseLists, NullElementsTakeNoIndex)
{
    // Index table: CNodeProp 1, its records 2 and 3; CDataAI 4, its records 5 and 6. The nulls
    // before a class is first met and between records take none, so the short class tags and the
    // back reference after them name the right class and record.
    PointDatabase db;
    File ok;
    ok.header();
    ok.w({5}).w({0x0000}).cls("CNodeProp").node(7).w({0x0000}).w({0x8001}).node(8).w({0x0000});
    ok.emptyLists(2);
    ok.w({6}).w({0x0000, 0x0000}).cls("CDataAI").ai(101, 7).w({0x0000}).w({0x8004}).ai(102, 8).w({0x0005});
    ok.emptyLists(8);
    const LoadResult r = load(db, ok.b);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.trailingBytes, 0u);

    ASSERT_EQ(db.listNodeProp.GetCount(), 5u);
    EXPECT_EQ(db.listNodeProp.GetAt(0), nullptr);
    ASSERT_NE(db.listNodeProp.GetAt(1), nullptr);
    EXPECT_EQ(db.listNodeProp.GetAt(1)->m_station, 7);
    EXPECT_EQ(db.listNodeProp.GetAt(2), nullptr);
    ASSERT_NE(db.listNodeProp.GetAt(3), nullptr);
    EXPECT_EQ(db.listNodeProp.GetAt(3)->m_station, 8);
    EXPECT_EQ(db.listNodeProp.GetAt(4), nullptr);

    ASSERT_EQ(db.listDataAI.GetCount(), 6u);
    EXPECT_EQ(db.listDataAI.GetAt(0), nullptr);
    EXPECT_EQ(db.listDataAI.GetAt(1), nullptr);
    ASSERT_NE(db.listDataAI.GetAt(2), nullptr);
    EXPECT_EQ(db.listDataAI.GetAt(2)->m_pointNumber, 101);
    EXPECT_EQ(db.listDataAI.GetAt(3), nullptr);
    ASSERT_NE(db.listDataAI.GetAt(4), nullptr);
    EXPECT_EQ(db.listDataAI.GetAt(4)->m_pointNumber, 102);
    EXPECT_EQ(db.listDataAI.GetAt(4)->m_station, 8);
    EXPECT_EQ(db.listDataAI.GetAt(5), db.listDataAI.GetAt(2));

    // The writer gives the nulls no index either.
    EXPECT_EQ(storePointDatabase(db), ok.b);

    // A back reference to a station record where an analog input is expected is refused.
    File wrong;
    wrong.header();
    wrong.w({5}).w({0x0000}).cls("CNodeProp").node(7).w({0x0000}).w({0x8001}).node(8).w({0x0000});
    wrong.emptyLists(2);
    const std::size_t at = wrong.b.size() + 2;
    wrong.w({1}).w({0x0002});
    wrong.emptyLists(8);
    const LoadResult bad = load(db, wrong.b);
    ASSERT_EQ(bad.status, LoadResult::Status::Damaged);
    EXPECT_EQ(bad.error->kind(), ArchiveError::Kind::WrongClass) << bad.message;
    EXPECT_EQ(bad.error->offset(), at);
    EXPECT_TRUE(db.listNodeProp.IsEmpty());
}

TEST(PointDatabaseLists, LongListCounts)
{
    // 65535 null stations announced in the long form load; the writer uses the same form.
    File f;
    f.header();
    f.w({0xFFFF}).i({0xFFFF});
    for (int k = 0; k < 0xFFFF; ++k)
        f.w({0});
    f.emptyLists(11);
    PointDatabase db;
    const LoadResult r = load(db, f.b);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(db.listNodeProp.GetCount(), 0xFFFFu);
    EXPECT_EQ(storePointDatabase(db), f.b);

    // Long counts beyond the file are refused right after the count, before any element is read,
    // also where count times element size wraps around in 32 bits.
    for (std::int64_t count : {0x10000LL, 0x80000000LL, 0xFFFFFFFFLL}) {
        SCOPED_TRACE(count);
        File big;
        big.header();
        const std::size_t after = big.b.size() + 6;
        big.w({0xFFFF}).i({count}).w({0, 0, 0});
        big.emptyLists(11);
        const LoadResult refused = load(db, big.b);
        ASSERT_EQ(refused.status, LoadResult::Status::Damaged);
        EXPECT_EQ(refused.error->kind(), ArchiveError::Kind::BadCount) << refused.message;
        EXPECT_EQ(refused.error->offset(), after);
        EXPECT_TRUE(db.listNodeProp.IsEmpty());
        EXPECT_EQ(db.stationCount(), 0);
    }
}
