// The station choice, the titles and the zoom box's key rules.
#include "diagram/ui/core/station_rules.h"
#include "diagram/ui/core/zoom_text.h"
#include "pointdb/point_database.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;

namespace {

// Checks the rules for choosing a station, the text formatting and the zoom box's key handling by
// calling the core functions directly, without a window. The helper builds a small point database
// whose list order and record count are set independently, so a count can be smaller than, larger
// than or unrelated to the list. Each test then compares plain return values, and no state passes
// from one test to the next.
PointDatabase stations(std::initializer_list<int> numbers, int count)
{
    PointDatabase db;
    for (int n : numbers) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = n;
        db.listNodeProp.AddTail(node);
    }
    db.recordCounts[0] = count;
    return db;
}

TEST(StationChoice, OffersTheCountedStationsWithoutFifty)
{
    EXPECT_EQ(StationChoices(stations({1, 3, 50, 7}, 4)), (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(StationChoices(stations({1, 3, 50, 7}, 2)), (std::vector<int>{1, 3}));
    EXPECT_EQ(StationChoices(stations({1, 3}, 0)), std::vector<int>{});
    EXPECT_EQ(StationChoices(stations({1, 3}, 9)), (std::vector<int>{1, 3})) << "no more than the list holds";
    EXPECT_EQ(StationChoices(stations({1, 3}, -1)), std::vector<int>{});

    PointDatabase many;
    // Numbers from 1000 up keep station 50 out of the list, so only the record limit can bring 120
    // down to 100.
    for (int i = 0; i < 120; ++i) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = 1000 + i;
        many.listNodeProp.AddTail(node);
    }
    many.recordCounts[0] = 120;
    EXPECT_EQ(StationChoices(many).size(), 100u) << "at most 100 records are looked at";

    // List order decides, not the smallest number: {3, 1} gives 3. With an empty list the second
    // argument comes back.
    EXPECT_EQ(FirstStationNumber(stations({3, 1}, 2), 1), 3);
    EXPECT_EQ(FirstStationNumber(stations({}, 0), 1), 1);
}

TEST(StationChoice, LockStepsAndTexts)
{
    EXPECT_EQ(StationLockStep(true, false), LockStep::TakeLock);
    EXPECT_EQ(StationLockStep(false, false), LockStep::TakeLock);
    EXPECT_EQ(StationLockStep(true, true), LockStep::AskReadOnly);
    EXPECT_EQ(StationLockStep(false, true), LockStep::RefuseUnsaved);
    EXPECT_EQ(StationTitle(3), "DOVO图组态系统—3号站");
    EXPECT_EQ(FormatText("是否将改动保存到文件dovo_%d.qv？", 12), "是否将改动保存到文件dovo_12.qv？");
    // An inserted argument is not scanned for placeholders again, so its own %d stays as text.
    EXPECT_EQ(FormatText("a %s b", std::string("x%dy")), "a x%dy b");
}

TEST(ZoomBox, KeyRules)
{
    struct Case {
        const char* text;
        char32_t c;
        bool accepted;
    };
    // Blanks alone count as empty text, so "  " refuses a point while " 1 " takes one.
    const Case cases[] = {
        {"", U'1', true},   {"12", U'.', true},   {"12.", U'5', true},  {"12.5", U'.', false},
        {"", U'.', false},  {"  ", U'.', false},  {" 1 ", U'.', true},  {"12", U'a', false},
        {"12", U'%', false}, {"12", U'-', false}, {"12", U'。', false}, {"1", U'9', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomBoxAccepts(c.text, c.c), c.accepted) << c.text << " + " << static_cast<int>(c.c);
    EXPECT_EQ(ZoomTextAfterEnter("12.5"), "12.5%");
    EXPECT_EQ(ZoomTextAfterEnter("50%"), "50%");
    EXPECT_EQ(ZoomTextAfterEnter(""), "%");
    EXPECT_EQ(ZoomPercent("12.5%"), 12.5);
    EXPECT_EQ(ZoomPercent(" 400%"), 400);
    EXPECT_FALSE(ZoomPercent("%"));
}

} // namespace
