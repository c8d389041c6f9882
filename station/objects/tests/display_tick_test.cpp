// The display tick: the type-code table (which codes are redrawn and how, an unknown code kept and
// never redrawn), the object update from the station's points and tables for each link kind, the
// number and order of the redraws per tick, the station-wide suppression switch, and the reads of
// station states and bit numbers.
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"
#include "station/objects/display_tick.h"
#include "station/objects/group.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_round_rect.h"
#include "station/objects/sol_sector.h"
#include "station/objects/solid_rect.h"
#include "station/objects/station_display.h"
#include "station/objects/text.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/objects/testing/station_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace dcs::station {
namespace {

using test::drawn;
using test::Placed;
using test::PointFixture;
namespace code = graphics::type_code;

// A text with a type code of the caller's choice.
std::shared_ptr<graphics::CText> text(int typeCode)
{
    auto t = std::make_shared<graphics::CText>(CRect{0, 0, 50, 20}, "abc", 0, 0, 0, LogFont{}, "", 0, 0);
    t->typeCode = typeCode;
    return t;
}

TEST(StationTickTable, WhatTheTickDoesByTypeCode)
{
    // The station's text (13) is drawn by its tick (on a recording as its full repaint draws it);
    // a hot spot's code (25), an unknown code and a code whose class is not the code's (the
    // drawing model's text, and a text stored with code 2) are left alone.
    auto shown = std::make_shared<CText>();
    shown->typeCode = code::CText;
    shown->shapeRect = {0, 0, 50, 20};
    shown->text = "abc";
    const graphics::DrawObjectList list{shown, text(code::CText), text(code::CHot), text(99), text(code::CSolidRect)};
    RecordingContext dc;
    RedrawObjects(list, dc, StationTickTable());
    std::vector<std::string> texts;
    for (const std::string& call : dc.texts())
        if (call.rfind("text ", 0) == 0)
            texts.push_back(call);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("text abc @0,0", 0), 0u) << texts[0];
    EXPECT_NE(StationTickTable().Find(code::CHot), nullptr);
    EXPECT_EQ(StationTickTable().Find(99), nullptr);
    for (int c : {code::CSolidRect, code::CSolRoundRect, code::CSolEllipse, code::CSolSector, code::CSolPolygon,
                  code::CGroup}) {
        const TickAction* a = StationTickTable().Find(c);
        ASSERT_NE(a, nullptr) << c;
        EXPECT_TRUE(a->update && a->redraw) << c;
    }
}

TEST(StationTickTable, FilledShapesAreRedrawnOncePerSettingInTheTickOrder)
{
    auto r = Placed<CSolidRect>(code::CSolidRect, {0, 0, 10, 10});
    r->linkKind = 0;
    r->fillRangeOn = 1;
    r->hideOn = 1;
    r->stateTable.on = 1;
    r->stateTable.flashOn = 1;
    StationDisplay display;
    display.groupRepaintSuppression = 1;
    const graphics::DrawObjectList list{r};
    AttachObjects(list, display);
    RecordingContext dc;
    RedrawObjects(list, dc, StationTickTable());
    // (1) analog bands, (3) hide after the blink phase flip, (4) the state table after the flash.
    EXPECT_EQ(dc.calls.size(), 3u);
    EXPECT_EQ(BlinkPhase(*r), 1);
    EXPECT_EQ(r->flashPhase, 1);
    // The rectangle's tick clears the station's group-repaint suppression switch first.
    EXPECT_EQ(display.groupRepaintSuppression, 0);

    // The rounded rectangle has no state table call; the sector up to three calls.
    auto round = Placed<CSolRoundRect>(code::CSolRoundRect, {0, 0, 10, 10});
    round->linkKind = 2;
    round->stateTable.on = 1;
    round->blink = 1;
    auto sector = std::make_shared<CSolSector>();
    sector->typeCode = code::CSolSector;
    sector->LinkKind() = 1;
    sector->DigitalFillColourOn() = 1;
    sector->blink = 1;
    RecordingContext others;
    RedrawObjects({round, sector}, others, StationTickTable());
    EXPECT_EQ(others.calls.size(), 4u); // round: blink, three-position; sector: digital, blink
}

