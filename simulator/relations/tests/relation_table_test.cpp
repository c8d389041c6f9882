// The relation table file: every version branch read from hand-built bytes, the current layout
// written byte for byte, damaged files refused with the table left as it was.
#include "simulator/relations/relation_table.h"
#include "relation_file_fixture.h"

#include <gtest/gtest.h>


namespace dcs::simulator {
namespace {

using testing::FixtureRelation;
using testing::RelationFileFixture;

// Feeds byte images of the relation table file to loadRelationTable and compares what
// storeRelationTable writes with the same kind of image. fixtureFor builds one content in the
// layout of a given version, so the expected values stay the same across versions except where a
// layout lacks a part. The failure tests start from a good fixture, spoil one part or cut the
// bytes short, and check both the ArchiveError and that the table passed in has kept its earlier
// content.
const std::array<std::uint32_t, 16> kFileColours = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0x00808000};

// The same content in every layout: AI 31 and 32, DI 40, TC 50, AO 60 read by two relations.
RelationFileFixture fixtureFor(std::int32_t v)
{
    // The fixture has to follow the same version limits as the loader: a limit moved on one side
    // alone shifts the fields that come after it in the bytes.
    RelationFileFixture f;
    f.first = v;
    // From 100000 to 2004319 the AI list in the file is not the one to use, so it gets the decoys
    // 777, 778 and 779 below; a loader that took them over would fail the checks for 31 and 32.
    const bool oldLayout = v >= 100000 && v <= 2004319;
    if (v > 2004319)
        f.aiCount = 2;
    // Below 100000 the first number is no version but the AI count itself, here 2 for the entries
    // 31 and 32.
    if (v < 100000)
        f.first = 2;
    f.di = 1;
    f.tc = 1;
    // The output lists begin at 2004625 and the output count arrays one version later, so 2004625
    // itself has the lists without the counts.
    f.outputLists = v >= 2004625;
    f.outputCountArrays = v > 2004625;
    if (f.outputLists) {
        f.ao = 2;
        f.dout = 0;
        f.aoList = {60, 60};
    }
    // Each pair is an array index and its value: {3, 1} must come back as m_simAnalogHasInput[3]
    // == 1, with its neighbour 4 still 0.
    f.analogHasInput = {{3, 1}};
    f.digitalHasInput = {{4, 1}};
    f.analogOutputCount = {{5, 2}};
    f.digitalOutputCount = {{6, 1}};
    f.aiList = oldLayout ? std::vector<std::int32_t>{777, 778, 779} : std::vector<std::int32_t>{31, 32};
    f.diList = {40};
    f.tcList = {50};
    f.relations = {
        {"\xB8\xF8\xCB\xAE", "FW_FLOW", '>', 'a', 'A', 31, 5},
        {"AI032", "FW_FLOW", '>', 'a', 'A', 32, 5},
        {"DI040", "PUMP_ON", '>', 'd', 'd', 40, 6},
        {"TC050", "T_OUT", '>', 't', 'a', 50, 7},
        {"AO060", "VALVE", '<', 'A', 'A', 60, 3},
        {"AO060", "VALVE2", '<', 'A', 'A', 60, 8},
    };
    if (v > 2005530)
        f.colours = kFileColours;
    return f;
}

TEST(NexloRelationFile, EveryVersionBranchLoadsAsItsLayoutSays)
{
    // The versions stand on both sides of each limit, for example 2005530 without colours and
    // 2005531 with them. hasOutputLists turns 1 at 2004625, useOutputLists only at 2004627, so for
    // two versions the lists are loaded but not marked for use.
    struct Case {
        std::int32_t v;
        bool outputLists, outputCounts, colours;
        std::int32_t hasOutputLists, useOutputLists;
    } cases[] = {
        {2, false, false, false, 0, 0},          {100000, false, false, false, 0, 0},
        {2004319, false, false, false, 0, 0},    {2004320, false, false, false, 0, 0},
        {2004624, false, false, false, 0, 0},    {2004625, true, false, false, 1, 0},
        {2004626, true, true, false, 1, 0},      {2004627, true, true, false, 1, 1},
        {2005530, true, true, false, 1, 1},      {2005531, true, true, true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        RelationTable t;
        // Older layouts carry no colours, and loading them must leave the present ones alone. The
        // fill differs from the file's last colour, 0x00808000, so the check of entry 15 can tell
        // the two apart.
        t.m_colors.fill(0x00ABCDEF); // the colours of the table opened before
        const Bytes bytes = fixtureFor(c.v).bytes();
        ASSERT_NO_THROW(loadRelationTable(t, bytes, "t.rst"));

        EXPECT_EQ(t.m_strDatabasePath, "C:\\KR7700\\RDB_E.rdb");
        EXPECT_EQ(t.m_nLinkedAI, 2);
        EXPECT_EQ(t.m_linkedAI[0], 31);
        EXPECT_EQ(t.m_linkedAI[1], 32);
        // The entry just past the count must read -1, the mark of an unused place; the empty RT
        // list shows it from entry 0.
        EXPECT_EQ(t.m_linkedAI[2], -1);
        EXPECT_EQ(t.m_nLinkedDI, 1);
        EXPECT_EQ(t.m_linkedDI[0], 40);
        EXPECT_EQ(t.m_nLinkedRT, 0);
        EXPECT_EQ(t.m_linkedRT[0], -1);
        EXPECT_EQ(t.m_nLinkedTC, 1);
        EXPECT_EQ(t.m_linkedTC[0], 50);
        // Both AO relations read number 60, and the list keeps the duplicate: count 2, with 60 at
        // entry 1 as well.
        EXPECT_EQ(t.m_nLinkedAO, c.outputLists ? 2 : 0);
        EXPECT_EQ(t.m_linkedAO[1], c.outputLists ? 60 : -1);
        EXPECT_EQ(t.m_linkedAO[2], -1);
        EXPECT_EQ(t.m_nLinkedDO, 0);
        EXPECT_EQ(t.m_simAnalogHasInput[3], 1);
        EXPECT_EQ(t.m_simDigitalHasInput[4], 1);
        EXPECT_EQ(t.m_simAnalogOutputCount[5], c.outputCounts ? 2 : 0);
        EXPECT_EQ(t.m_simDigitalOutputCount[6], c.outputCounts ? 1 : 0);
        EXPECT_EQ(t.m_simAnalogHasInput[4], 0);
        EXPECT_EQ(t.m_bFileHasOutputLists, c.hasOutputLists);
        EXPECT_EQ(t.m_bUseStoredOutputLists, c.useOutputLists);
        if (c.colours)
            EXPECT_EQ(t.m_colors, kFileColours);
        else
            EXPECT_EQ(t.m_colors[15], 0x00ABCDEFu);

        ASSERT_EQ(t.m_listRelation.GetCount(), 6u);
        const auto* first = t.m_listRelation.GetAt(0);
        // The fixture holds this name in the file's own byte encoding; the table must hold it as
        // the text of this source, so loading includes a conversion.
        EXPECT_EQ(first->m_strDcsName, "给水");
        EXPECT_EQ(first->m_strSimName, "FW_FLOW");
        EXPECT_EQ(first->m_cDirection, '>');
        EXPECT_EQ(first->m_cDcsKind, 'a');
        EXPECT_EQ(first->m_cSimType, 'A');
        EXPECT_EQ(first->m_nDcsNumber, 31);
        EXPECT_EQ(first->m_nSimIndex, 5);
        EXPECT_EQ(first->m_bValid, 1);
        EXPECT_EQ(t.m_listRelation.GetAt(2)->m_cSimType, 'D'); // stored 'd'
        EXPECT_EQ(t.m_listRelation.GetAt(3)->m_cSimType, 'A'); // stored 'a'
        const auto* ao = t.m_listRelation.GetAt(5);
        EXPECT_EQ(ao->m_cDirection, '<');
        EXPECT_EQ(ao->m_cDcsKind, 'A');
        EXPECT_EQ(ao->m_nSimIndex, 8);
    }
}

TEST(NexloRelationFile, OlderLayoutRebuildsTheAiListFromTheRelations)
{
    // The fixture's own AI list still says 777, 778, 779, so the expected numbers can only come
    // from the relations.
    RelationFileFixture f = fixtureFor(2004000);
    f.relations = {
        {"AI101", "S1", '>', 'a', 'A', 101, 1},
        {"DI005", "S2", '>', 'd', 'D', 5, 2},
        {"AI103", "S3", '>', 'a', 'A', 103, 3},
        {"AI102", "S4", '>', 'a', 'A', 102, 4},
    };
    RelationTable t;
    loadRelationTable(t, f.bytes(), "old.rst");
    EXPECT_EQ(t.m_nLinkedAI, 3);
    // The rebuilt list keeps the order of the relations, 103 before 102, and passes over the DI
    // relation. The fourth element is the first unused place.
    EXPECT_EQ(std::vector<std::int32_t>(t.m_linkedAI.begin(), t.m_linkedAI.begin() + 4),
              (std::vector<std::int32_t>{101, 103, 102, -1}));
}

TEST(NexloRelationFile, CurrentLayoutIsWrittenByteForByte)
{
    const RelationFileFixture f = fixtureFor(2005531);
    // The table is filled by hand instead of being loaded, so a mistake shared by loader and
    // writer cannot cancel itself out.
    RelationTable t;
    t.m_nLinkedAI = 2;
    t.m_linkedAI[0] = 31;
    t.m_linkedAI[1] = 32;
    t.m_nLinkedDI = 1;
    t.m_linkedDI[0] = 40;
    t.m_nLinkedTC = 1;
    t.m_linkedTC[0] = 50;
    t.m_nLinkedAO = 2;
    t.m_linkedAO[0] = 60;
    t.m_linkedAO[1] = 60;
    t.m_simAnalogHasInput[3] = 1;
    t.m_simDigitalHasInput[4] = 1;
    t.m_simAnalogOutputCount[5] = 2;
    t.m_simDigitalOutputCount[6] = 1;
    for (const auto& r : f.relations) {
        auto item = std::make_shared<CRelationshipItem>();
        // The reverse of the conversion seen on loading: the table gets the readable name and the
        // writer has to produce the fixture's bytes from it.
        item->m_strDcsName = r.dcsName == "\xB8\xF8\xCB\xAE" ? "给水" : r.dcsName;
        item->m_strSimName = r.simName;
        item->m_cDirection = r.direction;
        item->m_cDcsKind = r.dcsKind;
        item->m_cSimType = r.simType; // written as held ('d' and 'a' stay as they are)
        item->m_nDcsNumber = r.dcsNumber;
        item->m_nSimIndex = r.simIndex;
        t.m_listRelation.AddTail(item);
    }
    t.m_colors = kFileColours;
    // The database path goes in as an argument; the table's own m_strDatabasePath is left unset
    // here.
    const Bytes written = storeRelationTable(t, "C:\\KR7700\\RDB_E.rdb");
    const Bytes expected = f.bytes();
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    // Beyond its path and relations the file always takes 1,040,028 bytes.
    // Path 1 + 19 bytes; relation list: count 2, class 23, five class references 10, the six
    // records 144; colours 64.
    EXPECT_EQ(written.size(), 20u + 1040028u + 179u + 64u);
}

TEST(NexloRelationFile, ImpossibleCountsAndBrokenListsAreRefusedAndTheTableIsKept)
{
    // Loads a spoiled file into a table that already holds one relation and a DI count of 7. Both
    // must survive, so the loader may change the caller's table only once the whole file has been
    // read and checked.
    const auto refused = [](const RelationFileFixture& f, ArchiveError::Kind kind) {
        RelationTable t;
        auto keep = std::make_shared<CRelationshipItem>();
        keep->m_strDcsName = "kept";
        t.m_listRelation.AddTail(keep);
        t.m_nLinkedDI = 7;
        try {
            loadRelationTable(t, f.bytes(), "bad.rst");
            ADD_FAILURE() << "loaded";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), kind) << e.what();
            EXPECT_EQ(e.file(), "bad.rst");
        }
        EXPECT_EQ(t.m_listRelation.GetCount(), 1u);
        EXPECT_EQ(t.m_nLinkedDI, 7);
    };
    auto f = fixtureFor(2005531);
    // One more than the AI list can hold; used as it stands, the count would reach past the end of
    // the array.
    f.aiCount = 10001;
    refused(f, ArchiveError::Kind::BadValue);
    f = fixtureFor(2005531);
    f.ao = -1;
    refused(f, ArchiveError::Kind::BadValue);
    f = fixtureFor(2004000);
    f.di = 20000;
    refused(f, ArchiveError::Kind::BadValue);
    f = fixtureFor(2);
    // A negative first number also falls under the limit of 100000, so it is read as a count and
    // must fail the range check there.
    f.first = -5; // below 100000: an AI count
    refused(f, ArchiveError::Kind::BadValue);
    f = fixtureFor(2005531);
    // Tag 0 refers to no object. Each entry of the list needs a relation of its own, so this and
    // the repeated relation below give BadReference, not BadValue.
    f.tagsInsteadOfObjects = {{1, 0x0000}};
    refused(f, ArchiveError::Kind::BadReference);
    f = fixtureFor(2005531);
    f.tagsInsteadOfObjects = {{2, 0x0002}}; // the first relation once more
    refused(f, ArchiveError::Kind::BadReference);

