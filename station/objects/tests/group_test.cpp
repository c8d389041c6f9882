// The station's group: member places, the state fill and blink, the state table recolouring the
// members and flashing, and the forwarding of moves.
#include "graphics/model/line.h"
#include "graphics/model/type_codes.h"
#include "station/objects/group.h"
#include "station/objects/solid_rect.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/objects/testing/station_fixture.h"

#include <gtest/gtest.h>

namespace dcs::station {
namespace {

using test::Drawn;
using test::drawn;
using test::Placed;
namespace code = graphics::type_code;

constexpr Color kGroupBack = 0x404040;

struct TwoMembers {
    std::shared_ptr<CSolidRect> left = Placed<CSolidRect>(code::CSolidRect, {0, 0, 1, 1});
    std::shared_ptr<graphics::CLine> right = std::make_shared<graphics::CLine>(0, 0, 1, 1, Color{0x10}, 1);
    std::shared_ptr<CGroup> group = std::make_shared<CGroup>();

    TwoMembers()
    {
        left->fillColour = 0x20;
        left->borderColour = 0x30;
        right->typeCode = code::CLine;
        group->TakeMembers({left, right}, {10, 20, 110, 70}, kGroupBack);
        group->memberRects[0] = {0.0f, 0.0f, 0.5f, 1.0f};
        group->memberRects[1] = {0.5f, 0.0f, 1.0f, 1.0f};
    }
    // Whether a redraw filled the group's rectangle in the background.
    bool Filled()
    {
        RecordingContext dc;
        group->DrawDynamic(dc);
        const auto calls = drawn(dc);
        return !calls.empty() && calls.back() == Drawn{"rect 10,20 110,70", kGroupBack, kGroupBack};
    }
};

TEST(StationGroup, MembersTakeTheirPlacesAndArePaintedInListOrder)
{
    TwoMembers g;
    RecordingContext dc;
    g.group->Draw(dc);
    EXPECT_EQ(g.left->position, (CRect{10, 20, 60, 70}));
    EXPECT_EQ(g.left->shapeRect, (CRect{10, 20, 60, 70}));
    EXPECT_EQ(g.right->position, (CRect{60, 20, 110, 70}));
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].text, "rect 10,20 60,70");

    // Moves are forwarded to the members.
    g.group->BeginMove(15, 25);
    g.group->MoveBy(5, 10);
    EXPECT_EQ(g.group->groupRect, (CRect{15, 30, 115, 80}));
    EXPECT_EQ(g.left->shapeRect, (CRect{15, 30, 65, 80}));
}

TEST(StationGroup, StateFillConditions)
{
    // The conditions as the group's sheet offers them: 0 ">", 1 "<=", 2 "报警未确认".
    TwoMembers g;
    g.group->linkKind = 0;
    g.group->hideOn = 1;
    const std::tuple<int, double, float, int, bool> cases[] = {
        {0, 50, 50.0f, 1, false}, {0, 50, 50.5f, 1, true}, {1, 50, 49.0f, 1, true}, {1, 50, 50.0f, 1, true},
        {1, 50, 50.5f, 1, false}, {2, 10, 10.0f, 0, true}, {2, 10, 10.0f, 1, false},
    };
    for (const auto& [condition, x, v, acknowledged, fills] : cases) {
        g.group->hideCondition = condition;
        g.group->hideThreshold = x;
        g.group->value = v;
        g.group->alarmAcknowledged = acknowledged;
        EXPECT_EQ(g.Filled(), fills) << condition << " " << v << " " << acknowledged;
    }
    // Digital and packed links: the first digital state against the state fill digital state; a
    // digital link's state 2 while its point's alarm is unacknowledged.
    for (int kind : {1, 3}) {
        g.group->linkKind = kind;
        g.group->hideState = 1;
        g.group->digitalState = 1;
        EXPECT_TRUE(g.Filled());
        g.group->digitalState = 0;
        EXPECT_FALSE(g.Filled());
    }
    g.group->linkKind = 1;
    g.group->hideState = 2;
    g.group->alarmAcknowledged = 0;
    EXPECT_TRUE(g.Filled());
    g.group->alarmAcknowledged = 1;
    EXPECT_FALSE(g.Filled());
}

TEST(StationGroup, ABlinkShowsOnEveryOtherTick)
{
    TwoMembers g;
    g.group->linkKind = 0;
    g.group->blink = 1;
    g.group->blinkCondition = 0;
    g.group->blinkThreshold = 5;
    g.group->value = 6;
    std::vector<bool> shown;
    for (int tick = 0; tick < 4; ++tick) {
        RecordingContext dc;
        g.group->Tick(dc);
        const auto calls = drawn(dc);
        shown.push_back(calls.back() == Drawn{"rect 10,20 110,70", kGroupBack, kGroupBack});
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

TEST(StationGroup, TheStateTableRecoloursTheMembersAndFlashes)
{
    TwoMembers g;
    auto& t = g.group->stateTable;
    t.on = 1;
    t.flashOn = 1;
    for (std::size_t i = 0; i < 9; ++i) {
        t.entries[i].name = i == 0 ? "" : "E" + std::to_string(i);
        t.entries[i].fillColour = static_cast<Color>(0xF0 + i);
        t.entries[i].lineColour = static_cast<Color>(0xE0 + i);
        t.entries[i].flashColour = static_cast<Color>(0xD0 + i);
        t.entries[i].fillOn = t.entries[i].lineOn = 1;
    }
    t.entries[1].flashOn = 1;
    // Entry 1 has no name, entry 2 (index 1) decides before entry 5, an entry at 2 is passed over.
    g.group->newEntryValues = {1, 1, 2, 0, 1, 0, 0, 0, 0};
    std::vector<std::pair<Color, Color>> seen;
    for (int tick = 0; tick < 4; ++tick) {
        RecordingContext dc;
        g.group->Tick(dc);
        seen.push_back({g.left->fillColour, g.right->lineColours[0]});
    }
    // The flash phase is flipped before the redraw: flash colour, entry colour, and so on.
    EXPECT_EQ(seen, (std::vector<std::pair<Color, Color>>{{0xD1, 0xD1}, {0xF1, 0xE1}, {0xD1, 0xD1}, {0xF1, 0xE1}}));
    EXPECT_EQ(g.left->borderColour, 0xE1u);

    // With no active entry the members keep the colours written last.
    g.group->newEntryValues = {};
    RecordingContext dc;
    g.group->Tick(dc);
    EXPECT_EQ(g.left->fillColour, 0xF1u);
}

} // namespace
} // namespace dcs::station
