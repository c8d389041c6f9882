/*
 * Checks loading, storing and looking up a point database against the hand-built fixture and a few
 * smaller byte strings. Most tests load from memory; those about folders and about changes during
 * a load write real files below a temporary folder. Tests of failure first fill the database, so
 * that finding it empty afterwards proves the load emptied it. Storing is compared byte for byte
 * with the input, which also covers tags, string prefixes and nulls.
 */
#include "pointdb/point_database.h"
#include "platform/file/file.h"
#include "pointdb/testing/change_during_load.h"
#include "pointdb/testing/point_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace dcs;
using dcs::testing::fieldsOf;
using dcs::testing::pointFixture;
using dcs::testing::ReaderOutcome;
using dcs::testing::expectChangesDuringLoadRefusedOrLoadedWhole;
using dcs::testing::takenText;

namespace {

// A fresh folder below the temp folder, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    // The process number and the test's name keep test programs that run side by side apart. A
    // folder of the same name left by an earlier run is removed first, so the test starts with no
    // files. The name comes from the running test, so this must be created inside one.
    TempDir()
    {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("pointdb_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Makes the folders above the file first, as the tests name paths whose folders do not exist yet.
void writeBytes(const std::filesystem::path& file, const Bytes& data)
{
    std::filesystem::create_directories(file.parent_path());
    writeFileAtomic(file, data);
}

PointDatabase loadFixture(const LoadOptions& options = {})
{
    PointDatabase db;
    LoadResult r = loadPointDatabaseFromBytes(db, pointFixture().bytes, "fixture.rdb", options);
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and cannot stand in
    // a function that returns one. After a failure the caller still gets a database, and its own
    // checks run on it.
    EXPECT_TRUE(r.ok()) << r.message;
    return db;
}

// What a failed load must leave: no elements in any list and no counts, address or header strings.
// The lead word, the second word and the reserved words are not checked here.
void expectEmpty(const PointDatabase& db)
{
    db.forEachList([](const auto& list) { EXPECT_TRUE(list.IsEmpty()); });
    EXPECT_EQ(db.stationCount(), 0);
    // The extra parentheses keep the macro from splitting its argument at the comma of the
    // template arguments.
    EXPECT_EQ(db.recordCounts, (std::array<std::int32_t, 12>{}));
    EXPECT_TRUE(db.networkAddress.empty());
    EXPECT_TRUE(db.headerStrings.empty());
}

} // namespace

TEST(PointDatabase, HandBuiltFixtureLoadsEveryField)
{
    PointDatabase db = loadFixture();
    EXPECT_EQ(db.leadWord, 7);
    EXPECT_EQ(db.networkAddress, "192.168.1.0");
    EXPECT_EQ(db.secondWord, -2);
    EXPECT_EQ(db.headerStrings, (std::vector<std::string>{"", "工程"}));
    EXPECT_EQ(db.stationCount(), 2);
    EXPECT_EQ(db.recordCounts[11], 1);
    EXPECT_EQ(db.reservedWords[0], 11);
    EXPECT_EQ(db.reservedWords[8], 19);

    // Every field of every record, in stored order.
    const auto& expected = pointFixture().records;
    // forEachList has to visit the lists in the order of the fixture's records, as this counter is
    // the only link between the two.
    std::size_t listIndex = 0;
    db.forEachList([&](auto& list) {
        // The sizes must agree before the loop uses the same index on both sides. A failing ASSERT
        // ends this call of the lambda and not the test.
        ASSERT_EQ(list.GetCount(), expected[listIndex].size()) << "list " << listIndex;
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            ASSERT_NE(list.GetAt(i), nullptr);
            // Two values are equal only when the variant's type agrees as well, so an int32 never
            // passes for a double of the same value. Exact comparison suits the doubles, since
            // numbers ending in .5 are held without rounding.
            EXPECT_EQ(fieldsOf(*list.GetAt(i)), expected[listIndex][i]) << "list " << listIndex << " record " << i;
        }
        ++listIndex;
    });

    // The fields the programs read, by name.
    EXPECT_EQ(db.listNodeProp.GetAt(0)->m_address, "192.168.1.11");
    EXPECT_EQ(db.listNodeProp.GetAt(1)->m_station, 2);
    EXPECT_EQ(db.listNodeProp.GetAt(1)->m_address, ""); // a stored empty address overwrites the default
    EXPECT_EQ(db.listOSNodeProp.GetAt(0)->m_stationKind, 1);
    EXPECT_EQ(db.listCardProp.GetAt(0)->m_cardKind, 5);
    const CDataAI& ai = *db.listDataAI.GetAt(0);
    EXPECT_EQ(ai.m_pointNumber, 101);
    EXPECT_EQ(ai.m_cardNumber, 4);
    EXPECT_EQ(ai.m_tag, "AI-101");
    EXPECT_EQ(ai.m_unit, "℃");
    EXPECT_EQ(ai.m_highLimit, 525.5);
    EXPECT_EQ(ai.m_lowLowLimit, 528.5);
    EXPECT_EQ(ai.m_alarmLevel, 2);
    EXPECT_EQ(ai.m_time, CTime{1000000001});
    EXPECT_EQ(db.listDataRT.GetAt(0)->m_real13, 638.5);
    EXPECT_EQ(db.listDataTC.GetAt(0)->m_text1, std::string(255, 'x'));
    EXPECT_EQ(db.listDataAO.GetAt(0)->m_description, "阀门");
    EXPECT_EQ(db.listDataDI.GetAt(0)->m_text2, std::string(300, 'd'));
    EXPECT_EQ(db.listDataDI.GetAt(0)->m_time, CTime{1000000005});
    EXPECT_EQ(db.listDataDI.GetAt(0)->m_word13, 925);
    EXPECT_EQ(db.listDataAM.GetAt(0)->m_lowLimit, 1117.5);
    EXPECT_EQ(db.listDataDM.GetAt(0)->m_alarmValue, 1);
    EXPECT_EQ(db.listDataTM.GetAt(0)->m_word7, 1311);
}

TEST(PointDatabase, WritingWhatWasReadGivesBackTheFixture)
{
    PointDatabase db = loadFixture();
    // Equal bytes need the short tag for the second station, the same prefix form for each string
    // and the undecodable byte 0x81 given back as it was.
    EXPECT_EQ(storePointDatabase(db), pointFixture().bytes);
}

TEST(PointDatabase, StringPrefixesOfTheFixtureHaveTheStoredForms)
{
    // Found by content so that the checks do not depend on our own reader.
    const Bytes& b = pointFixture().bytes;
    // Gives the position of the first match, or npos when the bytes do not occur.
    auto find = [&](const Bytes& needle) {
        auto it = std::search(b.begin(), b.end(), needle.begin(), needle.end());
        return it == b.end() ? std::string::npos : static_cast<std::size_t>(it - b.begin());
    };
    // 255 is the first length that no longer fits one byte: the marker 0xFF, then 0x00FF with the
    // low byte first.
    Bytes x255 = {0xFF, 0xFF, 0x00};
    x255.insert(x255.end(), 255, 'x');
    Bytes d300 = {0xFF, 0x2C, 0x01};
    d300.insert(d300.end(), 300, 'd');
    // 254 is the longest one-byte length. The two bytes behind it are the first character of the
    // analog input's description, which makes the match specific.
    Bytes w254 = {0xFE, 0xCE, 0xC2};
    EXPECT_NE(find(x255), std::string::npos);
    EXPECT_NE(find(d300), std::string::npos);
    EXPECT_NE(find(w254), std::string::npos);
    // Low byte first these two bytes are 0x8001, the short tag for the class with index 1.
    EXPECT_EQ(b[pointFixture().secondNodeTagOffset], 0x01);
    EXPECT_EQ(b[pointFixture().secondNodeTagOffset + 1], 0x80);
}

TEST(PointDatabase, TrailingBytesAfterTheLastListAreIgnored)
{
    Bytes data = pointFixture().bytes;
    // Bytes behind the last list are no damage; the load succeeds and only reports how many there
    // are.
    data.insert(data.end(), {1, 2, 3});
    PointDatabase db;
    LoadResult r = loadPointDatabaseFromBytes(db, data, "x.rdb");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.trailingBytes, 3u);
    EXPECT_EQ(db.listDataTM.GetCount(), 1u);
}

