// The switch's and the curves' constructors for the drawing tools.
#include "graphic_editor/doc/switch_curve_creation.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/type_codes.h"
#include "graphics/model/xy_curve.h"

namespace dcs::graphics {

void AddSwitchCurveCreators(std::map<int, Creator>& c)
{
    c[type_code::CSwitch] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        const CPoint origin = TopLeft(in.rect);
        auto o = std::make_unique<CSwitch>(origin.x, origin.y, a.fontChosen, a.logFont,
                                           a.fontChosen == 1 ? a.faceName : std::string("Arial"), a.foreColor,
                                           a.fillColor);
        int cx = 0, cy = 0;
        if (in.measure) {
            in.measure->Save();
            in.measure->SetFont(o->DrawingFont());
            cx = in.measure->TextWidth("开关量");
            cy = in.measure->TextHeight();
            in.measure->Restore();
        }
        o->shapeRect = {origin.x, origin.y, ClampCoordinate(std::int64_t{origin.x} + cx),
                        ClampCoordinate(std::int64_t{origin.y} + cy)};
        o->position = o->shapeRect;
        return o;
    };
    c[type_code::CNewRtCurve] = [](const CreationInput& in) {
        auto o = std::make_unique<CNewRtCurve>(in.rect);
        o->scaleHigh = 1.0;
        o->scaleLow = 0.0;
        o->labelColour = in.attributes.foreColor;
        return o;
    };
    c[type_code::CXYCurve] = [](const CreationInput& in) {
        auto o = std::make_unique<CXYCurve>(in.rect);
        o->xHigh = o->yHigh = 1.0f;
        o->xLow = o->yLow = 0.0f;
        o->plotOrigin = {in.rect.left, in.rect.bottom};
        o->labelColour = in.attributes.foreColor;
        return o;
    };
}

} // namespace dcs::graphics
