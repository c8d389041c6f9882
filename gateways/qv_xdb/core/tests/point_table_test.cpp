// The point table read from point databases with and without the marker, sorted and searched.
#include "gateways/qv_xdb/core/point_table.h"

#include "pointdb/point_database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace dcs;
using namespace dcs::qvxdb;

namespace {

// Saves small point databases to temporary files, reads them back into a PointTable and checks
// order, kinds, ordinals, name lookup and the broadcast base. Two tests skip the file and hand
// entries straight to assign(), which lets them choose awkward tags freely. Each test that looks
// up a name calls SortPointTable first. Several tests share the database built by sample(), so
// changing a tag, number or station there moves expected values in more than one of them.
template <class T>
void add(CTypedObList<T>& list, std::int32_t number, const char* tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    list.AddTail(p);
}

// Eight points with distinct tags. TC is filled before RT on purpose visible in the numbers: the
// table must follow its own list order, not the order of these calls. The ten-byte tag serves the
// lookup by first 8 bytes, and 70000 is a number that does not fit in 16 bits.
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

// The process id keeps test runs that overlap from writing to each other's files.
std::filesystem::path tempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / ("qvxdb_" + std::to_string(::getpid()) + "_" + name);
}

// EXPECT_GE records a miss but does not stop the test, so a miss returns a static blank entry: the
// reference stays valid and at() is not called with -1.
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
    // Both lead words must give the same table, so all the checks below run once for each.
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
        // The kind's number is not its place in the list order: RT is read before TC, yet RT is 2
        // and TC is 1.
        EXPECT_EQ(static_cast<int>(find(t, "RT_TWO").kind), 2);
        // The ordinal counts from 0 within one kind and survives the sort: RT_TWO is the second RT
        // point, so 1.
        EXPECT_EQ(find(t, "RT_TWO").ordinal, 1);
        EXPECT_EQ(static_cast<int>(find(t, "TC_ONE").kind), 1);
        EXPECT_EQ(find(t, "TC_ONE").ordinal, 0);
        EXPECT_EQ(static_cast<int>(find(t, "TM_ONE").kind), 8);
        EXPECT_EQ(t.broadcastBase(), "10.0.5.1");
    }
}

TEST(QvXdbPointTable, NamesAreFoundTrimmedAndSortedAsUnsignedBytes)
{
    PointTable t;
    const auto file = tempFile("names.rdb");
    savePointDatabase(sample(), file, true);
    ASSERT_TRUE(t.ReadPointTable(file));
    std::filesystem::remove(file);
    t.SortPointTable();

    EXPECT_EQ(find(t, "ABCDEFGHIJ").pointNumber, 2) << "the whole tag";
    EXPECT_EQ(find(t, "ABCDEFGH").pointNumber, 2) << "its first 8 bytes, which no other tag begins with";
    // Nine bytes are neither the whole ten-byte tag nor its first 8, so nothing is found.
    EXPECT_EQ(t.FindPoint("ABCDEFGHI"), -1);
    EXPECT_EQ(find(t, " TAG1\r\n").pointNumber, 6);
    EXPECT_EQ(find(t, "\tTAG1 ").pointNumber, 6);
    EXPECT_EQ(t.FindPoint("TAG"), -1);
    EXPECT_EQ(t.FindPoint(""), -1);
    EXPECT_EQ(t.FindPoint("   "), -1);
    // "泵A" in GBK is B1 C3 41: above every ASCII byte, so it sorts last.
    EXPECT_EQ(t.entries().back().pointNumber, 70000);
    // The literal is split because a hex escape takes every hex digit that follows; joined, the A
    // would become part of \xC3.
    EXPECT_EQ(find(t, "\xB1\xC3" "A").pointNumber, 70000);
    // The strict comparison holds only while the sample has no two equal tags.
    for (std::size_t i = 1; i < t.entries().size(); ++i)
        EXPECT_LT(t.entries()[i - 1].name, t.entries()[i].name);
}

// Which points a name stands for, over tags that share their first 8 bytes or are equal.
TEST(QvXdbPointTable, ANameMatchesEveryPointItCouldStandFor)
{
    std::vector<PointTableEntry> entries;
    std::int32_t n = 0;
    // Braced values are evaluated left to right, so the last n already has the increment:
    // PUMPMOTOR1 gets number 1 and ordinal 1.
    for (const char* tag : {"PUMPMOTOR1", "PUMPMOTOR2", "PUMPMOTO", "VALVE_A1", "TWIN", "TWIN", "TWINS", "SHORT"})
        entries.push_back({pointName(tag), ++n, PointKind::AM, n});
    PointTable t;
    t.assign(entries, "");
    t.SortPointTable();
    const struct {
        const char* name;
        std::size_t count;
        const char* first; // the first tag matched
    } cases[] = {
        {"PUMPMOTOR1", 1, "PUMPMOTOR1"},
        {"PUMPMOTO", 3, "PUMPMOTO"}, // a whole tag of 8 bytes that two longer tags begin with
        {"VALVE_A1", 1, "VALVE_A1"},
        {"TWIN", 2, "TWIN"},         // a tag twice; "TWINS" is not matched by a shorter name
        {"TWINS", 1, "TWINS"},
        {" SHORT\n", 1, "SHORT"},
        {"SHOR", 0, ""},
        {"PUMPMOTOR", 0, ""},
        {"PUMPMOTOR3", 0, ""},
    };
    for (const auto& c : cases) {
        const PointMatch m = t.MatchPoint(c.name);
        EXPECT_EQ(m.count, c.count) << c.name;
        if (c.count > 0 && m.first >= 0)
            EXPECT_EQ(t.at(m.first).name, c.first) << c.name;
        // FindPoint gives an index only for a single match. TWIN matches two points, so MatchPoint
        // counts 2 and FindPoint returns -1.
        EXPECT_EQ(t.FindPoint(c.name), c.count == 1 ? m.first : -1) << c.name;
    }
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
    // The same table object is read again, so an empty base also shows that the address of the
    // previous read is not kept.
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
    // Half of a valid file: the start reads normally and the data then ends early.
    bytes.resize(bytes.size() / 2);
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner block closes the stream, so the bytes are on disk before the table reads them.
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
    // Odd n give 25 entries named SAME, even n give B0 to B6 between them, so equal names are
    // never neighbours before the sort.
    for (std::int32_t n = 0; n < 50; ++n)
        entries.push_back({pointName(n % 2 ? "SAME" : "B" + std::to_string(n % 7)), n, PointKind::AI, n});
    PointTable t;
    t.assign(entries, "");
    t.SortPointTable();
    // Starts below the first SAME number, which is 1, so that the first comparison passes.
    std::int32_t last = -1;
    for (const auto& e : t.entries())
        if (e.name == "SAME") {
            EXPECT_GT(e.pointNumber, last);
            last = e.pointNumber;
        }
}
