// Looking points up by name on both sides.
#include "simulator/points/find_point.h"
#include "simulator/testing/fake_simulator_host.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

// Checks looking points up by name, against DCS lists filled in memory and simulator tables built
// from bytes. `add` appends a record that carries just a number and a tag; the tests then hand
// kind, record and number to FindPoint by reference and compare what comes back. The kind goes in
// as a filter and comes out as the letter of the list that matched, so a search over every kind
// has to start from kAnyKind again.
template <class T>
void add(CTypedObList<T>& list, std::int32_t number, const std::string& tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    list.AddTail(p);
}

TEST(NexloFindPoint, DcsSideSearchesAiRtTcDiAoDoInThisOrder)
{
    DcsPointLists p;
    // All six lists hold the same tag, and each number is the rank its list should have in the
    // search, so the number returned tells which list won.
    add(p.m_listDO, 6, "TAG");
    add(p.m_listAO, 5, "TAG");
    add(p.m_listDI, 4, "TAG");
    add(p.m_listTC, 3, "TAG");
    add(p.m_listRT, 2, "TAG");
    add(p.m_listAI, 1, "TAG");
    const SimulatorTables sim;
    // Each round removes the list where the tag was found.
    const std::pair<char, std::int32_t> order[] = {{'a', 1}, {'r', 2}, {'t', 3}, {'d', 4}, {'A', 5}, {'D', 6}};
    for (const auto& [letter, number] : order) {
        char kind = kAnyKind;
        CObject* record = nullptr;
        std::int32_t n = 0;
        ASSERT_TRUE(FindPoint(p, sim, "TAG", kDcsSide, kind, record, n)) << letter;
        EXPECT_EQ(kind, letter);
        EXPECT_EQ(n, number);
        EXPECT_NE(record, nullptr);
        switch (letter) {
        case 'a': p.m_listAI.RemoveAll(); break;
        case 'r': p.m_listRT.RemoveAll(); break;
        case 't': p.m_listTC.RemoveAll(); break;
        case 'd': p.m_listDI.RemoveAll(); break;
        case 'A': p.m_listAO.RemoveAll(); break;
        default: p.m_listDO.RemoveAll(); break;
        }
    }
    char kind = kAnyKind;
    // A pointer that is not null and a 9 go in, so the null and the -1 below must have been
    // written by the failed search. The pointer is compared, not followed.
    CObject* record = reinterpret_cast<CObject*>(&p);
    std::int32_t n = 9;
    EXPECT_FALSE(FindPoint(p, sim, "TAG", kDcsSide, kind, record, n));
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(n, -1);
}

TEST(NexloFindPoint, AGivenKindSearchesOnlyItsList)
{
    DcsPointLists p;
    add(p.m_listAI, 1, "TAG");
    add(p.m_listDI, 4, "TAG");
    char kind = 'd';
    CObject* record = nullptr;
    std::int32_t n = 0;
    ASSERT_TRUE(FindPoint(p, {}, "TAG", kDcsSide, kind, record, n));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(record, p.m_listDI.GetAt(0));
    // The tag exists under 'd' but the DO list is empty: a given kind does not fall back to
    // another list.
    kind = 'D';
    EXPECT_FALSE(FindPoint(p, {}, "TAG", kDcsSide, kind, record, n));
    EXPECT_EQ(kind, 'D');
}

TEST(NexloFindPoint, EmptyNameOrUnknownSideLeavesTheOutputs)
{
    DcsPointLists p;
    // A record with an empty tag is there to be matched, yet the empty name finds nothing.
    add(p.m_listAI, 1, "");
    char kind = kAnyKind;
    CObject* record = reinterpret_cast<CObject*>(&p);
    std::int32_t n = 42;
    EXPECT_FALSE(FindPoint(p, {}, "", kDcsSide, kind, record, n));
    EXPECT_FALSE(FindPoint(p, {}, "X", 'x', kind, record, n));
    EXPECT_EQ(record, reinterpret_cast<CObject*>(&p));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(kind, kAnyKind);
}

TEST(NexloFindPoint, SimulatorSideAnalogFirstFromIndexOneComparingNineteenCharacters)
{
    const Bytes analog =
        testing::pointTableBytes({"ZERO", "A1", std::nullopt, "ABCDEFGHIJKLMNOPQRST", "BOTH"});
    const Bytes digital = testing::pointTableBytes({std::nullopt, "BOTH", "D2"});
    // The counts include index 0, so 5 covers the analog points 1 to 4 and "BOTH" is still reached
    // at 4.
    const SimulatorTables sim{SimulatorPointTable(analog, 5), SimulatorPointTable(digital, 3)};
    DcsPointLists p;
    struct Case {
        const char* name;
        char kind;
        bool found;
        char foundKind;
        std::int32_t index;
    } cases[] = {
        {"A1", kAnyKind, true, 'A', 1},
        {"BOTH", kAnyKind, true, 'A', 4},
        {"BOTH", 'D', true, 'D', 1},
        {"D2", kAnyKind, true, 'D', 2},
        {"ZERO", kAnyKind, false, kAnyKind, -1},                 // index 0 is not a point
        {"ABCDEFGHIJKLMNOPQRS", kAnyKind, true, 'A', 3},         // the first 19 characters
        {"ABCDEFGHIJKLMNOPQRST", kAnyKind, false, kAnyKind, -1}, // the whole 20 do not match
        {"A1", 'D', false, 'D', -1},
    };
    for (const auto& c : cases) {
        char kind = c.kind;
        CObject* record = nullptr;
        std::int32_t n = 0;
        EXPECT_EQ(FindPoint(p, sim, c.name, kSimulatorSide, kind, record, n), c.found) << c.name;
        EXPECT_EQ(kind, c.foundKind) << c.name;
        EXPECT_EQ(n, c.index) << c.name;
        // A simulator point is told by kind and index; the record is null whether it was found or
        // not.
        EXPECT_EQ(record, nullptr);
    }

    // A table of count 1 (no configuration) is not searched.
    const SimulatorTables unconfigured{SimulatorPointTable(analog, 1), SimulatorPointTable(digital, 3)};
    char kind = kAnyKind;
    CObject* record = nullptr;
    std::int32_t n = 0;
    EXPECT_TRUE(FindPoint(p, unconfigured, "BOTH", kSimulatorSide, kind, record, n));
    // With both tables searched "BOTH" would be analog 4; here the digital one answers.
    EXPECT_EQ(kind, 'D');
}

} // namespace
} // namespace dcs::simulator
