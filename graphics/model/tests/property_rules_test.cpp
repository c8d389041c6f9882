// What the property dialogs of the filled shapes, the line, the group, the polyline, the text and
// the 3D shape are given and what the objects take back.
#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/line.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/outline_shape.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"

#include <gtest/gtest.h>

#include <functional>

namespace dcs::graphics {
namespace {

// Dialogs that record what they were given and let the test edit it; OK unless told otherwise.
struct FakeDialogs : PropertyDialogs {
    // The answer of all four dialogs. The edit functions run even when it is false, so a cancelled
    // dialog still hands back changed data that the owner has to ignore.
    bool ok = true;
    // The default edits do nothing, so OK returns exactly what the object put in.
    std::function<void(DynamicSheet&)> editSheet = [](DynamicSheet&) {};
    std::function<void(AnimationLinkData&)> editLink = [](AnimationLinkData&) {};
    std::function<void(ShapeSheet&)> editShape = [](ShapeSheet&) {};
    std::function<void(TextDialogData&)> editText = [](TextDialogData&) {};
    // Holds the last dynamic sheet only. Tests of the link, text and shape dialogs copy their data
    // inside their own edit function.
    DynamicSheet shown;
    // Empty unless a test adds points; the objects reach it through Points() to look up a point
    // they hold only by number.
    PointDatabase db;

