// Objects that move with a value, for the repaint tests of both stations: a polyline, a filled
// ellipse, rectangle and polygon and a bitmap in a row, each moved down by the value's share of 200
// units over 0 to 100, and the check that none of them shows at its own rectangle.
#pragma once

#include "graphics/model/object_list.h"
#include "graphics/model/type_codes.h"
#include "graphics/model/vertex_table.h"
#include "station/objects/testing/display_sample.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>

namespace dcs::station::test {

inline constexpr Color kMoverColour = 0x0000FF; // red
inline constexpr int kMoverTop = 20;
inline constexpr int kMoverBottom = 80;
inline constexpr int kMoverDistance = 200;

// The own rectangle of mover i (0 to 4) in picture units.
inline CRect MoverHome(int i) { return {20 + i * 100, kMoverTop, 100 + i * 100, kMoverBottom}; }

// The movers, of the given classes, bound to analog point `number` of `kind`, on `background`.
template <class FoldLine, class Ellipse, class Rect, class Polygon, class Bitmap>
graphics::DrawObjectList MovingShapes(int kind, int number, Color background)
{
    namespace code = graphics::type_code;
    auto bind = [&](auto& o, int typeCode, int i) {
        o.typeCode = typeCode;
        o.shapeRect = o.position = MoverHome(i);
        o.backColour = background;
        o.station = 1;
        o.pointKind = kind;
        o.pointNumber = number;
    };
    graphics::VertexArray zigzag{};
    zigzag[0] = {0.0f, 0.0f};
    zigzag[1] = {0.5f, 1.0f};
    zigzag[2] = {1.0f, 0.0f};
    auto line = std::make_shared<FoldLine>();
    bind(*line, code::CFoldLine, 0);
    line->vertices = zigzag;
    line->vertexCount = 3;
    line->lineWidth = 3;
    line->lineColour = kMoverColour;
    line->linkKind = 0;
    line->moveOn = 1;
    line->moveLow = 0.0;
    line->moveHigh = 100.0;
    line->moveDistance = kMoverDistance;
    line->moveDirection = 3;
    line->moveOrigin = line->shapeRect;
    graphics::DrawObjectList list{line};
    auto shape = [&](auto s, int typeCode, int i) {
        bind(*s, typeCode, i);
        s->borderColour = s->fillColour = kMoverColour;
        s->linkKind = 0;
        s->moveOn = 1;
        s->moveLow = 0.0;
        s->moveHigh = 100.0;
        s->moveDistance = kMoverDistance;
        s->moveDirection = 3;
        s->moveOrigin = s->shapeRect;
        list.push_back(s);
    };
    shape(std::make_shared<Ellipse>(), code::CSolEllipse, 1);
    shape(std::make_shared<Rect>(), code::CSolidRect, 2);
    auto polygon = std::make_shared<Polygon>();
    polygon->vertices = zigzag;
    polygon->vertexCount = 3;
    shape(polygon, code::CSolPolygon, 3);
    auto bitmap = std::make_shared<Bitmap>();
    bind(*bitmap, code::CMyBitmap, 4);
    bitmap->TakeImage(GaugeFaceBitmap(80, 60));
    bitmap->linkKind = 0;
    bitmap->moveFlag = 1;
    bitmap->moveMinimum = 0.0;
    bitmap->moveMaximum = 100.0;
    bitmap->moveDistance = kMoverDistance;
    bitmap->moveDirection = 3;
    bitmap->baseRect = bitmap->shapeRect;
    list.push_back(bitmap);
    return list;
}

// Whether the image shows the background alone over every mover's own rectangle (grown by 2), the
// rectangles given in the image's pixels by `toPixels`; a message naming the first that does not.
std::string MoversGoneFromHome(const QImage& image, Color background, const std::function<CRect(const CRect&)>& toPixels);

} // namespace dcs::station::test