TEST(PointDatabase, EmptyListsAndNullElements)
{
    // Header with no strings, then: list 1 with a null element, lists 2-12 empty.
    Bytes data = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The eleven bytes above are the lead word (4), an empty address (1), the second word (4) and
    // the string count (2). Then come 12 record counts and 9 reserved words of four bytes each.
    data.insert(data.end(), 4 * 21, 0x00);
    // A count of one, then the tag 0, which is the whole of a null element.
    data.insert(data.end(), {0x01, 0x00, 0x00, 0x00});
    for (int i = 1; i < 12; ++i)
        data.insert(data.end(), {0x00, 0x00});
    PointDatabase db;
    LoadResult r = loadPointDatabaseFromBytes(db, data, "nulls.rdb");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.trailingBytes, 0u);
    ASSERT_EQ(db.listNodeProp.GetCount(), 1u);
    EXPECT_EQ(db.listNodeProp.GetAt(0), nullptr);
    // The lookup has to step over the null element instead of reading a station number from it.
    EXPECT_EQ(db.findStation(1), nullptr);
    EXPECT_EQ(storePointDatabase(db), data);
}

TEST(PointDatabase, DamagedInputsGiveTheirErrorAndLeaveNothing)
{
    const auto& fx = pointFixture();
    using K = ArchiveError::Kind;
    // One way to damage a copy of the fixture, with the kind of error and the position that the
    // reader must report for it.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        K kind;
        std::size_t offset;
    };
    // A long tag has six bytes before the class name, so aiTagOffset + 11 is the sixth letter of
    // "CDataAI" and + 2 the low byte of the schema. Faults of a tag are reported at the tag's
    // start, faults of a count right behind the count. The damaged counts are 0x7000 for the list
    // and 0xF002 for the header strings. In the last case 0x8002 names index 2, which is the first
    // station's record and not a class.
    const Case cases[] = {
        {"unknown class name", [&](Bytes& b) { b[fx.aiTagOffset + 11] = 'X'; }, K::UnknownClass, fx.aiTagOffset},
        {"schema 1", [&](Bytes& b) { b[fx.aiTagOffset + 2] = 1; }, K::BadSchema, fx.aiTagOffset},
        {"list count larger than the file",
         [&](Bytes& b) { b[fx.aiCountOffset] = 0x00; b[fx.aiCountOffset + 1] = 0x70; }, K::BadCount,
         fx.aiCountOffset + 2},
        {"32-bit list count larger than the file",
         [&](Bytes& b) {
             b[fx.aiCountOffset] = 0xFF;
             b[fx.aiCountOffset + 1] = 0xFF;
             // 0x40000000 with the low byte first. The insertion moves all later bytes by four,
             // which does not matter, because the load stops right behind this count: two bytes of
             // marker and four of number, hence + 6.
             Bytes big = {0x00, 0x00, 0x00, 0x40};
             b.insert(b.begin() + static_cast<long>(fx.aiCountOffset) + 2, big.begin(), big.end());
         },
         K::BadCount, fx.aiCountOffset + 6},
        {"header string count larger than the file",
         [&](Bytes& b) { b[fx.headerStringCountOffset + 1] = 0xF0; }, K::BadCount,
         fx.headerStringCountOffset + 2},
        {"wide string marker",
         [&](Bytes& b) {
             // Overwrites the length byte and the first two characters of the address; the error
             // is expected at the start of the string.
             b[fx.networkAddressOffset] = 0xFF;
             b[fx.networkAddressOffset + 1] = 0xFE;
             b[fx.networkAddressOffset + 2] = 0xFF;
         },
         K::WideString, fx.networkAddressOffset},
        {"record of another class in the list",
         [&](Bytes& b) { b[fx.aiTagOffset + 11] = 'R'; b[fx.aiTagOffset + 12] = 'T'; }, K::WrongClass, fx.aiTagOffset},
        {"short tag naming an object, not a class",
         [&](Bytes& b) { b[fx.secondNodeTagOffset] = 0x02; }, K::BadReference, fx.secondNodeTagOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes data = fx.bytes;
        c.damage(data);
        // Loaded afresh for each case, so that there is something to empty.
        PointDatabase db = loadFixture();
        LoadResult r = loadPointDatabaseFromBytes(db, data, "bad.rdb");
        // ASSERT, because the lines below read r.error, which has to hold a value.
        ASSERT_EQ(r.status, LoadResult::Status::Damaged);
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->kind(), c.kind) << r.message;
        EXPECT_EQ(r.error->offset(), c.offset) << r.message;
        EXPECT_EQ(r.error->file(), "bad.rdb");
        expectEmpty(db);
    }
}