    bool RunDynamicSheet(DynamicSheet& s) override
    {
        // The copy has to come before the edit, or the test would see its own changes instead of
        // what the object supplied.
        shown = s;
        editSheet(s);
        return ok;
    }
    bool RunAnimationLinkDialog(AnimationLinkData& d) override
    {
        editLink(d);
        return ok;
    }
    bool RunShapeSheet(ShapeSheet& s) override
    {
        editShape(s);
        return ok;
    }
    bool RunTextDialog(TextDialogData& d) override
    {
        editText(d);
        return ok;
    }
    const PointDatabase& Points() const override { return db; }
};

// Makes a shape with border 0x111111, fill 0x222222, line width 2 and a rectangle 100 wide and 50
// high, the values the page-one test expects back.
template <class T>
std::unique_ptr<T> filled()
{
    // The constructors differ in their arguments, so the choice must be made at compile time: with
    // a plain if, each type would have to accept all three calls.
    if constexpr (std::is_same_v<T, CSolRoundRect>)
        return std::make_unique<T>(CRect{10, 20, 110, 70}, 0.5f, 0x111111, 0x222222, 2);
    else if constexpr (std::is_same_v<T, CSolPolygon>)
        return std::make_unique<T>(CRect{10, 20, 110, 70}, VertexArray{}, 0, 0x111111, 0x222222, 2);
    else
        return std::make_unique<T>(CRect{10, 20, 110, 70}, 0x111111, 0x222222, 2);
}

TEST(PictureFilledSheet, NewEllipseDefaults)
{
    CSolEllipse e({0, 0, 10, 10}, 0x0000FF, 0x00FF00, 2);
    // The ranges start in the shape's own fill colour, the third constructor argument, so a fresh
    // ellipse has no foreign colour in them.
    for (const ColourRange& r : e.fillRanges)
        EXPECT_EQ(r, (ColourRange{0x00FF00, 1.0, 15}));
    const Color border[] = {0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFFFFFF};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(e.borderRanges[i].colour, border[i]);
    // -1 means no link kind chosen yet, the value for which LinkKindName returns an empty text.
    EXPECT_EQ(e.linkKind, -1);
    EXPECT_EQ(e.packedStation, 1);
    EXPECT_EQ(e.gradientSteps, 5);
    EXPECT_EQ(e.stateColour0, 0xC0C0C0u);
    EXPECT_EQ(e.pointName, "AI_001");
}

TEST(PictureFilledSheet, CancelChangesNothing)
{
    auto e = filled<CSolEllipse>();
    e->blink = 1;
    e->linkKind = 3;
    FakeDialogs d;
    // Cancel, although the edit below still changes the sheet. The object must copy from the sheet
    // only after the dialog has returned true.
    d.ok = false;
    d.editSheet = [](DynamicSheet& s) {
        s.basic.left = 999;
        s.basic.blink = false;
    };
    EXPECT_FALSE(e->EditProperties(d));
    EXPECT_EQ(e->shapeRect, (CRect{10, 20, 110, 70}));
    EXPECT_EQ(e->blink, 1);
}

TEST(PictureFilledSheet, PageOneGetsTheStaticAttributesAndTheSheetItsTitle)
{
    auto r = filled<CSolidRect>();
    r->typeCode = 2;
    r->hatchStyle = 3;
    // The page's changeColour box has no field of its own in the object; this flag, with link kind
    // 0, is what ticks it below.
    r->fillRangeOn = 1;
    r->linkKind = 0;
    FakeDialogs d;
    r->EditProperties(d);
    EXPECT_EQ(d.shown.title, "实矩形属性");
    const BasicPage& b = d.shown.basic;
    EXPECT_EQ(b.fillColour, 0x222222u);
    EXPECT_EQ(b.borderColour, 0x111111u);
    EXPECT_EQ(b.patternEntry, 3);
    // The width list counts from zero, so line width 2 is entry 1.
    EXPECT_EQ(b.lineWidthIndex, 1);
    // The page takes a size where the object holds edges: 110 - 10 gives 100 and 70 - 20 gives 50.
    EXPECT_EQ((std::array<int, 4>{b.left, b.top, b.width, b.height}), (std::array<int, 4>{10, 20, 100, 50}));
    EXPECT_EQ(b.ownerTypeCode, 2);
    EXPECT_TRUE(b.changeColour);
    EXPECT_EQ(b.colourKindText, "模拟量");
    EXPECT_EQ(b.summaryCount, 5);
    // A PointChoice is name, station, kind and number, in that order.
    EXPECT_EQ(d.shown.colour.analogPoint, (PointChoice{"AI_001", 1, 0, 0}));
}

// An object binds one point, yet here two pages supply one. The move is taken after the colour, so
// AM_7 replaces AI_5, while the colour page's ranges and flag stay.
TEST(PictureFilledSheet, ColourAndMoveTogetherLeaveTheMovePointBound)
{
    auto e = filled<CSolEllipse>();
    FakeDialogs d;
    d.editSheet = [](DynamicSheet& s) {
        s.basic.changeColour = true;
        s.basic.move = true;
        s.colour.linkKind = 0;
        s.colour.analogPoint = {"AI_5", 2, 0, 5};
        s.colour.values = {1, 2, 3, 4, 5};
        // Choice 3 goes with the move; the hide tests use 0 for an analog point and 1 for a
        // digital one.
        s.hideMove.choice = 3;
        s.hideMove.movePoint = {"AM_7", 3, 6, 7};
        s.hideMove.low = 0;
        s.hideMove.high = 100;
        s.hideMove.distance = 50;
        s.hideMove.direction = 2;
    };
    ASSERT_TRUE(e->EditProperties(d));
    EXPECT_EQ(e->linkKind, 0);
    EXPECT_EQ(BoundPoint(*e), (PointChoice{"AM_7", 3, 6, 7}));
    EXPECT_EQ(e->fillRangeOn, 1);
    EXPECT_EQ(e->fillRanges[4].value, 5.0);
    EXPECT_EQ(e->moveOn, 1);
    EXPECT_EQ(e->moveHigh, 100.0);
    EXPECT_EQ(e->moveDistance, 50);
    EXPECT_EQ(e->moveDirection, 2);
    // Switching the move on records the present rectangle as the place the movement starts from.
    EXPECT_EQ(e->moveOrigin, e->shapeRect);
}

TEST(PictureFilledSheet, FirstPatternEntryLeavesTheEllipseButSetsTheOthers)
{
    auto check = [](FilledShape& s, bool ellipse) {
        // Both start values differ from what entry 0 would set, so a shape that takes the entry
        // and one that ignores it can be told apart.
        s.fillMode = 0;
        s.hatchStyle = 4;
        FakeDialogs d;
        d.editSheet = [](DynamicSheet& sheet) { sheet.basic.patternEntry = 0; };
        // A fatal assertion leaves only this lambda, which must return void for it to compile; the
        // later checks still run.
        ASSERT_TRUE(s.EditProperties(d));
        EXPECT_EQ(s.fillMode, ellipse ? 0 : 1);
        EXPECT_EQ(s.hatchStyle, ellipse ? 4 : 0);
    };
    check(*filled<CSolEllipse>(), true);
    check(*filled<CSolidRect>(), false);
    check(*filled<CSolRoundRect>(), false);
    check(*filled<CSolPolygon>(), false);
    // Entry 6 (hollow) sets the hatch but not the fill mode.
    auto r = filled<CSolidRect>();
    FakeDialogs d;
    // Entry 0 set the fill mode to 1 on this same class, so the 0 expected below shows that entry
    // 6 leaves the mode as it was.
    d.editSheet = [](DynamicSheet& sheet) { sheet.basic.patternEntry = 6; };
    r->EditProperties(d);
    EXPECT_EQ(r->hatchStyle, 6);
    EXPECT_EQ(r->fillMode, 0);
}

TEST(PictureFilledSheet, ThreePositionSwitchShowsTheSecondPointLookedUp)
{
    auto e = filled<CSolEllipse>();
    e->linkKind = 2;
    // With link kind 2 the two limits do not hold limits: the high one is the second point's kind,
    // 4, and the low one its number, 12.
    e->highLimit = 4.0f; // DI
    e->lowLimit = 12.0f;
    e->borderRanges[3].colour = 0x445566;
    FakeDialogs d;
    auto di = std::make_shared<CDataDI>();
    di->m_pointNumber = 12;
    // The test gives the ellipse neither the station nor the tag, so the 5 and DI_PUMP expected
    // below have to come from this entry, found by kind and number.
    di->m_station = 5;
    di->m_tag = "DI_PUMP";
    d.db.listDataDI.AddTail(di);
    d.ok = false;
    e->EditProperties(d);
    EXPECT_TRUE(d.shown.basic.changeColour);
    EXPECT_EQ(d.shown.colour.secondPoint, (PointChoice{"DI_PUMP", 5, 4, 12}));
    EXPECT_EQ(d.shown.colour.firstPoint, (PointChoice{"AI_001", 1, 0, 0}));
    // The colours for the switch positions are shown from the border ranges, entry by entry, so
    // this is the colour set on borderRanges[3] above.
    EXPECT_EQ(d.shown.colour.switchColours[3], 0x445566u);
}

TEST(PictureFilledSheet, SwitchingColourOffClearsTheFlagsButKeepsTheRanges)
{
    auto r = filled<CSolidRect>();
    // The three flags stand for different kinds of colour link, and clearing the one box on page
    // one has to clear them together.
    r->fillRangeOn = r->stateColourOn = r->stateLineColourOn = 1;
    r->fillRanges[2] = {0x777777, 42.0, 15};
    FakeDialogs d;
    d.editSheet = [](DynamicSheet& s) { s.basic.changeColour = false; };
    ASSERT_TRUE(r->EditProperties(d));
    EXPECT_EQ(r->fillRangeOn, 0);
    EXPECT_EQ(r->stateColourOn, 0);
    EXPECT_EQ(r->stateLineColourOn, 0);
    // The colour and value survive although no flag uses them now, so the earlier settings are not
    // lost when colour is switched off.
    EXPECT_EQ(r->fillRanges[2], (ColourRange{0x777777, 42.0, 15}));
}

TEST(PictureFilledSheet, EmptyPointNamesChangeNothingExceptOnTheEllipse)
{
    auto edit = [](DynamicSheet& s) {
        s.basic.blink = true;
        s.blink.choice = 0;
        // The 9s and the 77 are unlike the defaults, so a field taken despite the empty name would
        // show.
        s.blink.analogPoint = {"", 9, 9, 9};
        s.blink.value = 77.0;
        s.blink.condition = 1;
    };
    auto r = filled<CSolidRect>();
    FakeDialogs d;
    d.editSheet = edit;
    ASSERT_TRUE(r->EditProperties(d));
    EXPECT_EQ(r->blink, 1);
    // The blink flag was taken, but with no point name the rest of the page is skipped: the
    // threshold stays 1.0 instead of 77 and the old binding remains.
    EXPECT_EQ(r->blinkThreshold, 1.0);
    EXPECT_EQ(r->blinkCondition, 0);
    EXPECT_EQ(BoundPoint(*r), (PointChoice{"AI_001", 1, 0, 0}));
    auto e = filled<CSolEllipse>();
    ASSERT_TRUE(e->EditProperties(d));
    // The ellipse makes no such check and takes the whole page, so it ends up bound to a point
    // with an empty name.
    EXPECT_EQ(e->blinkThreshold, 77.0);
    EXPECT_EQ(BoundPoint(*e), (PointChoice{"", 9, 9, 9}));
}

TEST(PictureFilledSheet, DigitalHideStateIsHeldInHideConditionExceptOnTheEllipse)
{
    auto edit = [](DynamicSheet& s) {
        s.basic.hide = true;
        s.hideMove.choice = 1;
        s.hideMove.digitalPoint = {"DI_3", 2, 4, 3};
        s.hideMove.state = 1;
    };
    FakeDialogs d;
    d.editSheet = edit;
    auto e = filled<CSolEllipse>();
    ASSERT_TRUE(e->EditProperties(d));
    // The ellipse keeps the digital state in its own field. The point goes into the second point's
    // name, and its kind 4 and number 3 go into the two limits.
    EXPECT_EQ(e->hideState, 1);
    EXPECT_EQ(e->hideCondition, 0);
    EXPECT_EQ(e->secondPointName, "DI_3");
    EXPECT_EQ(e->highLimit, 4.0f);
    EXPECT_EQ(e->lowLimit, 3.0f);
    EXPECT_EQ(e->linkKind, 1);
    auto p = filled<CSolPolygon>();
    ASSERT_TRUE(p->EditProperties(d));
    // The same input on a polygon: state 1 lands in the condition field, and hideState stays 0.
    // Code that reads the hide state has to know which class it has.
    EXPECT_EQ(p->hideCondition, 1);
    EXPECT_EQ(p->hideState, 0);
    // The next sheet shows the held state again.
    p->EditProperties(d);
    // The sheet is copied before the edit runs, so this 1 was read back from hideCondition and is
    // not the value the edit sets again.
    EXPECT_EQ(d.shown.hideMove.state, 1);
}

// Page 219's point names are summaries of the link pages: the owners take them from the pages'
// data, whatever text the sheet hands back in them.
TEST(PictureFilledSheet, OwnersTakePage219sPointNamesFromTheLinkPages)
{
    FakeDialogs d;
    d.editSheet = [](DynamicSheet& s) {
        s.basic.hide = true;
        // This text differs from the DI_9 on the link page, so an owner that copied the page's
        // summary would end up with the wrong name.
        s.basic.hidePointName = "TYPED_OVER";
        s.hideMove.choice = 1;
        s.hideMove.digitalPoint = {"DI_9", 2, 4, 9};
        s.hideMove.state = 0;
    };
    auto e = filled<CSolEllipse>();
    // A third name, which rules out that the old binding was simply left in place.
    e->pointName = "AI_OLD";
    ASSERT_TRUE(e->EditProperties(d));
    EXPECT_EQ(e->pointName, "DI_9") << "the ellipse names its point after the hide summary";
}

TEST(PictureFilledSheet, PackedPointsTakeTheirFourFieldsAndPackedKindIsThePagesThirdChoice)
{
    auto r = filled<CSolidRect>();
    FakeDialogs d;
    d.editSheet = [](DynamicSheet& s) {
        s.basic.changeColour = true;
        s.colour.linkKind = 3;
        // The four fields are station, block, type and bit, the order in which the object's packed
        // members are compared below.
        s.colour.packed = {4, 17, 2, 9};
        s.colour.packedColour1 = 0x0000FF;
        s.basic.blink = true;
        // The page offers three choices counted from 0, so its entry 2 is the packed point that
        // the object stores as link kind 3.
        s.blink.choice = 2;
        s.blink.packed = {4, 17, 2, 9};
        s.blink.packedState = 1;
    };
    ASSERT_TRUE(r->EditProperties(d));
    EXPECT_EQ(r->linkKind, 3);
    EXPECT_EQ((std::array<int, 4>{r->packedStation, r->packedBlock, r->packedType, r->packedBit}),
              (std::array<int, 4>{4, 17, 2, 9}));
    // A packed link switches on the state colours, which are separate from the five value ranges
    // of an analog link.
    EXPECT_EQ(r->stateColourOn, 1);
    EXPECT_EQ(r->stateColour1, 0x0000FFu);
    EXPECT_EQ(r->blinkState, 1);
    // The second run shows the mapping in reverse: link kind 3 has to come back as choice 2, with
    // the four packed fields filled from the object.
    r->EditProperties(d);
    EXPECT_EQ(d.shown.blink.choice, 2);
    EXPECT_EQ(d.shown.colour.packed, (PackedChoice{4, 17, 2, 9}));
}

TEST(PictureLineSheet, EndPointsInThePositionFieldsAndTheLinks)
{
    // The end lies above the start, so taking the fields as a size would give 50 and -60 instead
    // of the 60 and 20 expected below.
    CLine l(10, 80, 60, 20, 0xFF, 2);
    l.linkKind = 3;
    l.blink = 1;
    // A line has its packed point in the ordinary point fields: the bit as text in the name, the
    // block in the number and the type in the kind. With the default station 1 this reads as 1,
    // 12, 2, 5.
    l.pointName = "5";
    l.pointNumber = 12; // block
    l.pointKind = 2;    // type
    FakeDialogs d;
    d.ok = false;
    l.EditProperties(d);
    EXPECT_EQ(d.shown.title, "直线属性");
    EXPECT_EQ((std::array<int, 4>{d.shown.basic.left, d.shown.basic.top, d.shown.basic.width, d.shown.basic.height}),
              (std::array<int, 4>{10, 80, 60, 20}));
    EXPECT_EQ(d.shown.blink.choice, 2);
    EXPECT_EQ(d.shown.blink.packed, (PackedChoice{1, 12, 2, 5}));
    EXPECT_EQ(l.linkKind, 3); // cancelled: nothing changed

    d.ok = true;
    d.editSheet = [](DynamicSheet& s) {
        // For a line, left and top are the start, and width and height are the end, so this enters
        // a line from 100, 50 to 20, 50.
        s.basic.left = 100;
        s.basic.top = 50;
        s.basic.width = 20;
        s.basic.height = 50;
        // Entry 4 of the list that counts from zero is line width 5.
        s.basic.lineWidthIndex = 4;
        s.basic.blink = false;
        s.basic.hide = true;
        s.basic.hidePointName = "typed";
        s.hideMove.choice = 0;
        s.hideMove.analogPoint = {"AI_8", 2, 0, 8};
        s.hideMove.value = 3.5;
        s.hideMove.condition = 1;
    };
    ASSERT_TRUE(l.EditProperties(d));
    // The ends come back swapped: the object puts the left one, x 20, at the start, whichever end
    // the user entered first.
    EXPECT_EQ(l.start, (CPoint{20, 50}));
    EXPECT_EQ(l.end, (CPoint{100, 50}));
    EXPECT_EQ(l.direction, 0);
    EXPECT_EQ(l.lineWidth, 5);
    // The packed kind 3 is replaced by the analog kind that belongs to hide choice 0, and the
    // point comes from the link page, not from the text typed on page one.
    EXPECT_EQ(l.linkKind, 0);
    EXPECT_EQ(BoundPoint(l), (PointChoice{"AI_8", 2, 0, 8}));
    EXPECT_EQ(l.hideThreshold, 3.5);
    EXPECT_EQ(l.hideCondition, 1);
}

TEST(PictureGroupSheet, PackedBlinkWritesTheBitAsTheName)
{
    CGroup g;
    g.groupRect = {0, 0, 100, 40};
    FakeDialogs d;
    d.editSheet = [](DynamicSheet& s) {
        s.basic.left = 10;
        s.basic.top = 20;
        s.basic.width = 30;
        s.basic.height = 40;
        s.basic.blink = true;
        s.blink.choice = 2;
        // Station 3, block 44, type 5 and bit 7, all different, so that a swap of two fields is
        // visible in the binding.
        s.blink.packed = {3, 44, 5, 7};
        s.blink.packedState = 1;
    };
    ASSERT_TRUE(g.EditProperties(d));
    EXPECT_EQ(d.shown.title, "成组属性");
    EXPECT_EQ(d.shown.hideMove.ownerTypeCode, 24);
    // The page holds a size, so the right edge is 10 + 30 = 40 and the bottom edge 20 + 40 = 60.
    // The header's position must follow the group's rectangle.
    EXPECT_EQ(g.groupRect, (CRect{10, 20, 40, 60}));
    EXPECT_EQ(g.position, g.groupRect);
    EXPECT_EQ(g.linkKind, 3);
    // The bit becomes the point's name, "7", while type and block take the places of kind and
    // number.
    EXPECT_EQ(BoundPoint(g), (PointChoice{"7", 3, 5, 44}));
    EXPECT_EQ(g.blinkState, 1);
    g.EditProperties(d);
    // Reopening has to turn the name "7" back into bit 7, which makes the stored form complete.
    EXPECT_EQ(d.shown.blink.packed, (PackedChoice{3, 44, 5, 7}));
}

TEST(PictureFoldLineDialog, TheLastEnabledPartBindsThePoint)
{
    CFoldLine l({0, 0, 10, 10}, {}, 0, 0, 1);
    const std::string before = l.pointName;
    FakeDialogs d;
    AnimationLinkData shown;
    d.editLink = [&](AnimationLinkData& a) {
        shown = a;
        a.linkKind = 0;
        a.analogBorderOn = 1;
        // BrowseOf takes station, number and kind, whereas PointChoice lists station, kind and
        // number: number 3 with kind 0 becomes {1, 0, 3} in the check of the binding.
        a.analogForeBands.browse = BrowseOf(1, 1, 0, "AI_1");
        a.analogForeBands.values = {5, 6, 7, 8, 9};
        a.hideOn = 1; // the dialog's OK clears it for an analog link; a polyline takes what it gets
        a.analogHide.browse = BrowseOf(1, 2, 0, "AI_2");
        a.analogHide.condition = 1;
        a.moveOn = 1;
        a.move.browse = BrowseOf(1, 3, 0, "AI_3");
        a.move.travel = 500;
    };
    ASSERT_TRUE(l.EditProperties(d));
    EXPECT_EQ(shown.ownerTypeCode, 12);
    EXPECT_EQ(shown.analogForeBands.pointTag, before);
    EXPECT_EQ(l.colourLinkOn, 1);
    EXPECT_EQ(l.rangeValues[0], 5.0);
    EXPECT_EQ(l.hideOn, 1);
    EXPECT_EQ(l.hideCondition, 1);
    EXPECT_EQ(l.moveDistance, 500);
    // Colour, hide and move are taken in that order and each one binds its point, so AI_3 of the
    // move is the one that remains. The values of the earlier parts are kept.
    EXPECT_EQ(BoundPoint(l), (PointChoice{"AI_3", 1, 0, 3}));
    // A digital link shows the analog colour and move parts off.
    l.linkKind = 1;
    d.editLink = [&](AnimationLinkData& a) { shown = a; };
    d.ok = false;
    l.EditProperties(d);
    // Link kind 1 blanks these two in the dialog's data only. The object's own moveOn is still 1,
    // and the move's point is still shown.
    EXPECT_EQ(shown.analogBorderOn, 0);
    EXPECT_EQ(shown.moveOn, 0);
    EXPECT_EQ(shown.move.tag, "AI_3");
    EXPECT_EQ(l.moveOn, 1);
}

TEST(PictureBitmapDialog, PresetFromTheObjectWithOwner28)
{
    CMyBitmap o({0, 0, 40, 40}, "v.bmp");
    // A three-position link, yet the test expects the analog, digital and valve parts to be filled
    // as well, so the user finds the values ready on changing the kind.
    o.linkKind = 2;
    o.hideFlag = 1;
    o.blink = 1;
    o.analogHideCondition = 2;
    o.analogHideThreshold = 4.5;
    o.digitalBlinkCondition = 1;
    o.moveDistance = 250;
    o.stateSwitchFlag = 1;
    // The object's order is states 1 1, 0 0, 1 0 and 0 1. The dialogs use other orders, so the
    // file names spell out the state to make a wrong mapping visible.
    o.stateBitmaps = {"11.bmp", "00.bmp", "10.bmp", "01.bmp"};
    o.highLimit = 4.0f; // the closed point: DI 12
    o.lowLimit = 12.0f;
    FakeDialogs d;
    auto di = std::make_shared<CDataDI>();
    di->m_pointNumber = 12;
    di->m_station = 5;
    di->m_tag = "DI_CLOSED";
    d.db.listDataDI.AddTail(di);
    AnimationLinkData shown;
    d.editLink = [&](AnimationLinkData& a) { shown = a; };
    d.ok = false;
    EXPECT_FALSE(o.EditProperties(d));
    EXPECT_EQ(shown.ownerTypeCode, 28);
    EXPECT_EQ(shown.linkKind, 2);
    EXPECT_EQ(shown.hideOn, 1);
    EXPECT_EQ(shown.blinkOn, 1);
    EXPECT_EQ(shown.stateSwitchOn, 1);
    EXPECT_EQ(shown.analogHide.condition, 2);
    EXPECT_EQ(shown.analogHide.threshold, 4.5);
    EXPECT_EQ(shown.digitalBlink.condition, 1);
    EXPECT_EQ(shown.move.travel, 250);
    EXPECT_EQ(shown.move.tag, "AI_001");
    // The valve page uses the object's order unchanged, unlike the three-state page further down.
    EXPECT_EQ(shown.valve.bitmaps, o.stateBitmaps);
    // The two-state page shares the first two names: entry 0 is the picture for state 1 and entry
    // 1 the one for state 0.
    EXPECT_EQ(shown.digitalBitmap.bitmap1, "11.bmp");
    EXPECT_EQ(shown.digitalBitmap.bitmap0, "00.bmp");
    // Dialog 237 holds the states "0 0", "0 1", "1 0", "1 1".
    EXPECT_EQ(shown.threeStateBitmap.bitmaps, (std::array<std::string, 4>{"00.bmp", "01.bmp", "10.bmp", "11.bmp"}));
    EXPECT_EQ(shown.threeStateBitmap.openBrowse.tag, "AI_001");
    // The object supplies kind 4 and number 12 from its limits; station 5 and the tag are found in
    // the point database.
    const BrowseState& closed = shown.threeStateBitmap.closedBrowse;
    EXPECT_EQ(closed.kind, 4);
    EXPECT_EQ(closed.number, 12);
    EXPECT_EQ(closed.station, 5);
    EXPECT_EQ(closed.tag, "DI_CLOSED");
    EXPECT_EQ(shown.threeStateBitmap.closedTag, "DI_CLOSED");
}

TEST(PictureBitmapDialog, OkMapsTheMembersByLinkKind)
{
    // One row per link kind: the names expected in the object's order, the point that ends up
    // bound and whether the move was taken.
    struct Case {
        const char* what;
        int kind;
        std::array<std::string, 4> names;
        PointChoice bound;
        int moveFlag;
    };
    FakeDialogs d;
    auto di = std::make_shared<CDataDI>();
    di->m_pointNumber = 7;
    di->m_station = 3;
    di->m_tag = "DI_SHUT";
    d.db.listDataDI.AddTail(di);
    const Case cases[] = {
        // Analog: hide, blink, move and the valve bitmaps; the valve's point is taken last.
        {"analog", 0, {"open.bmp", "closed.bmp", "middle.bmp", "fault.bmp"}, {"AI_VALVE", 1, 0, 5}, 1},
        // Digital: state 1 first; the move is not taken.
        {"digital", 1, {"one.bmp", "zero.bmp", "", ""}, {"DI_BITMAP", 2, 4, 6}, 0},
        // Three-position: "1 1", "0 0", "1 0", "0 1"; the open point binds, the closed one goes
        // into the limits.
        {"three-position", 2, {"s11.bmp", "s00.bmp", "s10.bmp", "s01.bmp"}, {"DI_OPEN", 2, 4, 8}, 0},
        // Packed point: nothing is taken, the binding stays.
        {"packed point", 3, {"", "", "", ""}, {"AI_001", 1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, so values taken for one kind cannot pass for results of the
        // next.
        CMyBitmap o({0, 0, 40, 40}, "v.bmp");
        d.ok = true;
        // Fills in all the parts whatever the kind, each with its own point name, so taking a part
        // that does not belong to the kind shows up in the binding.
        d.editLink = [&](AnimationLinkData& a) {
            a.linkKind = c.kind;
            a.hideOn = 1;
            a.blinkOn = 1;
            a.moveOn = 1;
            a.stateSwitchOn = 1;
            a.analogHide = {BrowseOf(1, 1, 0, "AI_HIDE"), 3, 7.5, "AI_HIDE"};
            a.digitalHide = {BrowseOf(2, 2, 4, "DI_HIDE"), 1, 1, "DI_HIDE"};
            a.analogBlink = {BrowseOf(1, 3, 0, "AI_BLINK"), 1, -2.0, "AI_BLINK"};
            a.digitalBlink = {BrowseOf(2, 4, 4, "DI_BLINK"), 1, 2, "DI_BLINK"};
            a.move = {BrowseOf(1, 9, 0, "AI_MOVE"), 80.0, 20.0, 300, 2, "AI_MOVE"};
            a.valve.browse = BrowseOf(1, 5, 0, "AI_VALVE");
            a.valve.bitmaps = {"open.bmp", "closed.bmp", "middle.bmp", "fault.bmp"};
            // The picture for state 0 comes first here and the one for state 1 second, the reverse
            // of the object's order.
            a.digitalBitmap = {BrowseOf(2, 6, 4, "DI_BITMAP"), "zero.bmp", "one.bmp", "DI_BITMAP"};
            a.threeStateBitmap.openBrowse = BrowseOf(2, 8, 4, "DI_OPEN");
            a.threeStateBitmap.closedBrowse = BrowseOf(3, 7, 4, "DI_SHUT");
            // Given as 0 0, 0 1, 1 0, 1 1. The object must hold s11, s00, s10, s01, so the last
            // entry moves to the front and the 0 1 entry to the end.
            a.threeStateBitmap.bitmaps = {"s00.bmp", "s01.bmp", "s10.bmp", "s11.bmp"};
        };
        ASSERT_TRUE(o.EditProperties(d));
        EXPECT_EQ(o.linkKind, c.kind);
        // The three switches are taken for each kind, the packed one included; the kinds differ in
        // the details and in the binding checked below.
        EXPECT_EQ(o.hideFlag, 1);
        EXPECT_EQ(o.blink, 1);
        EXPECT_EQ(o.stateSwitchFlag, 1);
        EXPECT_EQ(o.stateBitmaps, c.names);
        EXPECT_EQ(BoundPoint(o), c.bound);
        // The dialog hands back moveOn as 1 in each row, but only the analog link takes it.
        EXPECT_EQ(o.moveFlag, c.moveFlag);
        if (c.kind == 0) {
            EXPECT_EQ(o.analogHideCondition, 3);
            EXPECT_EQ(o.analogHideThreshold, 7.5);
            EXPECT_EQ(o.analogBlinkCondition, 1);
            EXPECT_EQ(o.analogBlinkThreshold, -2.0);
            EXPECT_EQ(o.moveMaximum, 80.0);
            EXPECT_EQ(o.moveMinimum, 20.0);
            EXPECT_EQ(o.moveDistance, 300);
            EXPECT_EQ(o.moveDirection, 2);
        }
        if (c.kind == 1) {
            EXPECT_EQ(o.digitalHideCondition, 1);
            EXPECT_EQ(o.digitalBlinkCondition, 2);
        }
        if (c.kind == 2) {
            // The closed point DI_SHUT has kind 4 and number 7, and these go into the high and low
            // limit as they do for the filled shapes. The bound point stays the open one.
            EXPECT_EQ(o.highLimit, 4.0f);
            EXPECT_EQ(o.lowLimit, 7.0f);
            EXPECT_EQ(o.secondPointName, "DI_SHUT");
            EXPECT_EQ(o.secondStation, 3);
        }
        if (c.kind == 3) {
            // The dialog offered 7.5 and 1, so these are still the new object's own values.
            EXPECT_EQ(o.analogHideThreshold, 1.0);
            EXPECT_EQ(o.digitalHideCondition, 0);
        }
    }
}

TEST(PictureOutlineShapes, TheLinkDialogIsShownReadOnlyAndNothingIsTaken)
{
    CHolEllipse e({0, 0, 10, 10}, 0, 1);
    FakeDialogs d;
    AnimationLinkData shown;
    d.editLink = [&](AnimationLinkData& a) {
        shown = a;
        a.hideOn = 1;
    };
    // The dialog answered OK, but an outline shape reports no change whatever comes back, and the
    // edit to hideOn is lost.
    EXPECT_FALSE(e.EditProperties(d));
    EXPECT_EQ(shown.readOnlyNote, kOutlineLinkNote);
}

TEST(PictureTextDialog, DirectionFontAndTextTakenBack)
{
    CText t({0, 0, 10, 10}, "old", 0, 0, 0, DefaultTextFont(), "Arial", 0, 0);
    // The escapement is in tenths of a degree, as in a Windows LOGFONT, so 2700 is 270 degrees,
    // which the dialog shows as direction 1.
    t.font.escapement = 2700; // written downward
    FakeDialogs d;
    TextDialogData shown;
    d.editText = [&](TextDialogData& a) {
        shown = a;
        // The text comes back changed, but editText is still false, so the object has to keep
        // "old".
        a.text = "new"; // "编辑文字" left unchecked
        a.alwaysInFront = true;
        a.transparent = false;
    };
    ASSERT_TRUE(t.EditProperties(d));
    EXPECT_EQ(shown.direction, 1) << "opened on the text's own direction";
    EXPECT_EQ(t.text, "old");
    EXPECT_EQ(t.font.escapement, 2700) << "OK with the direction untouched keeps it";
    // The text object stores the always-in-front box in its blink field, so blink on a text does
    // not mean flashing here.
    EXPECT_EQ(t.blink, 1);
    EXPECT_EQ(t.transparent, 0);
    d.editText = [](TextDialogData& a) {
        a.editText = true;
        a.text = "new";
        // The same direction the text already has. Because a new font is chosen as well, 2700 has
        // to be put into that font too.
        a.direction = 1;
        a.fontChosen = true;
        a.faceName = std::string(40, 'x');
        a.font.height = 33;
        // The orientation is not taken from the chosen font; the object sets it to 0.
        a.font.orientation = 5;
    };
    ASSERT_TRUE(t.EditProperties(d));
    EXPECT_EQ(t.text, "new");
    EXPECT_EQ(t.fontChosen, 1);
    EXPECT_EQ(t.font.height, 33);
    EXPECT_EQ(t.font.escapement, 2700);
    EXPECT_EQ(t.font.orientation, 0);
    EXPECT_EQ(t.faceName, std::string(40, 'x'));
    // The face name inside the font is cut to 31 characters, the room a LOGFONT leaves beside the
    // terminating zero, while the object's own copy keeps all 40.
    EXPECT_EQ(t.font.faceName, std::string(31, 'x'));
}

TEST(PictureShapeSheet, OnlyThe3DShapeOfCode8OpensItsSheet)
{
    CSolSector s({0, 0, 10, 10}, 0, 0, 1);
    FakeDialogs d;
    ShapeSheet shown;
    d.editShape = [&](ShapeSheet& sheet) {
        shown = sheet;
        // The sheet counts shapes from 0 and the object from 1, so index 8 comes back as kind 9,
        // and the 4 shown at first stands for kind 5.
        sheet.shapeIndex = 8;
        sheet.colour = 0x00FF00;
        sheet.lightPosition = 30;
        sheet.shapePercent = 70;
    };
    // The edit is already set up here, so a sheet opened for the wrong type code would also have
    // changed the object.
    EXPECT_FALSE(s.EditProperties(d)); // type code 1
    s.typeCode = 8;
    ASSERT_TRUE(s.EditProperties(d));
    EXPECT_EQ(shown.shapeIndex, 4);
    EXPECT_EQ(shown.lightPosition, 50);
    EXPECT_EQ(s.ShapeKind(), 9);
    EXPECT_EQ(s.backColour, 0x00FF00u);
    EXPECT_EQ(s.LightPosition(), 30);
    EXPECT_EQ(s.shapePercent, 70);
}

TEST(PicturePropertyRules, LinkKindNamesAndDecimalPrefixes)
{
    EXPECT_EQ(LinkKindName(0), "模拟量");
    EXPECT_EQ(LinkKindName(3), "打包点");
    EXPECT_EQ(LinkKindName(-1), "");
    EXPECT_EQ(LeadingDecimal("12"), 12);
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // trailing text does no harm.
    EXPECT_EQ(LeadingDecimal(" 7abc"), 7);
    // Digits later in the text do not count: a name that starts with a letter gives 0, so an
    // ordinary point name reads as bit 0.
    EXPECT_EQ(LeadingDecimal("AI_001"), 0);
    // A number too large for an int is held at the largest one, 2147483647, instead of wrapping
    // round to a wrong value.
    EXPECT_EQ(LeadingDecimal("99999999999"), 2147483647);
}

} // namespace
} // namespace dcs::graphics
