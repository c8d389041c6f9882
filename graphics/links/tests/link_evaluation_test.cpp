// Evaluation of the filled shapes' links against point values: range colours, digital, switch
// and packed colours, and the blink and hide conditions.
#include "graphics/links/link_evaluation.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/solid_rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dcs::graphics {
namespace {

RangeTable table(std::array<double, 5> values)
{
    RangeTable t{};
    for (std::size_t i = 0; i < 5; ++i)
        t[i] = {static_cast<Color>(10 + i), values[i], 15};
    return t;
}

TEST(PictureRangeColour, EachRangeFromItsLowerValueBelowItsUpper)
{
    const RangeTable t = table({10, 20, 30, 40, 999});
    const std::pair<double, Color> cases[] = {{9.99, 10}, {10, 11}, {19.99, 11}, {20, 12}, {30, 13},
                                              {39.99, 13}, {40, 14}, {1e9, 14}};
    for (auto [v, colour] : cases)
        EXPECT_EQ(RangeColour(t, v), colour) << v;
}

TEST(PictureRangeColour, AMiddleColourNeedsItsUpperValueNotBelowItsLower)
{
    // t1 < t0: range 1 is never taken; a value from t0 on falls to range 2.
    const RangeTable t = table({10, 5, 30, 40, 0});
    EXPECT_EQ(RangeColour(t, 12), Color{12});
    EXPECT_EQ(RangeColour(t, 7), Color{10});
    // t3 < t2: range 3 is never taken.
    const RangeTable u = table({10, 20, 30, 25, 0});
    EXPECT_EQ(RangeColour(u, 27), Color{12});
    EXPECT_EQ(RangeColour(u, 31), Color{14});
    // A value that compares with nothing is in no range: the shape keeps its colour.
    EXPECT_EQ(RangeColour(u, std::nan("")), std::nullopt);
}

TEST(PictureLinkColours, AnalogDigitalSwitchAndPacked)
{
    CSolidRect r({0, 0, 10, 10}, 0x111111, 0x222222, 1);
    r.fillRanges = table({10, 20, 30, 40, 0});
    r.borderRanges = table({1, 2, 3, 4, 0});
    r.linkKind = 0;
    LinkInputs in;
    in.point.value = 25;
    EXPECT_EQ(EvaluateFilledLinks(r, in).fill, 0x222222u); // no range flag
    r.fillRangeOn = 1;
    r.borderRangeOn = 1;
    ShapeLook look = EvaluateFilledLinks(r, in);
    EXPECT_EQ(look.fill, Color{12});
    EXPECT_EQ(look.border, Color{14});

    r.linkKind = 1;
    r.stateColourOn = 1;
    r.stateColour0 = 0xA0;
    r.stateColour1 = 0xA1;
    in.point.state = 1;
    EXPECT_EQ(EvaluateFilledLinks(r, in).fill, 0xA1u);

    r.linkKind = 2;
    const std::tuple<int, int, Color> states[] = {{1, 1, 10}, {1, 0, 11}, {0, 1, 12}, {0, 0, 13}};
    for (auto [first, second, colour] : states) {
        in.point.state = first;
        in.second.state = second;
        EXPECT_EQ(EvaluateFilledLinks(r, in).fill, colour) << first << second;
    }

    r.linkKind = 3;
    r.packedBit = 5;
    in.packedWord = 1u << 5;
    EXPECT_EQ(EvaluateFilledLinks(r, in).fill, 0xA1u);
    in.packedWord = ~(1u << 5);
    EXPECT_EQ(EvaluateFilledLinks(r, in).fill, 0xA0u);
    r.packedBit = 40;
    EXPECT_EQ(EvaluateFilledLinks(r, in).fill, 0xA0u);
}

TEST(PictureLinkConditions, BlinkAndHide)
{
    CSolEllipse e({0, 0, 10, 10}, 0, 0, 1);
    e.blink = 1;
    e.hideOn = 1;
    e.linkKind = 0;
    e.blinkCondition = 0;
    e.blinkThreshold = 50;
    e.hideCondition = 1;
    e.hideThreshold = 10;
    LinkInputs in;
    in.point.value = 50;
    EXPECT_FALSE(EvaluateFilledLinks(e, in).blinking); // not above
    in.point.value = 50.5;
    EXPECT_TRUE(EvaluateFilledLinks(e, in).blinking);
    EXPECT_FALSE(EvaluateFilledLinks(e, in).hidden);
    in.point.value = 10;
    EXPECT_TRUE(EvaluateFilledLinks(e, in).hidden); // at or below
    e.blinkCondition = 2;
    in.point.alarmUnacknowledged = true;
    EXPECT_TRUE(EvaluateFilledLinks(e, in).blinking);

    // Digital: the point kept in highLimit and lowLimit; the ellipse's hide state in hideState,
    // the rectangle's in hideCondition.
    e.linkKind = 1;
    e.blinkState = 0;
    e.hideState = 1;
    e.hideCondition = 0;
    in.second.state = 1;
    EXPECT_FALSE(EvaluateFilledLinks(e, in).blinking);
    EXPECT_TRUE(EvaluateFilledLinks(e, in).hidden);
    CSolidRect r({0, 0, 10, 10}, 0, 0, 1);
    r.hideOn = 1;
    r.linkKind = 1;
    r.hideCondition = 1;
    r.hideState = 0;
    EXPECT_TRUE(EvaluateFilledLinks(r, in).hidden);

    // Packed: the state of the bit.
    r.linkKind = 3;
    r.packedBit = 2;
    r.hideState = 0;
    in.packedWord = 0;
    EXPECT_TRUE(EvaluateFilledLinks(r, in).hidden);
    in.packedWord = 4;
    EXPECT_FALSE(EvaluateFilledLinks(r, in).hidden);
}

} // namespace
} // namespace dcs::graphics
