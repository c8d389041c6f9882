// The constructors of the drawing model's kinds for the drawing tools, and the plug-in table.
#include "graphic_editor/doc/drawing_tools.h"

#include "graphic_editor/doc/display_object_creation.h"
#include "graphic_editor/doc/switch_curve_creation.h"

#include "graphics/model/fold_line.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"

#include <map>

namespace dcs::graphics {

namespace {

// Fill pattern flag, hatch and fill kind of the filled shapes.
template <class T>
void TakeFill(T& shape, const DrawingAttributes& a)
{
    // The names differ between the two sides: fillPattern goes to fillMode, while fillKind goes to
    // fillStyle.
    shape.fillMode = a.fillPattern;
    shape.hatchStyle = a.hatchStyle;
    shape.fillStyle = a.fillKind;
}

// Rectangle and ellipse also take the gradient.
template <class T>
void TakeGradient(T& shape, const DrawingAttributes& a)
{
    TakeFill(shape, a);
    shape.gradientSteps = a.gradientSteps;
    shape.gradientDirection = a.gradientDirection;
}

// Builds the table from type code to creator. The creators written out here capture nothing, so
// what they make depends on the CreationInput alone, and each call gives a new object owned by the
// caller.
std::map<int, Creator> BuiltInCreators()
{
    std::map<int, Creator> c;
    c[type_code::CLine] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        // The line takes the press and release points, which keep the direction of the drag; the
        // other shapes below are built from in.rect, which alone would not tell which diagonal was
        // drawn.
        auto o = std::make_unique<CLine>(in.press.x, in.press.y, in.release.x, in.release.y, a.foreColor, a.penWidth);
        // The constructor takes just colour and width, so the dash settings are filled in
        // afterwards.
        o->dashed = a.dashed;
        o->dashKind = a.dashStyle;
        return o;
    };
    c[type_code::CSolidRect] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        auto o = std::make_unique<CSolidRect>(in.rect, a.foreColor, a.fillColor, a.penWidth);
        // Covers the plain fill fields as well, since TakeGradient calls TakeFill first.
        TakeGradient(*o, a);
        return o;
    };
    c[type_code::CHollowRect] = [](const CreationInput& in) {
        return std::make_unique<CHollowRect>(in.rect, in.attributes.foreColor, in.attributes.penWidth);
    };
    c[type_code::CSolRoundRect] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        auto o = std::make_unique<CSolRoundRect>(in.rect, a.cornerRatio, a.foreColor, a.fillColor, a.penWidth);
        // Rounded rectangles, sectors and polygons take the fill without the gradient, so gradient
        // settings in the attributes have no effect on them.
        TakeFill(*o, a);
        return o;
    };
    c[type_code::CHolRoundRect] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        return std::make_unique<CHolRoundRect>(in.rect, a.cornerRatio, a.foreColor, a.penWidth);
    };
    c[type_code::CSolEllipse] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        auto o = std::make_unique<CSolEllipse>(in.rect, a.foreColor, a.fillColor, a.penWidth);
        TakeGradient(*o, a);
        return o;
    };
    c[type_code::CHolEllipse] = [](const CreationInput& in) {
        return std::make_unique<CHolEllipse>(in.rect, in.attributes.foreColor, in.attributes.penWidth);
    };
    c[type_code::CSolSector] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        auto o = std::make_unique<CSolSector>(in.rect, a.foreColor, a.fillColor, a.penWidth);
        TakeFill(*o, a);
        // The quadrant comes from the input itself, not from the drawing attributes; the hollow
        // sector does the same.
        o->quadrant = in.quadrant;
        return o;
    };
    c[type_code::CHolSector] = [](const CreationInput& in) {
        auto o = std::make_unique<CHolSector>(in.rect, in.attributes.foreColor, in.attributes.penWidth);
        o->quadrant = in.quadrant;
        return o;
    };
    c[type_code::CSolPolygon] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        // in.vertices must be set for the two polygon kinds and the fold line, because it is
        // dereferenced whatever vertexCount says. The count is passed separately and has to match
        // the vertices filled in.
        auto o = std::make_unique<CSolPolygon>(in.rect, *in.vertices, in.vertexCount, a.foreColor, a.fillColor,
                                               a.penWidth);
        TakeFill(*o, a);
        return o;
    };
    c[type_code::CHolPolygon] = [](const CreationInput& in) {
        return std::make_unique<CHolPolygon>(in.rect, *in.vertices, in.vertexCount, in.attributes.foreColor,
                                             in.attributes.penWidth);
    };
    c[type_code::CFoldLine] = [](const CreationInput& in) {
        return std::make_unique<CFoldLine>(in.rect, *in.vertices, in.vertexCount, in.attributes.foreColor,
                                           in.attributes.penWidth);
    };
    c[type_code::CText] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        // The text origin is passed beside the rectangle and not derived from it. The pen width is
        // not used here.
        return std::make_unique<CText>(in.rect, in.text, in.textOrigin.x, in.textOrigin.y, a.fontChosen, a.logFont,
                                       a.faceName, a.foreColor, a.fillColor);
    };
    // Display objects and switch curves add their entries to this same map before anyone can look
    // up a code, so CreatorOf finds them in the same way as the shapes above.
    AddDisplayObjectCreators(c);
    AddSwitchCurveCreators(c);
    return c;
}

std::map<int, Creator>& Creators()
{
    // Built on the first call, so a RegisterCreator call made while other files' static objects
    // are still being set up already finds the complete built-in table.
    static std::map<int, Creator> creators = BuiltInCreators();
    return creators;
}

} // namespace

const Creator& CreatorOf(int code)
{
    // An unknown code gives a reference to this default-constructed Creator, not an error, so
    // callers have to test the result before calling it.
    static const Creator none;
    const auto& creators = Creators();
    const auto it = creators.find(code);
    // The reference stays valid when further codes are registered, because map entries do not
    // move; registering the same code again changes the creator it refers to.
    return it == creators.end() ? none : it->second;
}

// A code already in the table is replaced, built-in ones included, because Creators() fills in the
// built-ins before the assignment takes place.
void RegisterCreator(int code, Creator creator) { Creators()[code] = std::move(creator); }

} // namespace dcs::graphics
