// The point table read from point databases with and without the marker, sorted and searched.
#include "gateways/qv_xdb/core/point_table.h"

#include "pointdb/point_database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace dcs;
using namespace dcs::qvxdb;

namespace {

template <class T>
void add(CTypedObList<T>& list, std::int32_t number, const char* tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    list.AddTail(p);
}

PointDatabase sample()
{
    PointDatabase db;
    db.leadWord = -1;
    db.networkAddress = "128.0.0.0";
    auto node = std::make_shared<CNodeProp>();
    node->m_address = "10.0.5.1";
    db.listNodeProp.AddTail(node);
    add(db.listDataAI, 1, "AI_ONE");
    add(db.listDataAI, 2, "ABCDEFGHIJ");
    add(db.listDataTC, 3, "TC_ONE");
    add(db.listDataRT, 4, "RT_ONE");
    add(db.listDataRT, 5, "RT_TWO");
    add(db.listDataDI, 6, "TAG1");
    add(db.listDataAM, 70000, "泵A");
    add(db.listDataTM, 9, "TM_ONE");
    return db;
}

std::filesystem::path tempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / ("qvxdb_" + std::to_string(::getpid()) + "_" + name);
}

const PointTableEntry& find(const PointTable& t, std::string_view name)
{
    const int i = t.FindPoint(name);
    EXPECT_GE(i, 0) << name;
    static const PointTableEntry none{};
    return i < 0 ? none : t.at(i);
}

} // namespace

TEST(QvXdbPointTable, ReadsBothHeaderFormsInListOrderWithKindsAndOrdinals)
{
    for (const std::int32_t marker : {-1, 5}) {
        PointDatabase db = sample();
        db.leadWord = marker;
        const auto file = tempFile("db.rdb");
        savePointDatabase(db, file, true);
        PointTable t;
        ASSERT_TRUE(t.ReadPointTable(file)) << marker;
        std::filesystem::remove(file);
        ASSERT_EQ(t.entries().size(), 8u);
        // List order AI, RT, TC, AO, DI, DO, AM, DM, TM before sorting.
        std::vector<std::int32_t> numbers;
        for (const auto& e : t.entries())
            numbers.push_back(e.pointNumber);
        EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 4, 5, 3, 6, 70000, 9}));
        t.SortPointTable();
        EXPECT_EQ(find(t, "RT_TWO").kind, PointKind::RT);
        EXPECT_EQ(static_cast<int>(find(t, "RT_TWO").kind), 2);
        EXPECT_EQ(find(t, "RT_TWO").ordinal, 1);
        EXPECT_EQ(static_cast<int>(find(t, "TC_ONE").kind), 1);
        EXPECT_EQ(find(t, "TC_ONE").ordinal, 0);
        EXPECT_EQ(static_cast<int>(find(t, "TM_ONE").kind), 8);
        EXPECT_EQ(t.broadcastBase(), "10.0.5.1");
    }
}

TEST(QvXdbPointTable, NamesAreEightBytesFoundTrimmedAndSortedAsUnsignedBytes)
{
    PointTable t;
    const auto file = tempFile("names.rdb");
    savePointDatabase(sample(), file, true);
    ASSERT_TRUE(t.ReadPointTable(file));
    std::filesystem::remove(file);
    t.SortPointTable();

    EXPECT_EQ(find(t, "ABCDEFGH").pointNumber, 2);
    EXPECT_EQ(t.FindPoint("ABCDEFGHIJ"), -1) << "only the first 8 bytes are kept";
    EXPECT_EQ(find(t, " TAG1\r\n").pointNumber, 6);
    EXPECT_EQ(find(t, "\tTAG1 ").pointNumber, 6);
    EXPECT_EQ(t.FindPoint("TAG"), -1);
    EXPECT_EQ(t.FindPoint(""), -1);
    EXPECT_EQ(t.FindPoint("   "), -1);
    // "泵A" in GBK is B1 C3 41: above every ASCII byte, so it sorts last.
    EXPECT_EQ(t.entries().back().pointNumber, 70000);
    EXPECT_EQ(find(t, "\xB1\xC3" "A").pointNumber, 70000);
    for (std::size_t i = 1; i < t.entries().size(); ++i)
        EXPECT_LT(t.entries()[i - 1].nameView(), t.entries()[i].nameView());
}

TEST(QvXdbPointTable, BroadcastBaseIsTheLastOperatorStationElseTheLastProcessStation)
{
    PointDatabase db = sample();
    auto second = std::make_shared<CNodeProp>();
    second->m_address = "10.0.6.1";
    db.listNodeProp.AddTail(second);
    const auto file = tempFile("base.rdb");
    savePointDatabase(db, file, true);
    PointTable t;
    ASSERT_TRUE(t.ReadPointTable(file));
    EXPECT_EQ(t.broadcastBase(), "10.0.6.1");

    auto os = std::make_shared<COSNodeProp>();
    os->m_address = "172.16.1.9";
    db.listOSNodeProp.AddTail(os);
    savePointDatabase(db, file, true);
    ASSERT_TRUE(t.ReadPointTable(file));
    EXPECT_EQ(t.broadcastBase(), "172.16.1.9");

    db.listNodeProp.RemoveAll();
    db.listOSNodeProp.RemoveAll();
    savePointDatabase(db, file, true);
    ASSERT_TRUE(t.ReadPointTable(file));
    EXPECT_EQ(t.broadcastBase(), "");
    std::filesystem::remove(file);
}

TEST(QvXdbPointTable, MissingOrDamagedFileLeavesAnEmptyTable)
{
    PointTable t;
    std::string error;
    EXPECT_FALSE(t.ReadPointTable(tempFile("none.rdb"), &error));
    EXPECT_FALSE(error.empty());
    const auto file = tempFile("cut.rdb");
    Bytes bytes = storePointDatabase(sample(), true);
    bytes.resize(bytes.size() / 2);
    std::filesystem::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_FALSE(t.ReadPointTable(file));
    EXPECT_TRUE(t.entries().empty());
    std::filesystem::remove(file);
}

TEST(QvXdbPointTable, EqualNamesKeepTheirListOrder)
{
    std::vector<PointTableEntry> entries;
    for (std::int32_t n = 0; n < 50; ++n)
        entries.push_back({pointName(n % 2 ? "SAME" : "B" + std::to_string(n % 7)), n, PointKind::AI, n});
    PointTable t;
    t.assign(entries, "");
    t.SortPointTable();
    std::int32_t last = -1;
    for (const auto& e : t.entries())
        if (e.nameView() == "SAME") {
            EXPECT_GT(e.pointNumber, last);
            last = e.pointNumber;
        }
}