    // An old file with more AI relations than the AI list holds.
    f = fixtureFor(2004000);
    // Here no stored count is out of range: the overflow arises only while the AI list is rebuilt,
    // which needs a bound of its own.
    f.relations.assign(10001, FixtureRelation{"A", "S", '>', 'a', 'A', 1, 1});
    refused(f, ArchiveError::Kind::BadValue);
}

TEST(NexloRelationFile, AFileCutAtEveryOffsetIsRefused)
{
    // n runs from 0 to one byte short of the whole, over a million loads, so each field and each
    // list entry is cut at some point. A missing last byte must be refused too.
    const Bytes whole = fixtureFor(2005531).bytes();
    RelationTable t;
    // One table serves all the attempts; a cut load that stored its AI count would replace the 9,
    // and the whole file at the end brings the real count, 2.
    t.m_nLinkedAI = 9;
    std::size_t refused = 0;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        try {
            loadRelationTable(t, ByteView(whole.data(), n), "cut.rst");
        } catch (const ArchiveError&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, whole.size());
    EXPECT_EQ(t.m_nLinkedAI, 9);
    loadRelationTable(t, whole, "whole.rst");
    EXPECT_EQ(t.m_nLinkedAI, 2);
}

TEST(NexloRelationshipItem, CopyAssignmentMakesTheCopyValid)
{
    CRelationshipItem a;
    a.m_strDcsName = "AO1";
    a.m_cDcsKind = 'A';
    a.m_nDcsNumber = 4;
    a.m_wStation = 3;
    a.m_bValid = 0;
    CRelationshipItem b;
    // Both sides are invalid before the assignment, so the 1 found afterwards can come only from
    // the assignment itself: it copies the fields checked here but sets m_bValid instead of taking
    // it over.
    b.m_bValid = 0;
    b = a;
    EXPECT_EQ(b.m_strDcsName, "AO1");
    EXPECT_EQ(b.m_nDcsNumber, 4);
    EXPECT_EQ(b.m_wStation, 3);
    EXPECT_EQ(b.m_bValid, 1);
    CRelationshipItem fresh;
    EXPECT_EQ(fresh.m_nDcsNumber, -1);
    EXPECT_EQ(fresh.m_nSimIndex, -1);
    EXPECT_EQ(fresh.m_cDirection, 0);
    EXPECT_EQ(fresh.m_bValid, 1);
}

} // namespace
} // namespace dcs::simulator