TEST(StationObjectUpdate, LiveInputsByLinkKind)
{
    PointFixture p;
    p.SetValue(0, 3, 42.5);
    p.SetAcknowledged(0, 3, 0);
    p.SetState(4, 2, 1);
    p.SetState(4, 5, 0);
    p.SetState(7, 6, 1);
    p.SetAcknowledged(7, 6, 0);
    p.SetDeviceWord(0b100);
    const StationInputs in = p.Inputs();

    auto r = Placed<CSolidRect>(code::CSolidRect, {0, 0, 10, 10});
    r->pointKind = 0;
    r->pointNumber = 3;
    r->linkKind = 0;
    r->UpdateInputs(in, true);
    EXPECT_EQ(r->value, 0.0f); // analog without any setting on: not read
    r->blink = 1;
    r->UpdateInputs(in, true);
    EXPECT_EQ(r->value, 42.5f);
    EXPECT_EQ(r->alarmAcknowledged, 0);

    // Digital: the bound point, and the second point from the limit floats (kind 7, number 6).
    r->linkKind = 1;
    r->pointKind = 4;
    r->pointNumber = 2;
    r->highLimit = 7.9f;
    r->lowLimit = 6.2f;
    r->UpdateInputs(in, true);
    EXPECT_EQ(r->digitalState, 1);
    EXPECT_EQ(r->secondDigitalState, 1);
    EXPECT_EQ(r->alarmAcknowledged, 0);
    // With the state table on, the entries are read and the states left.
    r->stateTable.on = 1;
    r->stateTable.entries[3] = {0, 0, 0, "E", 0, 4, 2, 0, 0, 0};
    r->digitalState = 9;
    r->UpdateInputs(in, true);
    EXPECT_EQ(r->entryValues[3], 1);
    EXPECT_EQ(r->digitalState, 9);
    // A packed link reads the block's bit into both states; its state table is never filled.
    r->linkKind = 3;
    r->packedStation = test::kDeviceBlockStation;
    r->packedType = 0;
    r->packedBlock = test::kDeviceBlock;
    r->packedBit = 2;
    r->entryValues = {};
    r->UpdateInputs(in, true);
    EXPECT_EQ(r->digitalState, 1);
    EXPECT_EQ(r->secondDigitalState, 1);
    EXPECT_EQ(r->entryValues[3], 0);

    // The group reads its packed bit number from its point name.
    CGroup g;
    g.linkKind = 3;
    g.station = test::kDeviceBlockStation;
    g.pointKind = 0;
    g.pointNumber = test::kDeviceBlock;
    g.pointName = " 2";
    g.UpdateInputs(in);
    EXPECT_EQ(g.digitalState, 1);
    g.pointName = "1";
    g.UpdateInputs(in);
    EXPECT_EQ(g.digitalState, 0);

    // The sector reads the first state of a digital link only.
    CSolSector s;
    s.LinkKind() = 1;
    s.pointKind = 4;
    s.pointNumber = 2;
    s.Hide() = 1;
    s.UpdateInputs(in);
    EXPECT_EQ(s.digitalState, 1);
}

TEST(StationObjectUpdate, StationStatesAndLimitsAsNumbers)
{
    auto tables = std::make_unique<StationTables>();
    tables->statusRecords[5].online = 1;
    tables->statusRecords[100].online = 1;
    EXPECT_TRUE(StationOnline(*tables, 5));
    EXPECT_TRUE(StationOnline(*tables, 100));
    EXPECT_FALSE(StationOnline(*tables, 6));
    for (int outside : {-1, 101, 1 << 30})
        EXPECT_FALSE(StationOnline(*tables, outside)) << outside;

    EXPECT_EQ(LimitAsInt(std::nanf("")), 0);
    EXPECT_EQ(LimitAsInt(-4.7f), -4);
}

TEST(StationObject, PlainObjectDefaults)
{
    CDraw d;
    EXPECT_EQ(d.typeCode, 1);
    EXPECT_EQ(d.highLimit, 100.0f);
    EXPECT_EQ(d.lowLimit, 0.0f);
    EXPECT_EQ(d.station, 1);
    EXPECT_EQ(d.caption, "矩形");
    EXPECT_EQ(d.caption2, "矩形");
    EXPECT_EQ(d.index, 0);
    EXPECT_EQ(BlinkPhase(d), 0);
}

} // namespace
} // namespace dcs::station
