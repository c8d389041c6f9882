// Geometry shared by the picture objects: hit tests and handles of the shared bodies, paste
// offsets, alarm state, turning, moves and the point-name look-up.
#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/style_choosers.h"
#include "graphics/model/text_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace dcs::graphics {
namespace {

// The grown borders themselves miss: with the left side at 100, x = 95 is outside and 96 is
// inside, and on the right 204 hits while 205 does not. A plain PtInRect on the grown rectangle
// would differ, since it counts the left and top borders as inside. Each case tests one side and
// keeps the other coordinate well within.
TEST(PictureSharedBodies, HitTestOfTheRectangleGrownBy5)
{
    CSolidRect r({100, 100, 200, 150}, 0, 0, 1);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {95, 120, false}, {96, 120, true}, {204, 120, true}, {205, 120, false},
        {150, 95, false}, {150, 96, true}, {150, 154, true}, {150, 155, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Handles are numbered clockwise from the upper left corner, and 0 means that no handle was hit.
// The squares touch the rectangle only at its corners, so a point inside the shape hits none.
TEST(PictureSharedBodies, HandleSquaresLieOutsideTheCornersAndTheirBordersMiss)
{
    CSolidRect r({100, 100, 200, 150}, 0, 0, 1);
    EXPECT_EQ(r.GetHandleRect(1), (CRect{95, 95, 100, 100}));
    EXPECT_EQ(r.GetHandleRect(2), (CRect{200, 95, 205, 100}));
    EXPECT_EQ(r.GetHandleRect(3), (CRect{200, 150, 205, 155}));
    EXPECT_EQ(r.GetHandleRect(4), (CRect{95, 150, 100, 155}));
    EXPECT_EQ(r.HitTestHandle(97, 97), 1);
    EXPECT_EQ(r.HitTestHandle(202, 152), 3);
    EXPECT_EQ(r.HitTestHandle(95, 97), 0);  // on the left border of square 1
    EXPECT_EQ(r.HitTestHandle(100, 97), 0); // on its right border
    EXPECT_EQ(r.HitTestHandle(150, 120), 0);
    EXPECT_EQ(r.GetHandleCursor(2), 148);
    EXPECT_EQ(r.GetHandleCursor(4), 148);
    EXPECT_EQ(r.GetHandleCursor(1), 211);
    // A number beyond the four corners comes back as both coordinates, so the result is no corner
    // of the shape.
    EXPECT_EQ(r.GetHandle(7), (CPoint{7, 7}));
}

TEST(PictureSharedBodies, PasteOffsetIs30And100ForOutlineShapes)
{
    const CRect from{10, 10, 50, 40};
    struct Case {
        const char* what;
        // A factory per case lets one loop build objects of different classes, each starting from
        // the same rectangle.
        std::function<std::unique_ptr<CDraw>()> make;
        CRect pasted;
    };
    auto vertices = [] {
        VertexArray v{};
        v[0] = {0, 0};
        v[1] = {1, 1};
        return v;
    };
    const Case cases[] = {
        {"filled rectangle", [&] { return std::make_unique<CSolidRect>(from, 0, 0, 1); }, {40, 40, 80, 70}},
        {"filled ellipse", [&] { return std::make_unique<CSolEllipse>(from, 0, 0, 1); }, {40, 40, 80, 70}},
        {"3D shape", [&] { return std::make_unique<CSolSector>(from, 0, 0, 1); }, {40, 40, 80, 70}},
        {"polyline", [&] { return std::make_unique<CFoldLine>(from, vertices(), 2, 0, 1); }, {40, 40, 80, 70}},
        {"line", [&] { return std::make_unique<CLine>(10, 10, 50, 40, 0, 1); }, {40, 40, 80, 70}},
        {"text", [&] {
             auto t = std::make_unique<CText>();
             // Only shapeRect is filled in, yet the loop expects position to be right after the
             // paste, so the offset of a text must start from shapeRect.
             t->shapeRect = from;
             return t;
         }, {40, 40, 80, 70}},
        {"outline rectangle", [&] { return std::make_unique<CHollowRect>(from, 0, 1); }, {110, 110, 150, 140}},
        {"outline sector", [&] { return std::make_unique<CHolSector>(from, 0, 1); }, {110, 110, 150, 140}},
        {"outline polygon", [&] { return std::make_unique<CHolPolygon>(from, vertices(), 2, 0, 1); },
         {110, 110, 150, 140}},
    };
    for (const Case& c : cases) {
        auto obj = c.make();
        auto copy = obj->Clone();
        copy->OffsetForPaste();
        EXPECT_EQ(copy->position, c.pasted) << c.what;
        // The move test below shows the ellipse answering BeginMove from shapeRect, so for it this
        // checks that the paste shifted shapeRect as well as position.
        EXPECT_EQ(copy->BeginMove(0, 0), c.pasted) << c.what;
    }
    // The base class itself does not shift anything on paste; the offset belongs to the shapes.
    CDraw base;
    base.position = from;
    base.OffsetForPaste();
    EXPECT_EQ(base.position, from);
}

// A value equal to a limit is still normal. nextafter gives the closest float beyond each limit,
// so even the smallest possible excess must raise the alarm.
TEST(PictureSharedBodies, CheckAlarmAtAndBeyondTheLimits)
{
    CDraw d;
    d.highLimit = 100.0f;
    d.lowLimit = 0.0f;
    struct Case {
        float value;
        int state;
    };
    const Case cases[] = {{0.0f, 0}, {100.0f, 0}, {50.0f, 0}, {std::nextafter(100.0f, 200.0f), 1},
                          {std::nextafter(0.0f, -1.0f), 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const Case& c : cases) {
        d.value = c.value;
        d.CheckAlarm();
        EXPECT_EQ(d.state, c.state) << c.value;
    }
}

// MoveTo works from the point given to BeginMove: 20,30 to 120,130 shifts the shape by 100,100.
// MoveBy takes the shift directly and needs no BeginMove.
TEST(PictureSharedBodies, MovesKeepPositionAndShapeRectTogether)
{
    CSolEllipse e({10, 10, 50, 40}, 0, 0, 1);
    e.position = {0, 0, 1, 1}; // the filled shapes' BeginMove brings position level again
    EXPECT_EQ(e.BeginMove(20, 30), (CRect{10, 10, 50, 40}));
    EXPECT_EQ(e.position, (CRect{10, 10, 50, 40}));
    e.MoveTo(120, 130);
    EXPECT_EQ(e.shapeRect, (CRect{110, 110, 150, 140}));
    EXPECT_EQ(e.position, e.shapeRect);
    e.MoveBy(-10, 5);
    EXPECT_EQ(e.shapeRect, (CRect{100, 115, 140, 145}));
    // Corner 1 goes to 160,150 while the opposite corner stays at 140,145, so left and right as
    // well as top and bottom must be swapped.
    e.MoveHandleTo(1, 160, 150); // crossing the opposite corner normalises
    EXPECT_EQ(e.shapeRect, (CRect{140, 145, 160, 150}));

    CHollowRect o({10, 10, 50, 40}, 0, 1);
    o.position = {0, 0, 1, 1}; // the outline shapes' BeginMove leaves it
    o.BeginMove(0, 0);
    EXPECT_EQ(o.position, (CRect{0, 0, 1, 1}));
}

// A quarter turn keeps the centre and swaps width and height: 40 by 20 around 20,10 becomes 20 by
// 40, which reaches from -10 to 30 vertically. Outline rectangles do not turn.
TEST(PictureTurning, QuarterTurnsOfTheRectangleShapes)
{
    CSolidRect r({0, 0, 40, 20}, 0, 0, 1);
    r.Flip(1);
    EXPECT_EQ(r.shapeRect, (CRect{10, -10, 30, 30}));
    EXPECT_EQ(r.position, r.shapeRect);
    r.Flip(2);
    r.Flip(3);
    EXPECT_EQ(r.shapeRect, (CRect{10, -10, 30, 30}));
    CSolRoundRect rr({0, 0, 40, 20}, 0.5f, 0, 0, 1);
    rr.Flip(0);
    EXPECT_EQ(rr.shapeRect, (CRect{10, -10, 30, 30}));
    CHollowRect outline({0, 0, 40, 20}, 0, 1);
    outline.Flip(1);
    EXPECT_EQ(outline.shapeRect, (CRect{0, 0, 40, 20}));
}

// A choice becomes a list of Flip arguments, applied one after another. Choice 1 is a half turn
// made of two quarter turns: kind 1 goes to 2 and then 3, and the rectangle swaps its sides twice
// and ends where it began.
TEST(PictureTurning, TheTurnDialogChoices)
{
    EXPECT_EQ(FlipCallsOfTurn(0), (std::vector<int>{1}));
    EXPECT_EQ(FlipCallsOfTurn(1), (std::vector<int>{1, 1}));
    EXPECT_EQ(FlipCallsOfTurn(2), (std::vector<int>{0}));
    EXPECT_TRUE(FlipCallsOfTurn(kNoChoice).empty());
    CSolSector s({0, 0, 40, 20}, 0, 0, 1);
    s.pointKind = 1;
    TurnObject(s, 1);
    EXPECT_EQ(s.ShapeKind(), 3);
    EXPECT_EQ(s.shapeRect, (CRect{0, 0, 40, 20}));
}

// The kinds form closed cycles: 1, 2, 3, 4 for the bends, 5 and 6 for the straight tubes, and 9,
// 12, 10, 11 for the tapered ones, whose narrow end moves from right to top, left and bottom.
// Kinds 7, 8 and 13 stay as they are.
TEST(PictureTurning, ShapeKindsOf3DShapesFollowTheTurn)
{
    const std::pair<int, int> turns[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 5}, {7, 7},
                                         {8, 8}, {9, 12}, {10, 11}, {11, 9}, {12, 10}, {13, 13}};
    for (auto [from, to] : turns)
        EXPECT_EQ(TurnedShapeKind(from), to) << from;
    CSolSector bend({0, 0, 40, 40}, 0, 0, 1);
    bend.pointKind = 2;
    // Four quarter turns go once round the cycle and must restore the kind.
    for (int i = 0; i < 4; ++i)
        bend.Flip(1);
    EXPECT_EQ(bend.ShapeKind(), 2);
}

TEST(PicturePointNames, LookUpFindsDigitalPointsByKindAndNumber)
{
    // Both points carry number 12, so only the kind can decide between them: 4 searches the DI
    // list and 7 the DM list. The different stations show which one was found.
    PointDatabase db;
    auto di = std::make_shared<CDataDI>();
    di->m_pointNumber = 12;
    di->m_station = 3;
    di->m_tag = "DI_12";
    db.listDataDI.AddTail(di);
    auto dm = std::make_shared<CDataDM>();
    dm->m_pointNumber = 12;
    dm->m_station = 4;
    dm->m_tag = "DM_12";
    db.listDataDM.AddTail(dm);

    CDraw d;
    d.secondPointName = "before";
    d.secondStation = 9;
    d.LookUpPointName(4.0f, 12.9f, db); // both truncated
    EXPECT_EQ(d.secondPointName, "DI_12");
    EXPECT_EQ(d.secondStation, 3);
    d.LookUpPointName(7.0f, 12.0f, db);
    EXPECT_EQ(d.secondPointName, "DM_12");
    // Kinds 5 and 6 match neither point, and no DI point has number 13. A search without a result
    // leaves name and station untouched, so the values of the DM point found just before must
    // still be there.
    for (auto [kind, number] : {std::pair{6.0f, 12.0f}, {4.0f, 13.0f}, {5.0f, 12.0f}}) {
        d.LookUpPointName(kind, number, db);
        EXPECT_EQ(d.secondPointName, "DM_12");
        EXPECT_EQ(d.secondStation, 4);
    }
}

} // namespace
} // namespace dcs::graphics
