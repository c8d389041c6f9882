// The rules the property pages show and the reading of typed numbers.
#include "graphics/model/page_rules.h"
#include "graphics/model/value_checks.h"

#include <gtest/gtest.h>

#include <tuple>

#include <clocale>

using namespace dcs;
using namespace dcs::graphics;

namespace {

// Checks the rules behind the property pages without any window. Plain functions decide which link
// pages appear, what a type code offers and which stations can be chosen. SummariseLinks turns the
// settings of the colour, blink and hide or move pages into texts, colours and a count on
// BasicPage, and ColourPreviewOf lays out its bands and labels from that page alone, so the
// summary has to be made first. The value checks read typed text and return either a value or a
// message for the user.
TEST(PageRules, LinkPagesFollowTheBoxes)
{
    using P = LinkPage;
    // Hide and move share one page, so ticking both still lists it once. The pages come in the
    // fixed order colour, blink, hide and move.
    const struct {
        bool colour, blink, hide, move;
        std::vector<P> pages;
    } cases[] = {
        {false, false, false, false, {}},
        {true, false, false, false, {P::Colour}},
        {false, true, false, false, {P::Blink}},
        {false, false, true, false, {P::HideMove}},
        {false, false, false, true, {P::HideMove}},
        {false, false, true, true, {P::HideMove}},
        {true, true, true, true, {P::Colour, P::Blink, P::HideMove}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkPagesOf(c.colour, c.blink, c.hide, c.move), c.pages)
            << c.colour << c.blink << c.hide << c.move;
}

TEST(PageRules, OwnersAndEntries)
{
    // Code 24 is the one a group carries: it is offered neither a colour change nor a move.
    EXPECT_TRUE(OffersColourChange(1));
    EXPECT_TRUE(OffersColourChange(6));
    EXPECT_FALSE(OffersColourChange(24));
    EXPECT_FALSE(OffersMove(1));
    EXPECT_FALSE(OffersMove(24));
    EXPECT_TRUE(OffersMove(2));
    EXPECT_TRUE(OffersMove(0)) << "the ellipse passes no type code";
    EXPECT_FALSE(OffersMoveChoice(24));
    EXPECT_TRUE(OffersMoveChoice(10));

    EXPECT_EQ(ShownPatternEntry(0), 0);
    EXPECT_EQ(ShownPatternEntry(7), 7);
    // Entries 0 to 7 are shown as they are; anything outside gives -1.
    EXPECT_EQ(ShownPatternEntry(8), -1);
    EXPECT_EQ(ShownPatternEntry(14), -1);
    EXPECT_EQ(ShownPatternEntry(-1), -1);
    // Entry 6 is stored as 0, while its neighbours 5 and 7 keep their numbers.
    EXPECT_EQ(StoredPatternEntry(6), 0);
    EXPECT_EQ(StoredPatternEntry(5), 5);
    EXPECT_EQ(StoredPatternEntry(7), 7);

    for (int i : {8, 9, 10, 11})
        EXPECT_TRUE(ShowsShapePercent(i)) << i;
    for (int i : {-1, 0, 4, 7, 12})
        EXPECT_FALSE(ShowsShapePercent(i)) << i;

    EXPECT_EQ(PointKindName(0), "AI");
    EXPECT_EQ(PointKindName(4), "DI");
    EXPECT_EQ(PointKindName(8), "TM");
    // An index past the last kind gives an empty name instead of reading beyond the table.
    EXPECT_EQ(PointKindName(9), "");
}

TEST(PageRules, StationChoicesComeFromTheDatabaseWithTheCurrentOneFirst)
{
    PointDatabase db;
    // Station 3 occurs twice to show that repeated nodes give one choice.
    for (int s : {3, 5, 3, 9}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
    }
    EXPECT_EQ(StationChoices(db, 5), (std::vector<int>{3, 5, 9}));
    // A current station missing from the database is put in front; one already listed, like 5
    // above, keeps its place.
    EXPECT_EQ(StationChoices(db, 1), (std::vector<int>{1, 3, 5, 9}));
    EXPECT_EQ(StationChoices(PointDatabase{}, 1), (std::vector<int>{1}));
}

TEST(PageRules, SummariesOfPage219ComeFromTheLinkPages)
{
    BasicPage b;
    b.changeColour = b.blink = b.hide = b.move = true;
    // Old texts are set beforehand, so it shows which rows a summary writes and which it leaves
    // alone.
    b.hideKindText = "old";
    b.hidePointName = "OLD_TAG";
    ColourPage c;
    c.linkKind = 2;
    c.firstPoint.name = "DI_1";
    c.secondPoint.name = "DI_2";
    c.switchColours = {1, 2, 3, 4};
    BlinkPage k;
    k.choice = 0;
    k.analogPoint.name = "AI_7";
    k.value = 1.5;
    k.condition = 0;
    HideMovePage h;
    h.choice = 3;
    h.movePoint.name = "AI_MOVE";
    SummariseLinks(b, c, k, h);
    EXPECT_EQ(b.colourKindText, "三位开关连接");
    EXPECT_EQ(b.colourPointName, "DI_1,DI_2");
    // The two switches give four combinations, so four labels are filled and the fifth stays
    // empty.
    EXPECT_EQ(b.summaryCount, 4);
    EXPECT_EQ(b.summaryLabels, (std::array<std::string, 5>{"11", "10", "01", "00", ""}));
    EXPECT_EQ(b.blinkKindText, "模拟量连接");
    EXPECT_EQ(b.blinkPointName, "AI_7");
    // Condition 0 prints as the greater-than sign, and the value 1.5 gets three decimals.
    EXPECT_EQ(b.blinkConditionText, " >  1.500");
    // The hide row keeps its texts on the move choice; the move row reads the move point.
    EXPECT_EQ(b.hideKindText, "old");
    EXPECT_EQ(b.hidePointName, "OLD_TAG");
    EXPECT_EQ(b.moveKindText, "模拟量移动");
    EXPECT_EQ(b.movePointName, "AI_MOVE");

    // Analog bands: five colours, the first four values printed; digital and packed rows.
    c.linkKind = 0;
    c.analogPoint.name = "LT_1";
    c.values = {10, 20.25, 50, 80, 100};
    k.choice = 1;
    k.digitalPoint.name = "DI_9";
    k.state = 1;
    // Choice 2 belongs to the hide row, so the old texts kept by the move choice above are now
    // replaced.
    h.choice = 2;
    SummariseLinks(b, c, k, h);
    EXPECT_EQ(b.colourKindText, "模拟量连接");
    EXPECT_EQ(b.summaryCount, 5);
    // Values are printed with one decimal, so 20.25 appears as 20.2. The fifth colour has no label
    // although its value is 100.
    EXPECT_EQ(b.summaryLabels, (std::array<std::string, 5>{"10.0", "20.2", "50.0", "80.0", ""}));
    EXPECT_EQ(b.blinkKindText, "开关量连接");
    EXPECT_EQ(b.blinkConditionText, " 1");
    EXPECT_EQ(b.hideKindText, "打包点连接");
    EXPECT_EQ(b.hidePointName, "");

    // Boxes off clear their rows.
    b.changeColour = b.blink = b.hide = b.move = false;
    SummariseLinks(b, c, k, h);
    for (const std::string* t : {&b.colourKindText, &b.blinkKindText, &b.hideKindText, &b.moveKindText,
                                 &b.blinkPointName, &b.blinkConditionText})
        EXPECT_EQ(*t, "");
    EXPECT_EQ(b.summaryCount, 0);
}

TEST(PageRules, SwatchesAndPreviewStandAtTheirPixels)
{
    // Swatches 0 to 4 step by 40 pixels, from 140 to 300; 7 to 10 are narrower and step by 25,
    // from 300 to 375.
    const struct {
        int index;
        PageRect rect;
    } swatches[] = {
        {0, {140, 75, 180, 95}},   {4, {300, 75, 340, 95}},   {5, {300, 145, 340, 165}}, {6, {340, 145, 380, 165}},
        {7, {300, 210, 325, 230}}, {10, {375, 210, 400, 230}}, {11, {300, 285, 340, 305}}, {12, {340, 285, 380, 305}},
    };
    for (const auto& s : swatches)
        EXPECT_EQ(ColourPageSwatch(s.index), s.rect) << s.index;

    BasicPage b;
    b.changeColour = true;
    ColourPage c;
    c.values = {10, 20.25, 50, 80, 100};
    c.colours = {1, 2, 3, 4, 5};
    SummariseLinks(b, c, {}, {});
    ColourPreview p = ColourPreviewOf(b);
    // The size is asserted before any band is read, because an index past the end would be
    // undefined.
    ASSERT_EQ(p.bands.size(), 5u);
    // The bands share a strip from 340 to 440: five are 20 wide, four are 25 and two are 50.
    EXPECT_EQ(p.bands[0].rect, (PageRect{340, 225, 360, 245}));
    EXPECT_EQ(p.bands[4].rect, (PageRect{420, 225, 440, 245}));
    EXPECT_EQ(p.bands[4].colour, 5u);
    ASSERT_EQ(p.labels.size(), 4u) << "the fifth value is not printed";
    EXPECT_EQ((std::tuple{p.labels[0].x, p.labels[0].y, p.labels[0].text}), (std::tuple{350, 248, std::string("10.0")}));
    // Labels stand at the middle of their band, in turn below the strip at 248 and above it at
    // 202. Band 1 runs from 360 to 380, hence 370.
    EXPECT_EQ((std::tuple{p.labels[1].x, p.labels[1].y, p.labels[1].text}), (std::tuple{370, 202, std::string("20.2")}));
    EXPECT_EQ((std::tuple{p.labels[3].x, p.labels[3].y}), (std::tuple{410, 202}));

    c.linkKind = 3;
    c.packedColour0 = 7;
    c.packedColour1 = 8;
    SummariseLinks(b, c, {}, {});
    p = ColourPreviewOf(b);
    ASSERT_EQ(p.bands.size(), 2u);
    EXPECT_EQ(p.bands[1].rect, (PageRect{390, 225, 440, 245}));
    EXPECT_EQ(p.bands[1].colour, 8u);
    // With two bands the second label stays below the strip, unlike the second label of the five.
    EXPECT_EQ((std::tuple{p.labels[1].x, p.labels[1].y, p.labels[1].text}), (std::tuple{418, 248, std::string("1")}));

    c.linkKind = 2;
    SummariseLinks(b, c, {}, {});
    p = ColourPreviewOf(b);
    ASSERT_EQ(p.bands.size(), 4u);
    EXPECT_EQ(p.bands[3].rect, (PageRect{415, 225, 440, 245}));
    EXPECT_EQ((std::tuple{p.labels[2].x, p.labels[2].text}), (std::tuple{395, std::string("01")}));

    b.changeColour = false;
    SummariseLinks(b, c, {}, {});
    EXPECT_TRUE(ColourPreviewOf(b).bands.empty()) << "no colour link, no preview";
}

TEST(ValueChecks, IntegersAndTheirRanges)
{
    // Spaces around the number and a leading plus are accepted, but the whole text must be read:
    // 1.5 and 12a are refused, as is a number too large for an int.
    const struct {
        const char* text;
        std::optional<int> value;
    } integers[] = {{"10", 10}, {" -7 ", -7}, {"+3", 3}, {"", {}}, {"1.5", {}}, {"12a", {}}, {"abc", {}},
                    {"99999999999", {}}};
    for (const auto& c : integers) {
        const auto r = CheckInteger(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.message, c.value ? "" : "请输入整数。") << c.text;
    }
    EXPECT_EQ(CheckIntegerInRange("5", 5, 50).value, 5);
    EXPECT_EQ(CheckIntegerInRange("50", 5, 50).value, 50);
    // Both limits belong to the range. Text that is no number gets the same message as a number
    // outside it, so the user sees the limits either way.
    for (const char* refused : {"4", "51", "", "x"}) {
        const auto r = CheckIntegerInRange(refused, 5, 50);
        EXPECT_FALSE(r.value) << refused;
        EXPECT_EQ(r.message, "请输入 5 到 50 之间的整数。") << refused;
    }
}

TEST(ValueChecks, NumbersReadWithAPointInAnyLocale)
{
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the text returned by the first, so the name is copied
    // before the locale changes.
    const std::string restore = saved ? saved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a decimal comma where the machine has it
    const struct {
        const char* text;
        std::optional<double> value;
    } numbers[] = {{"1.5", 1.5}, {" -2 ", -2.0}, {"3e2", 300.0}, {"+0.25", 0.25}, {"1,5", {}}, {"", {}},
                   {"inf", {}},  {"nan", {}},    {"1.5.", {}}};
    // EXPECT checks do not leave the test when they fail, so the locale is always put back after
    // the loop.
    for (const auto& c : numbers) {
        const auto r = CheckNumber(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.message, c.value ? "" : "请输入数值。") << c.text;
    }
    std::setlocale(LC_NUMERIC, restore.c_str());
    EXPECT_EQ(CheckNumberInRange("0.5", 0, 2).value, 0.5);
    EXPECT_EQ(CheckNumberInRange("2", 0, 2).value, 2.0);
    EXPECT_EQ(CheckNumberInRange("2.01", 0, 2).message, "请输入 0 到 2 之间的数值。");
    EXPECT_EQ(CheckNumberInRange("-0.1", 0, 2).message, "请输入 0 到 2 之间的数值。");
    // Numbers are written back without padding or trailing zeros: 100.0 gives 100, and 0.1 does
    // not show its binary rounding.
    EXPECT_EQ(NumberText(0.1), "0.1");
    EXPECT_EQ(NumberText(100.0), "100");
    EXPECT_EQ(NumberText(-2.5), "-2.5");
}

} // namespace