TEST(PointDatabase, FixtureCutAtEveryOffsetFailsCleanly)
{
    const Bytes& full = pointFixture().bytes;
    PointDatabase db;
    // The full length is left out, since that is the whole file and loads.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        // Fills the database again before each cut; after the previous round it is empty and the
        // check at the end would prove nothing.
        ASSERT_TRUE(loadPointDatabaseFromBytes(db, full, "good.rdb").ok());
        LoadResult r = loadPointDatabaseFromBytes(db, ByteView(full.data(), cut), "cut.rdb");
        ASSERT_EQ(r.status, LoadResult::Status::Damaged) << "cut at " << cut;
        auto kind = r.error->kind();
        // A cut usually ends the data inside a value, but it can also leave a complete count that
        // announces more than the bytes behind it, so both kinds are right.
        EXPECT_TRUE(kind == ArchiveError::Kind::Truncated || kind == ArchiveError::Kind::BadCount)
            << "cut at " << cut << ": " << r.message;
        // The reported position may be the very end of the cut data, but not beyond it.
        EXPECT_LE(r.error->offset(), cut);
        ASSERT_TRUE(db.listNodeProp.IsEmpty() && db.listDataTM.IsEmpty() && db.stationCount() == 0)
            << "cut at " << cut;
    }
}

