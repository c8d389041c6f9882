// The numbers kept with the rows of the editing lists, worked out by hand: the darkened selection
// colour, the simulator, DCS and tree item data with the tree's kind test, the row colours of
// the three lists and their column widths.
#include "simulator/editing/column_widths.h"
#include "simulator/editing/item_data.h"
#include "simulator/editing/row_colours.h"
#include "simulator/relations/relation_table.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

// Checks the plain functions behind the rows of the editing lists against values worked out by
// hand, without a document or a list. The item data tests pack a type or kind, a mark and a number
// into one integer and take them apart again. The colour tests start from the default palette and
// compare the fill of normal and selected rows, where selection mostly goes through DarkenColour.
// The width tests compare whole sets of columns, so a change to one share or minimum shows up.
TEST(ItemData, DarkenColourDividesTheLargestChannelByThree)
{
    // The largest channel is divided by 3 and the others by 4, both rounded down: 10, 20, 30
    // becomes 2, 5, 10. In a tie red goes before green and green before blue, so 200, 200, 200
    // becomes 66, 50, 50.
    const std::pair<COLORREF, COLORREF> cases[] = {
        {RGB(0, 255, 255), RGB(0, 85, 63)},    {RGB(200, 200, 200), RGB(66, 50, 50)},
        {RGB(255, 0, 0), RGB(85, 0, 0)},       {RGB(0, 0, 255), RGB(0, 0, 85)},
        {RGB(10, 20, 30), RGB(2, 5, 10)},      {RGB(128, 128, 0), RGB(42, 32, 0)},
        {RGB(0, 128, 128), RGB(0, 42, 32)},    {RGB(128, 0, 128), RGB(42, 0, 32)},
    };
    for (const auto& [colour, darkened] : cases)
        EXPECT_EQ(DarkenColour(colour), darkened) << std::hex << colour;
}

