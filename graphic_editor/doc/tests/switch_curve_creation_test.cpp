// The drawing tools' creation of the switch, the trend and the XY curve: the switch measured at
// the click point with the view's face name and colours, the curves at the dragged rectangle with
// the view's text colour for their labels.
#include "graphic_editor/doc/switch_curve_creation.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/type_codes.h"
#include "graphics/model/xy_curve.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

std::unique_ptr<CDraw> MakeSwitchOrCurve(int code, const DrawingAttributes& a, CRect rect)
{
    RecordingContext measure;
    CreationInput in{a, rect, TopLeft(rect), BottomRight(rect)};
    in.measure = &measure;
    const Creator& make = CreatorOf(code);
    EXPECT_TRUE(make) << code;
    return make ? make(in) : nullptr;
}

TEST(SwitchCurveCreation, EachKindTakesItsCreationValues)
{
    DrawingAttributes a;
    a.foreColor = 0x0000FF;
    a.fillColor = 0x00FF00;
    a.faceName = "宋体"; // not chosen: "Arial"
    auto made = MakeSwitchOrCurve(type_code::CSwitch, a, {100, 50, 100, 50});
    auto* s = dynamic_cast<CSwitch*>(made.get());
    ASSERT_TRUE(s);
    // "开关量": 9 bytes of 6 units, 16 high
    EXPECT_EQ(s->shapeRect, (CRect{100, 50, 154, 66}));
    EXPECT_EQ(s->position, s->shapeRect);
    EXPECT_EQ(s->faceName, "Arial");
    EXPECT_EQ(s->textColour, 0x0000FFu);
    EXPECT_EQ(s->backgroundColour, 0x00FF00u);
    EXPECT_EQ(s->pointName, "DI-001");
    a.fontChosen = 1;
    made = MakeSwitchOrCurve(type_code::CSwitch, a, {0, 0, 0, 0});
    EXPECT_EQ(dynamic_cast<CSwitch&>(*made).faceName, "宋体");
    EXPECT_EQ(dynamic_cast<CSwitch&>(*made).fontChosen, 1);

    made = MakeSwitchOrCurve(type_code::CNewRtCurve, a, {10, 10, 310, 210});
    auto* trend = dynamic_cast<CNewRtCurve*>(made.get());
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->shapeRect, (CRect{10, 10, 310, 210}));
    EXPECT_EQ(trend->position, trend->shapeRect);
    EXPECT_EQ(trend->labelColour, 0x0000FFu);
    EXPECT_EQ(trend->pens[3].pointName, "AI-004");

    made = MakeSwitchOrCurve(type_code::CXYCurve, a, {10, 10, 310, 210});
    auto* xy = dynamic_cast<CXYCurve*>(made.get());
    ASSERT_TRUE(xy);
    EXPECT_EQ(xy->shapeRect, (CRect{10, 10, 310, 210}));
    EXPECT_EQ(xy->labelColour, 0x0000FFu);
    EXPECT_EQ(xy->plotOrigin, (CPoint{10, 210}));
    EXPECT_EQ(xy->xPoint.station, 1);
    EXPECT_EQ(xy->curveIndex, 12);
}

} // namespace
} // namespace dcs::graphics
