// The rules PelmonB's objects share: the device rectangle of slot 5, the hit tests, the off-line
// test of the bound station, the font width from the design extent, the five-band colour and the
// redraw each type code gets on the tick.
#include "graphics/model/type_codes.h"
#include "station/objects/station_object.h"
#include "station/objects/testing/station_fixture.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/sol_round_rect.h"
#include "station/pelmonb/objects/sol_sector.h"
#include "station/pelmonb/objects/solid_rect.h"

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

namespace code = graphics::type_code;

TEST(PelmonObjectRules, DeviceRectangleAndHitTests)
{
    const CRect own{100, 100, 200, 150};
    std::vector<std::shared_ptr<graphics::CDraw>> shapes{
        station::test::Placed<CSolidRect>(code::CSolidRect, own), station::test::Placed<CSolEllipse>(code::CSolEllipse, own),
        station::test::Placed<CSolPolygon>(code::CSolPolygon, own), station::test::Placed<CSolRoundRect>(code::CSolRoundRect, own)};
    for (auto& s : shapes) {
        s->OffsetForPaste();
        EXPECT_EQ(AsPelmonObject(*s)->deviceRect, own);
        EXPECT_EQ(s->position, own); // slot 5 moves nothing
        // The own rectangle grown by 5, strictly: a corner of an ellipse counts.
        EXPECT_TRUE(s->HitTest(96, 96));
        EXPECT_TRUE(s->HitTest(204, 154));
        EXPECT_FALSE(s->HitTest(95, 120));
        EXPECT_FALSE(s->HitTest(150, 155));
    }
    // The sector's slot 5 does nothing: its device rectangle stays empty.
    auto sector = station::test::Placed<CSolSector>(code::CSolSector, own);
    sector->OffsetForPaste();
    EXPECT_EQ(sector->deviceRect, CRect{});
    EXPECT_EQ(sector->shapeRect, own);
    // The plain object of "CDraw" is not PelmonB's: nothing to hit-test under zoom.
    station::CDraw plain;
    EXPECT_EQ(AsPelmonObject(plain), nullptr);

    // Hot spots and buttons: the device rectangle grown by 1, strictly.
    EXPECT_TRUE(HitsDeviceRect(own, 100, 100));
    EXPECT_TRUE(HitsDeviceRect(own, 200, 150));
    EXPECT_FALSE(HitsDeviceRect(own, 99, 120));
    EXPECT_FALSE(HitsDeviceRect(own, 150, 151));
}

TEST(PelmonObjectRules, BoundStationOfflineByItsOnlineWord)
{
    station::test::PointFixture f;
    station::CDraw o;
    o.station = 3;
    EXPECT_TRUE(BoundStationOffline(*f.tables, o));
    f.tables->statusRecords[3].online = 1;
    EXPECT_FALSE(BoundStationOffline(*f.tables, o));
    o.station = 101; // no record
    EXPECT_TRUE(BoundStationOffline(*f.tables, o));
    f.tables->statusRecords[0].online = 1;
    o.station = 0; // station numbers count from 1
    EXPECT_TRUE(BoundStationOffline(*f.tables, o));
}

TEST(PelmonObjectRules, FontWidthFromTheDesignExtent)
{
    LogFont font;
    font.height = -16;
    ApplyFontWidth(font, 1024, 768); // 16 x 1024 / 768 = 21 in integers; 0.3 x 21 = 6.3
    EXPECT_EQ(font.width, 6);
    struct Case {
        int height, w, h, width;
    } cases[] = {{-16, 800, 600, 6}, {-12, 1280, 1024, 4}, {-40, 1024, 768, 15}, {16, 1024, 768, -6}, {-16, 1024, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PelmonFontWidth(c.height, c.w, c.h), c.width) << c.height << " " << c.w << "x" << c.h;
}

TEST(PelmonObjectRules, FiveBandColourKeepsTheBaseOnAThreshold)
{
    graphics::RangeTable t{};
    for (std::size_t i = 0; i < 5; ++i)
        t[i] = {static_cast<Color>(0xC0 + i), 10.0 * static_cast<double>(i + 1), 0};
    const Color base = 0x123456;
    struct Case {
        double v;
        Color c;
    } cases[] = {{5, 0xC0}, {10, base}, {15, 0xC1}, {20, base}, {35, 0xC3}, {45, 0xC4}, {50, base}, {55, 0xC4}};
    for (const Case& c : cases)
        EXPECT_EQ(FiveBandColour(t, c.v, base), c.c) << c.v;
}

TEST(PelmonObjectRules, TheRedrawOfEveryTypeCode)
{
    struct Case {
        int code;
        TickRedraw redraw;
    } cases[] = {
        {code::CLine, TickRedraw::Dynamic},           {code::CSolidRect, TickRedraw::EachCondition},
        {code::CSolRoundRect, TickRedraw::EachCondition}, {code::CSolEllipse, TickRedraw::EachCondition},
        {code::CSolSector, TickRedraw::EachCondition}, {code::CSolPolygon, TickRedraw::EachCondition},
        {code::CFoldLine, TickRedraw::Dynamic},       {code::CText, TickRedraw::StaticWhileBlinking},
        {code::CClock, TickRedraw::Dynamic},          {code::CData, TickRedraw::Dynamic},
        {code::CBar, TickRedraw::Dynamic},            {code::CNewRtCurve, TickRedraw::OnDivider},
        {code::CXYCurve, TickRedraw::Dynamic},        {code::CQVButton, TickRedraw::WhenColourBound},
        {code::CAlarm, TickRedraw::Dynamic},          {code::CGroup, TickRedraw::Dynamic},
        {code::CHot, TickRedraw::None},               {code::CSwitch, TickRedraw::Dynamic},
        {code::CPointer, TickRedraw::Slot24},         {code::CMyBitmap, TickRedraw::Dynamic},
        {code::CCondPopDlg, TickRedraw::None},        {code::CHollowRect, TickRedraw::Unknown},
        {50, TickRedraw::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PelmonTickRedraw(c.code), c.redraw) << c.code;
}

} // namespace
} // namespace dcs::station::pelmonb
