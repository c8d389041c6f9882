// The outline shapes as the graphics editor makes them.
#include "station/pelmonb/objects/testing/outline_sample.h"

#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/type_codes.h"

namespace dcs::station::pelmonb::test {

// Makes one object of each outline class in the same blue and line width 2, then numbers them and
// gives each its type code. The codes are matched to the shapes by position alone, so a shape
// added or moved in one list must be added or moved in the other, or the loop hands out a wrong
// code or reads past the array.
graphics::DrawObjectList OutlineShapes(int left, int top)
{
    namespace code = graphics::type_code;
    // With left 10, shape 3 spans x 190 to 240, which leaves 10 units before shape 4 at 250.
    const auto at = [&](int i) { return CRect{left + 60 * i, top, left + 60 * i + 50, top + 40}; };
    constexpr Color kBlue = Rgb(0, 0, 255);
    graphics::VertexArray triangle{};
    triangle[0] = {0.5f, 0.0f};
    triangle[1] = {1.0f, 1.0f};
    triangle[2] = {0.0f, 1.0f};
    auto sector = std::make_shared<graphics::CHolSector>(at(3), kBlue, 2);
    sector->quadrant = 1;
    graphics::DrawObjectList shapes{
        std::make_shared<graphics::CHollowRect>(at(0), kBlue, 2),
        std::make_shared<graphics::CHolRoundRect>(at(1), 0.2f, kBlue, 2),
        std::make_shared<graphics::CHolEllipse>(at(2), kBlue, 2),
        sector,
        std::make_shared<graphics::CHolPolygon>(at(4), triangle, 3, kBlue, 2),
    };
    const int codes[] = {code::CHollowRect, code::CHolRoundRect, code::CHolEllipse, code::CHolSector,
                         code::CHolPolygon};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        shapes[i]->typeCode = codes[i];
        shapes[i]->index = static_cast<int>(i);
    }
    return shapes;
}

} // namespace dcs::station::pelmonb::test