TEST(PointDatabase, LoadsFromTheProgramFolderAndEmptiesOnEveryFailure)
{
    TempDir dir;
    // Starts filled, so that the missing file is seen to empty it.
    PointDatabase db = loadFixture();

    // Missing file: lists empty, counts 0, "not found".
    LoadResult missing = LoadPointDatabase(db, dir.path);
    EXPECT_EQ(missing.status, LoadResult::Status::NotFound);
    EXPECT_NE(missing.message.find("Rdb_e.rdb"), std::string::npos);
    expectEmpty(db);

    // Folders of another case are found.
    writeBytes(dir.path / "PROJECT" / "database" / "Rdb_e.rdb", pointFixture().bytes);
    LoadResult loaded = LoadPointDatabase(db, dir.path);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    EXPECT_EQ(db.listNodeProp.GetCount(), 2u);
    // The result gives the path with the folder names as they are on the disk.
    EXPECT_EQ(loaded.file, dir.path / "PROJECT" / "database" / "Rdb_e.rdb");

    // A damaged file: the error names the file and the offset; loading again empties the lists.
    Bytes cut(pointFixture().bytes.begin(), pointFixture().bytes.begin() + 500);
    // The first 500 bytes end inside the analog input's description, after three complete lists,
    // so the load must also drop lists that were already read in full.
    writeBytes(dir.path / "PROJECT" / "database" / "Rdb_e.rdb", cut);
    LoadResult damaged = LoadPointDatabase(db, dir.path);
    ASSERT_EQ(damaged.status, LoadResult::Status::Damaged);
    EXPECT_EQ(damaged.error->file(), (dir.path / "PROJECT" / "database" / "Rdb_e.rdb").string());
    EXPECT_NE(damaged.message.find("Rdb_e.rdb"), std::string::npos);
    EXPECT_NE(damaged.message.find("offset"), std::string::npos);
    expectEmpty(db);
}

TEST(PointDatabase, AnalogOutputWord9IsResetOnlyWhenAsked)
{
    PointDatabase kept = loadFixture();
    // By default the stored value is kept; 820 is the last field of the analog output.
    EXPECT_EQ(kept.listDataAO.GetAt(0)->m_word9, 820);

    PointDatabase reset = loadFixture(LoadOptions{.resetAoWord9 = true});
    const CDataAO& ao = *reset.listDataAO.GetAt(0);
    EXPECT_EQ(ao.m_word9, 0);
    // The three fields stored before it must keep their values, which shows that the option
    // touches neither its neighbours nor the reading position.
    EXPECT_EQ(ao.m_real5, 817.5);
    EXPECT_EQ(ao.m_word7, 818);
    EXPECT_EQ(ao.m_word8, 819);
}

TEST(PointDatabase, LookupsTakeTheFirstMatchInListOrder)
{
    PointDatabase db;
    for (int i = 0; i < 3; ++i) {
        auto n = std::make_shared<CNodeProp>();
        // Stations 5, 5 and 9 with addresses ending in 0, 1 and 2: the address tells which of the
        // two equal numbers was found.
        n->m_station = i == 2 ? 9 : 5;
        n->m_address = "10.0.0." + std::to_string(i);
        db.listNodeProp.AddTail(n);
    }
    // A null at the head of the list, which findPoint has to pass over to reach the points behind
    // it.
    db.listDataAI.AddTail(nullptr);
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_shared<CDataAI>();
        p->m_pointNumber = 42;
        p->m_station = i + 1;
        db.listDataAI.AddTail(p);
    }
    ASSERT_NE(db.findStation(5), nullptr);
    EXPECT_EQ(db.findStation(5)->m_address, "10.0.0.0");
    EXPECT_EQ(db.findStation(9)->m_address, "10.0.0.2");
    EXPECT_EQ(db.findStation(1), nullptr);
    ASSERT_NE(findPoint(db.listDataAI, 42), nullptr);
    EXPECT_EQ(findPoint(db.listDataAI, 42)->m_station, 1);
    EXPECT_EQ(findPoint(db.listDataAI, 43), nullptr);
}

