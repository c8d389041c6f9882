// A station window's canvas and a whole picture: the canvas keeps what was drawn between ticks and
// answers pixel reads; a picture of every station class is read through the station's classes,
// painted and animated tick by tick from the point fixture, and the pixels show the live states;
// the filled shapes and groups the station stores itself take the newest record form.
#include "graphics/model/graphic_classes.h"
#include "graphics/model/object_list.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/tests/filled_record_fixture.h"
#include "graphics/model/type_codes.h"
#include "station/objects/display_tick.h"
#include "station/objects/group.h"
#include "station/objects/station_classes.h"
#include "station/objects/station_display.h"
#include "station/objects/testing/station_fixture.h"

#include <gtest/gtest.h>

namespace dcs::station {
namespace {

using namespace test;

TEST(StationCanvas, KeepsWhatWasDrawnAndAnswersPixelReads)
{
    StationCanvas canvas;
    canvas.Resize({100, 80}, Rgb(1, 2, 3));
    {
        StationCanvas::Session s(canvas);
        s.dc().SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(255, 0, 0)});
        s.dc().SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 0), 0});
        s.dc().Rectangle({10, 10, 50, 50});
    }
    { StationCanvas::Session later(canvas); } // a later tick that draws nothing erases nothing
    EXPECT_EQ(canvas.PixelAt(30, 30), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.PixelAt(60, 30), Rgb(1, 2, 3));
    EXPECT_EQ(canvas.PixelAt(100, 30, 0x77), 0x77u);
    // Growing keeps the picture; scrolling shifts picture coordinates.
    canvas.Resize({200, 80}, Rgb(9, 9, 9));
    EXPECT_EQ(canvas.PixelAt(30, 30), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.PixelAt(150, 30), Rgb(9, 9, 9));
    canvas.SetScroll({20, 0});
    EXPECT_EQ(canvas.PixelAt(50, 30), Rgb(255, 0, 0));
}

// The sample picture as a station reads it, attached to a display of its own.
struct ShownPicture {
    graphics::DrawObjectList objects;
    StationDisplay display;
    StationCanvas canvas;
    PointFixture points;

    ShownPicture()
    {
        objects = graphics::LoadDrawList(graphics::StoreDrawList(SamplePicture()), StationClassRegistry(), "sample");
        display.mainObjects = &objects;
        AttachObjects(objects, display);
        canvas.Resize({kSampleWidth, kSampleHeight}, kSampleBackground);
        canvas.Repaint(objects, kSampleBackground);
    }
    void Tick(int n)
    {
        SetSampleTick(points, n);
        RunDisplayTick(objects, points.Inputs(), canvas);
    }
};

TEST(StationPicture, EveryObjectIsReadAsTheStationsKind)
{
    ShownPicture p;
    // Read and stored again before anything is drawn (a drawing recomputes the rounded
    // rectangle's stored corner size), the picture is the same bytes.
    const Bytes sample = graphics::StoreDrawList(SamplePicture());
    EXPECT_EQ(graphics::StoreDrawList(graphics::LoadDrawList(sample, StationClassRegistry(), "sample")), sample);
    int groups = 0;
    for (const auto& o : p.objects) {
        if (o->typeCode == graphics::type_code::CText)
            continue;
        EXPECT_NE(AsStationObject(*o), nullptr) << o->GetRuntimeClass()->m_lpszClassName;
        if (const auto* g = dynamic_cast<const CGroup*>(o.get())) {
            ++groups;
            for (const auto& m : g->members) {
                ASSERT_NE(AsStationObject(*m), nullptr);
                EXPECT_EQ(AsStationObject(*m)->display, &p.display);
            }
        }
    }
    EXPECT_EQ(groups, 2);
    // A class the station does not animate is read as the drawing model's.
    EXPECT_EQ(StationClassRegistry().find("CHollowRect"), graphics::graphicClassRegistry().find("CHollowRect"));
    EXPECT_NE(StationClassRegistry().find("CSolPolygon"), DCS_RUNTIME_CLASS(graphics::CSolPolygon));
}

// Whatever form the station reads (the editor's, or the earlier state table layout), it stores the
// newest: the markers and the state table.
TEST(StationPicture, FilledShapesAndGroupsAreStoredInTheNewestForm)
{
    using graphics::test::Form;
    using graphics::test::Header;
    const Form earlier{true, false, 0x700};
    const Form newest{true, true, 0x700};
    Bytes editorGroup;
    Bytes stationGroup;
    for (const bool station : {false, true}) {
        graphics::test::Fixture f;
        f.cls("CGroup");
        Header{}.write(f);
        f.i({0, 0, 200, 100});
        if (station)
            f.i({graphics::kNewestStateTableMarker});
        f.i({0, 321, 322, 323, 324}).d(16.5).i({325, 326}).d(17.5);
        if (station)
            graphics::test::writeStateTable(f, graphics::StateTable{}, true);
        f.count(0);
        (station ? stationGroup : editorGroup) = f.b;
    }
    const struct {
        const char* name;
        graphics::test::Fixture read, written;
    } shapes[] = {
        {"CSolidRect", graphics::test::rectRecord(), graphics::test::rectRecord(5, 5, graphics::test::kStation)},
        {"CSolidRect", graphics::test::rectRecord(5, 5, earlier), graphics::test::rectRecord(5, 5, newest)},
        {"CSolEllipse", graphics::test::ellipseRecord(), graphics::test::ellipseRecord(5, 5, graphics::test::kStation)},
        {"CSolPolygon", graphics::test::polygonRecord(), graphics::test::polygonRecord(3, 5, 5, graphics::test::kStation)},
        {"CSolPolygon", graphics::test::polygonRecord(3, 5, 5, earlier), graphics::test::polygonRecord(3, 5, 5, newest)},
    };
    const auto restored = [](const Bytes& bytes) {
        CArchive in(bytes, &StationClassRegistry(), "fixture");
        const auto object = std::dynamic_pointer_cast<graphics::CDraw>(in.ReadObject());
        EXPECT_NE(object, nullptr);
        EXPECT_NE(AsStationObject(*object), nullptr);
        return object ? graphics::test::storeObject(*object) : Bytes{};
    };
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restored(graphics::test::framed(c.name, Header{}, c.read)),
                  graphics::test::framed(c.name, Header{}, c.written));
    }
    EXPECT_EQ(restored(editorGroup), stationGroup);
}

TEST(StationPicture, TicksShowTheLiveStatesOnTheCanvas)
{
    ShownPicture p;
    p.Tick(0);
    EXPECT_EQ(p.canvas.PixelAt(80, 60), Rgb(0, 0, 255));        // AI 1 = 15: band 1
    EXPECT_EQ(p.canvas.PixelAt(630, 350), Rgb(255, 255, 255));  // shown while AI 1 <= 50
    p.Tick(1);
    EXPECT_EQ(p.canvas.PixelAt(210, 60), Rgb(255, 140, 0));     // moved 20 to the right
    p.Tick(2);
    EXPECT_EQ(p.canvas.PixelAt(80, 60), Rgb(0, 200, 0));        // AI 1 = 55: band 3
    EXPECT_EQ(p.canvas.PixelAt(230, 60), Rgb(255, 140, 0));     // moved 40 to the right
    EXPECT_EQ(p.canvas.PixelAt(190, 60), kSampleBackground);    // its last place erased
    EXPECT_EQ(p.canvas.PixelAt(630, 350), Rgb(120, 60, 0));     // hidden: the rectangle beneath shows
}

} // namespace
} // namespace dcs::station
