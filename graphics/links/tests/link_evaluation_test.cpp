// Evaluation of the filled shapes' links: the three band rules at and around their limits, the
// switch and packed colours, the state table entry, the conditions, and the order of the colour
// decision (a later rule overriding an earlier one) with the rules that differ between shapes.
#include "graphics/links/link_evaluation.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/solid_rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dcs::graphics {
namespace {

RangeTable table(std::array<double, 5> limits)
{
    RangeTable t{};
    for (std::size_t i = 0; i < 5; ++i)
        t[i] = {static_cast<Color>(0xC1 + i), limits[i], 0};
    return t;
}

constexpr Color kNone = 0;

TEST(PictureBandRules, ValuesAtAndAroundTheLimits)
{
    const RangeTable t = table({10, 20, 30, 40, 50});
    struct Case {
        double v;
        Color halfOpen, open, halfOpenFiveLine, halfOpenFiveFill;
    };
    const Case cases[] = {
        {9.9, 0xC1, 0xC1, 0xC1, 0xC1}, {10, 0xC2, kNone, 0xC2, 0xC2}, {15, 0xC2, 0xC2, 0xC2, 0xC2},
        {25, 0xC3, 0xC3, 0xC3, 0xC3},  {40, 0xC5, kNone, 0xC5, 0xC5}, {45, 0xC5, 0xC5, 0xC5, 0xC5},
        {50, 0xC5, kNone, kNone, 0xC5}, {1000, 0xC5, 0xC5, 0xC5, 0xC5},
    };
    auto colour = [&](double v, BandRule rule, BandTable which = BandTable::Line) {
        return BandColour(t, v, rule, which).value_or(kNone);
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colour(c.v, BandRule::HalfOpenFourLimits), c.halfOpen) << c.v;
        EXPECT_EQ(colour(c.v, BandRule::OpenFiveLimits), c.open) << c.v;
        EXPECT_EQ(colour(c.v, BandRule::HalfOpenFiveLimits), c.halfOpenFiveLine) << c.v;
        EXPECT_EQ(colour(c.v, BandRule::HalfOpenFiveLimits, BandTable::Fill), c.halfOpenFiveFill) << c.v;
    }
    // The last band of the five-limit rules needs L4 below (or at) L5; NaN takes no band.
    const RangeTable down = table({10, 20, 30, 40, 35});
    EXPECT_EQ(BandColour(down, 45, BandRule::OpenFiveLimits), std::nullopt);
    EXPECT_EQ(BandColour(down, 45, BandRule::HalfOpenFiveLimits, BandTable::Fill), std::nullopt);
    EXPECT_EQ(BandColour(down, 45, BandRule::HalfOpenFourLimits), Color{0xC5});
    EXPECT_EQ(BandColour(t, std::nan(""), BandRule::HalfOpenFourLimits), std::nullopt);
}

TEST(PictureLinkPieces, SwitchPackedBitsStateEntriesAndConditions)
{
    const RangeTable t = table({0, 0, 0, 0, 0});
    const std::tuple<int, int, std::optional<Color>> states[] = {
        {1, 1, 0xC1}, {1, 0, 0xC2}, {0, 1, 0xC3}, {0, 0, 0xC4}, {2, 0, std::nullopt}, {1, -1, std::nullopt}};
    for (auto [first, second, colour] : states)
        EXPECT_EQ(SwitchColour(t, first, second), colour) << first << second;

    EXPECT_EQ(PackedBit(0x80000000u, 31), 1);
    EXPECT_EQ(PackedBit(0xFFFFFFFFu, 32), 0);
    EXPECT_EQ(PackedBit(0xFFFFFFFFu, -1), 0);

    StateTable st;
    st.entries[1].name = "B";
    st.entries[4].name = "E";
    st.entries[6].fillOn = 1;
    std::array<int, kStateTableEntries> values{0, 1, 0, 0, 1, 0, 1, 0, 0};
    EXPECT_EQ(ActiveStateEntry(st, values), &st.entries[1]);
    values[1] = 2;
    EXPECT_EQ(ActiveStateEntry(st, values), &st.entries[4]); // entry 7 at 1 has no name
    StateTableEntry e{0x10, 0x20, 0x30, "E", 0, 0, 0, 1, 0, 1};
    EXPECT_EQ(StateEntryFill(e, 1, 1), Color{0x30});
    EXPECT_EQ(StateEntryFill(e, 1, 0), Color{0x10});
    EXPECT_EQ(StateEntryFill(e, 0, 1), Color{0x10});
    EXPECT_EQ(StateEntryLine(e, 1, 1), std::nullopt);

    const std::tuple<int, double, bool> conditions[] = {{0, 50.5, true}, {0, 50, false}, {1, 49.5, true},
                                                         {1, 50, false}, {2, 50.09, true}, {2, 50.1, false},
                                                         {3, 0, false}};
    for (auto [condition, v, holds] : conditions)
        EXPECT_EQ(ValueConditionHolds(condition, 50, v), holds) << condition << " " << v;
}

