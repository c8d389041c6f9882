// Pictures of PelmonB's picture view: the value displays' picture shown whole, and the same view
// zoomed to its upper left quarter (zoom state 1, the visible rectangle filling the window), each
// after its full paint and a few live ticks of the scanned points; a pressed button keeps its red
// frame in both.
#include "tools/render_windows/render.h"

#include "graphics/model/type_codes.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/testing/pelmon_value_sample.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"

namespace dcs::render {

namespace {

using namespace dcs::station::pelmonb;

QImage pelmonbView(bool zoomed)
{
    PelmonLayout layout = test::TestLayout();
    layout.pictureWidth = test::kValueSampleWidth;
    layout.pictureHeight = test::kValueSampleHeight;
    test::PelmonViewFixture f(8, layout);
    graphics::DrawObjectList objects = test::PelmonValuePicture();
    auto button = std::make_shared<CQVButton>();
    button->typeCode = graphics::type_code::CQVButton;
    button->shapeRect = button->position = CRect{20, 340, 140, 380};
    button->text = "启动";
    objects.push_back(button);
    f.WritePicture("values.grap", objects, test::kValueSampleBackground);
    CPelmonBView& view = f.Open("values.grap", QSize(test::kValueSampleWidth, test::kValueSampleHeight));
    for (const auto& o : view.GetDocument().GetObjectList())
        if (auto* b = dynamic_cast<CQVButton*>(o.get()))
            b->pressed = 1;
    if (zoomed) {
        view.m_zoomState = 1;
        view.m_visibleRect = CRect{0, 0, test::kValueSampleWidth / 2, test::kValueSampleHeight / 2};
    }
    view.repaint();
    for (int tick = 1; tick <= 3; ++tick) {
        f.Write(station::PointKind::AI, 1, 0x40, 30.0 * tick);
        f.Write(station::PointKind::DI, 1, 0x40, tick % 2);
        f.Write(station::PointKind::DI, 2, 0x40, 1);
        f.Write(station::PointKind::TM, 1, 0, 3595 + 3 * tick);
        f.Tick();
    }
    return view.Grab();
}

} // namespace

std::vector<Scene> pelmonbViewScenes()
{
    return {{"pelmonb_view_whole", [] { return pelmonbView(false); }},
            {"pelmonb_view_zoom1", [] { return pelmonbView(true); }}};
}

} // namespace dcs::render