TEST(ItemData, SimulatorRowsKeepSignedIndexAndMark)
{
    struct Case {
        char type;
        std::int32_t index;
        SimMark mark;
        std::int32_t data;
    };
    // The mark adds 100000000 or 200000000 to the index, and a digital point makes the sum
    // negative: digital 49999 with the feeding mark is -(200000000 + 49999). An index must stay
    // below 100000000 or it would run into the mark.
    const Case cases[] = {
        {'A', 5, SimMark::None, 5},
        {'D', 5, SimMark::None, -5},
        {'A', 5, SimMark::Written, 100000005},
        {'D', 7, SimMark::Written, -100000007},
        {'A', 9, SimMark::Feeding, 200000009},
        {'D', 49999, SimMark::Feeding, -200049999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(simulatorItemData(c.type, c.index, c.mark), c.data);
        const SimulatorItem item = decodeSimulatorItem(c.data);
        EXPECT_EQ(item.type, c.type) << c.data;
        EXPECT_EQ(item.index, c.index) << c.data;
        EXPECT_EQ(item.mark, c.mark) << c.data;
    }
    EXPECT_EQ(simulatorMarkOf(1, 2), SimMark::Feeding) << "the feeding mark is tested first";
    EXPECT_EQ(simulatorMarkOf(1, 0), SimMark::Written);
    EXPECT_EQ(simulatorMarkOf(0, 0), SimMark::None);
}

TEST(ItemData, DcsRowsKeepKindMarkAndNumberInOneWord)
{
    // The kind code sits in bits 28 to 30, the mark in bit 27 and the number in the rest. AO is 5,
    // so a marked AO 50 is 0x50000000 + 0x08000000 + 0x32.
    EXPECT_EQ(dcsItemData(kKindAO, true, 50), static_cast<std::int32_t>(0x58000032));
    EXPECT_EQ(dcsItemData(kKindAI, false, 7), static_cast<std::int32_t>(0x10000007));
    // The sign bit of the number is kept beside the kind: -1 without bits 27 to 30 is 0x87FFFFFF,
    // and kind 6 adds 0x60000000.
    EXPECT_EQ(dcsItemData(kKindDO, false, -1), static_cast<std::int32_t>(0xE7FFFFFF));
    const std::int32_t di = dcsItemData(kKindDI, true, 123456);
    EXPECT_EQ(dcsItemKindCode(di), kKindDI);
    EXPECT_TRUE(dcsItemMark(di));
    EXPECT_EQ(dcsItemNumber(di), 123456);
    // Reading the number clears the kind and mark bits and does not fill them from the sign, so a
    // word made from -1 does not read back as -1.
    EXPECT_EQ(dcsItemNumber(static_cast<std::int32_t>(0xDFFFFFFF)), static_cast<std::int32_t>(0x87FFFFFF));

    // The letters stand in the order of the kind codes. Lower case is an input and upper case an
    // output, so 'a' and 'A' are different kinds and case must be kept.
    const std::string letters = "adrtAD";
    const char* texts[] = {"AI", "DI", "RT", "TC", "AO", "DO"};
    for (int code = kKindAI; code <= kKindDO; ++code) {
        EXPECT_EQ(dcsKindLetter(code), letters[static_cast<std::size_t>(code - 1)]);
        EXPECT_EQ(dcsKindCode(letters[static_cast<std::size_t>(code - 1)]), code);
        EXPECT_STREQ(dcsKindText(letters[static_cast<std::size_t>(code - 1)]), texts[code - 1]);
    }
    EXPECT_EQ(dcsKindCode('x'), kKindNone);
    EXPECT_STREQ(dcsKindText(0), "");
    // This numbering differs from the kind codes: 1 is 'A' here, while kind code 1 is 'a'. The two
    // must not be exchanged.
    EXPECT_EQ(std::string({locateTypeLetter(1), locateTypeLetter(2), locateTypeLetter(3), locateTypeLetter(4),
                           locateTypeLetter(5), locateTypeLetter(6)}),
              "ADadrt");
    EXPECT_EQ(locateTypeLetter(0), 0);
}

TEST(ItemData, TreeItemsAndTheKindOfAPointsParent)
{
    // Item data are negative. Station s is -(10 + s), and kind k under station s is -(100 + 10s +
    // k), so station 2 with kind 3 gives -123.
    EXPECT_EQ(treeStationData(2), -12);
    EXPECT_EQ(treeKindData(2, 3), -123);
    // The second top item continues after the first. With n stations, type t counted from 0 and
    // station s, the value is -(107 + 10n + t * n + s): for 2, 5, 2 that is 107 + 20 + 10 + 2 =
    // 139.
    EXPECT_EQ(treeTypeStationData(2, 0, 1), -128);
    EXPECT_EQ(treeTypeStationData(2, 5, 2), -139);

    struct Case {
        std::int32_t parent;
        int n;
        std::optional<int> kind;
    };
    // The same number means different items for different station counts, so n has to be passed
    // along: -123 is kind 3 of station 2 when n is 2, but DO of station 1 when n is 1.
    const Case cases[] = {
        {-111, 2, 1},            // station 1, AI, first top item
        {-126, 2, 6},            // station 2, DO
        {-128, 2, 1},            // AI, station 1, second top item
        {-129, 2, 1},            // AI, station 2
        {-130, 2, 2},            // DI, station 1
        {-139, 2, 6},            // DO, station 2
        {-116, 1, 6},            // one station: station 1, DO
        {-118, 1, 1},            // one station: AI, station 1
        {-123, 1, 6},            // one station: DO, station 1
        {-1, 2, std::nullopt},   // the first top item
        {-12, 2, std::nullopt},  // a station item
        {-110, 2, std::nullopt}, // not an item
        {-120, 2, std::nullopt}, // no kind 0
        {-200, 2, std::nullopt}, // beyond the kinds
    };
    for (const Case& c : cases)
        EXPECT_EQ(treeKindOfParent(c.parent, c.n), c.kind) << c.parent << " n=" << c.n;
}

TEST(RowColours, RelationRowsByKindAndValidity)
{
    const DocumentColours colours = defaultRelationColours();
    const COLORREF invalid = RGB(200, 200, 200);
    struct Case {
        char simType;
        char dcsKind;
        int colour; // document colour number
    };
    // Pairs of the same sort, analog or digital, take colours 9 to 12 and mixed pairs 13 to 16. A
    // simulator type of 0 is coloured like 'D'.
    const Case cases[] = {
        {'A', 'A', 9},  {'D', 'D', 10}, {'A', 'a', 11}, {'A', 'r', 11}, {'A', 't', 11}, {'D', 'd', 12},
        {'A', 'D', 13}, {'D', 'A', 14}, {'A', 'd', 15}, {'D', 'a', 16}, {'D', 't', 16}, {0, 'a', 16},
    };
    for (const Case& c : cases) {
        // m_bValid keeps its default here, which has to count as valid for the palette colours to
        // come out.
        CRelationshipItem r;
        r.m_cSimType = c.simType;
        r.m_cDcsKind = c.dcsKind;
        const COLORREF expected = colours[static_cast<std::size_t>(c.colour - 1)];
        EXPECT_EQ(relationRowColours(colours, invalid, &r, false), (RowColours{true, expected, false}))
            << c.simType << c.dcsKind;
        EXPECT_EQ(relationRowColours(colours, invalid, &r, true), (RowColours{true, DarkenColour(expected), true}));
    }
    CRelationshipItem bad;
    bad.m_cSimType = 'A';
    bad.m_cDcsKind = 'A';
    bad.m_bValid = 0;
    // Validity is tested before the pairing: this pair would take colour 9, but the invalid colour
    // passed in wins.
    EXPECT_EQ(relationRowColours(colours, invalid, &bad, false), (RowColours{true, invalid, false}));
    EXPECT_EQ(relationRowColours(colours, invalid, &bad, true), (RowColours{true, RGB(66, 50, 50), true}));
    EXPECT_FALSE(relationRowColours(colours, invalid, nullptr, false).drawn);
}

TEST(RowColours, PointRowsByMark)
{
    const DocumentColours colours = defaultRelationColours();
    const auto c = [&colours](int n) { return colours[static_cast<std::size_t>(n - 1)]; };
    // The mark chooses the pair of colours and the sign chooses within it, analog first. Without a
    // mark the sign does not matter and the row is white.
    const std::pair<std::int32_t, COLORREF> simulator[] = {
        {200000003, c(7)}, {-200000003, c(8)}, {100000003, c(5)}, {-100000003, c(6)},
        {3, RGB(255, 255, 255)}, {-3, RGB(255, 255, 255)},
    };
    for (const auto& [data, fill] : simulator)
        EXPECT_EQ(simulatorRowColours(colours, data, false), (RowColours{true, fill, false})) << data;
    EXPECT_EQ(simulatorRowColours(colours, 200000003, true), (RowColours{true, DarkenColour(c(7)), true}));
    // A selected white row gets a fixed grey. DarkenColour would give 85, 63, 63 instead.
    EXPECT_EQ(simulatorRowColours(colours, -3, true), (RowColours{true, RGB(128, 128, 128), true}));

    const std::pair<int, COLORREF> dcs[] = {{kKindAI, c(1)}, {kKindRT, c(1)}, {kKindTC, c(1)},
                                            {kKindDI, c(2)}, {kKindAO, c(3)}, {kKindDO, c(4)}};
    for (const auto& [kind, fill] : dcs) {
        EXPECT_EQ(dcsRowColours(colours, kind, true, false), (RowColours{true, fill, false})) << kind;
        EXPECT_EQ(dcsRowColours(colours, kind, false, false), (RowColours{true, RGB(255, 255, 255), false}));
    }
    EXPECT_EQ(dcsRowColours(colours, kKindDO, true, true), (RowColours{true, RGB(0, 85, 63), true}));
    EXPECT_EQ(dcsRowColours(colours, kKindAI, false, true), (RowColours{true, RGB(128, 128, 128), true}));
    // A kind beyond DO, which is 6, stays white even with the mark set.
    EXPECT_EQ(dcsRowColours(colours, 7, true, false), (RowColours{true, RGB(255, 255, 255), false}));
}

TEST(ColumnWidths, SharesOfTheClientWidthWithHeaderMinimums)
{
    const int relationHeaders[] = {60, 60, 40, 60, 60, 60};
    // With factor 2.5 a header of 60 needs 150, which beats the share of 100 that the second
    // column gets at 1.5, where the minimum is only 90. The minimums may push the sum past the
    // client width, here to 950.
    EXPECT_EQ(relationColumnWidths(800, relationHeaders, 2.5), (std::vector<int>{200, 150, 100, 200, 150, 150}));
    EXPECT_EQ(relationColumnWidths(800, relationHeaders, 1.5), (std::vector<int>{200, 100, 80, 200, 100, 120}));
    const int simulatorHeaders[] = {30, 30, 45};
    EXPECT_EQ(simulatorColumnWidths(600, simulatorHeaders), (std::vector<int>{200, 200, 200}));
    // A third of 100 is less than 2.5 times the header, so the minimums 75, 75 and 112 hold; 112.5
    // is rounded down.
    EXPECT_EQ(simulatorColumnWidths(100, simulatorHeaders), (std::vector<int>{75, 75, 112}));
    const int dcsHeaders[] = {30, 30, 45, 30};
    // The last column takes what is left: 800 - 105 - 105 - 157 = 433. At 200 the first three
    // already need 262, and the last one stops at 0 instead of going negative.
    EXPECT_EQ(dcsColumnWidths(800, dcsHeaders), (std::vector<int>{105, 105, 157, 433}));
    EXPECT_EQ(dcsColumnWidths(200, dcsHeaders), (std::vector<int>{75, 75, 112, 0}));
    EXPECT_EQ(pointLinksColumnWidths(900), (std::vector<int>{300, 100, 100, 300, 100}));
    EXPECT_EQ(searchBarWidths(300, 400, 300), (std::array<int, 6>{300, 135, 130, 135, 150, 145}));
}

} // namespace
} // namespace dcs::simulator