TEST(PictureLinkDecision, LaterRulesOverrideEarlierOnes)
{
    CSolidRect r({0, 0, 10, 10}, 0x111111, 0x222222, 1);
    r.backColour = 0xBB;
    r.linkKind = 1;
    r.stateTable.on = 1;
    r.stateTable.entries[0] = {0x31, 0x32, 0x33, "A", 0, 0, 0, 1, 1, 0};
    LinkInputs in;
    in.entryValues[0] = 1;
    const LinkRules rect;
    EXPECT_EQ(EvaluateFilledLinks(r, in, rect), (ShapeLook{0x32, 0x31, false}));
    // The digital colours come after the state table.
    r.stateColourOn = 1;
    r.stateColour0 = 0xA0;
    EXPECT_EQ(EvaluateFilledLinks(r, in, rect), (ShapeLook{0x32, 0xA0, false}));
    // A shape without state table (the rounded rectangle) ignores it.
    LinkRules noTable;
    noTable.stateTable = false;
    EXPECT_EQ(EvaluateFilledLinks(r, in, noTable).line, 0x111111u);

    // Hiding on the second state: link kinds 1 and 3, or 1 alone for the polygon. The rectangle's
    // sheet keeps a digital link's state in hideCondition (the ellipse's in hideState), a packed
    // link's in hideState.
    r.hideOn = 1;
    r.hideCondition = 1;
    in.secondState = 1;
    EXPECT_EQ(EvaluateFilledLinks(r, in, rect), (ShapeLook{0xBB, 0xBB, true}));
    r.linkKind = 3;
    EXPECT_FALSE(EvaluateFilledLinks(r, in, rect).hidden);
    r.hideState = 1;
    EXPECT_TRUE(EvaluateFilledLinks(r, in, rect).hidden);
    CSolEllipse e({0, 0, 10, 10}, 0x111111, 0x222222, 1);
    e.linkKind = 1;
    e.hideOn = 1;
    e.hideCondition = 1;
    EXPECT_FALSE(EvaluateFilledLinks(e, in, rect).hidden);
    e.hideState = 1;
    EXPECT_TRUE(EvaluateFilledLinks(e, in, rect).hidden);
    LinkRules polygon;
    polygon.digitalHideOnPacked = false;
    EXPECT_FALSE(EvaluateFilledLinks(r, in, polygon).hidden);
    // Nothing hides or blinks a three-position switch.
    r.linkKind = 2;
    r.blink = 1;
    r.blinkState = 1;
    EXPECT_FALSE(EvaluateFilledLinks(r, in, rect).hidden);

    // Blinking: on the second state, or on an unacknowledged alarm (digital blink state 2) unless
    // the alarm tests are left out; only while the blink phase is 0; hidden where a blink hides.
    r.hideOn = 0;
    r.linkKind = 1;
    r.blinkState = 2;
    in.alarmAcknowledged = 0;
    EXPECT_EQ(EvaluateFilledLinks(r, in, rect), (ShapeLook{0xBB, 0xBB, true}));
    LinkRules fullRepaint;
    fullRepaint.alarmTests = false;
    EXPECT_FALSE(EvaluateFilledLinks(r, in, fullRepaint).line == 0xBB);
    LinkRules ellipse;
    ellipse.blinkHides = false;
    EXPECT_EQ(EvaluateFilledLinks(r, in, ellipse), (ShapeLook{0xBB, 0xBB, false}));
    in.blinkPhase = 1;
    EXPECT_NE(EvaluateFilledLinks(r, in, rect).fill, 0xBBu);
    // An analog blink on condition 3 is the alarm's.
    r.linkKind = 0;
    r.blinkCondition = kAlarmCondition;
    in.blinkPhase = 0;
    EXPECT_TRUE(EvaluateFilledLinks(r, in, rect).hidden);
    in.alarmAcknowledged = 1;
    EXPECT_FALSE(EvaluateFilledLinks(r, in, rect).hidden);
}

} // namespace
} // namespace dcs::graphics