TEST(PointDatabase, GlobalListsAreTheListsOfTheGlobalDatabase)
{
    ASSERT_TRUE(loadPointDatabaseFromBytes(g_pointDatabase, pointFixture().bytes, "fixture.rdb").ok());
    EXPECT_EQ(g_listNodeProp.GetCount(), 2u);
    EXPECT_EQ(g_listDataTM.GetAt(0)->m_pointNumber, 109);
    // The global database outlives this test, so it is emptied for the tests that run later in the
    // same process.
    g_pointDatabase.clear();
    EXPECT_TRUE(g_listDataAI.IsEmpty());
}

TEST(PointDatabase, MarkerHeaderHasTheAddressOnlyAfterTheMarker)
{
    // Lead word 5, no address and no int32 behind it, no header strings, 21 zero words, 12 empty lists.
    Bytes data = {0x05, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The six bytes above are the lead word and the string count; the 12 record counts and 9
    // reserved words follow at once.
    data.insert(data.end(), 4 * 21, 0x00);
    for (int i = 0; i < 12; ++i)
        data.insert(data.end(), {0x00, 0x00});
    PointDatabase db;
    LoadResult r = loadPointDatabaseFromBytes(db, data, "five.rdb", LoadOptions{.markerHeader = true});
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.trailingBytes, 0u);
    EXPECT_EQ(db.leadWord, 5);
    EXPECT_EQ(db.secondWord, 5) << "the lead word stands for the missing int32";
    EXPECT_TRUE(db.networkAddress.empty());
    // The writer needs the same layout chosen by its second argument; for a lead word of 5 it then
    // leaves out the address and the int32 again.
    EXPECT_EQ(storePointDatabase(db, true), data);

    // With the marker -1 the address and the int32 follow, as in the plain layout.
    PointDatabase marked = loadFixture();
    marked.leadWord = -1;
    const Bytes withMarker = storePointDatabase(marked, true);
    // With the lead word -1 both layouts give the same bytes, so the option makes no difference to
    // such a file.
    EXPECT_EQ(withMarker, storePointDatabase(marked));
    PointDatabase back;
    ASSERT_TRUE(loadPointDatabaseFromBytes(back, withMarker, "m.rdb", LoadOptions{.markerHeader = true}).ok());
    EXPECT_EQ(back.networkAddress, marked.networkAddress);
    EXPECT_EQ(back.listDataTM.GetCount(), marked.listDataTM.GetCount());
}

TEST(PointDatabase, AFileWrittenInPlaceWhileItLoadsIsRefusedNamingItOtherChangesLoadTheFileOpened)
{
    TempDir dir;
    // The table's files carry the marker -1, so both settings must read them alike and give the
    // same outcomes.
    for (const bool markerHeader : {false, true}) {
        SCOPED_TRACE(markerHeader ? "the marker header" : "the plain header");
        expectChangesDuringLoadRefusedOrLoadedWhole(
            dir.path / "Project" / "DataBase" / "Rdb_e.rdb",
            [&](const std::filesystem::path& file, const std::function<void(std::uint64_t)>& chunkRead) {
                // A filled database for each load, so that expectEmpty below shows that a refused
                // load keeps neither old nor new contents.
                PointDatabase db = loadFixture();
                const LoadResult r = LoadPointDatabase(
                    db, dir.path, LoadOptions{.markerHeader = markerHeader, .chunkRead = chunkRead});
                // The load is given only the program folder and finds the file itself; this
                // confirms that it read the one the table changes.
                EXPECT_EQ(r.file, file);
                if (!r.ok()) {
                    // A refusal must be reported as a change and not as damage, even if the mixed
                    // bytes would also fail to parse.
                    EXPECT_EQ(r.status, LoadResult::Status::Changed) << r.message;
                    expectEmpty(db);
                }
                // After a refusal both lists are empty, so takenText gives "", the sign that
                // nothing was kept.
                return ReaderOutcome{r.ok(), takenText(db.listNodeProp, db.listDataAI), r.message};
            });
    }
}
