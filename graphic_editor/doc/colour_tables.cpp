// The colour choosers' colours and the palette pick.
#include "graphic_editor/doc/colour_tables.h"

#include "graphics/model/fold_line.h"
#include "graphics/model/line.h"
#include "graphics/model/outline_shape.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"

#include <map>

namespace dcs::graphics {

// Supplies the palette's cell colours and puts a picked pair of colours on an object. Column and
// row must lie within the grid, since the row indexes the grey table; column 10, row 8 gives red
// 204, green 102, blue 153. Picks are dispatched on the object's type code, and codes not handled
// here go to appliers that other code has registered in a shared map.
Color PaletteCellColour(int column, int row)
{
    static constexpr int kGreys[kPaletteRows] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};
    if (column == 0)
        return Rgb(kGreys[row], kGreys[row], kGreys[row]);
    const int b = row / 6, k = row % 6;
    const int green = 51 * k;
    const int blue = 51 * ((column - 1) % 6);
    const int red = 51 * (3 * b + (column - 1) / 6);
    return Rgb(red, green, blue);
}

namespace {

std::map<int, PaletteApplier>& Appliers()
{
    // Created on first use, because appliers register while static objects are still being
    // initialized, in no fixed order between source files.
    static std::map<int, PaletteApplier> appliers;
    return appliers;
}

} // namespace

// A second registration for the same code replaces the first.
void RegisterPaletteApplier(int typeCode, PaletteApplier applier) { Appliers()[typeCode] = std::move(applier); }

bool ApplyPaletteColours(CDraw& object, Color foreground, Color fill)
{
    switch (object.typeCode) {
    case type_code::CLine:
        // The code selects the case, but the cast decides: an object of another class is left
        // unchanged and gives false.
        if (auto* line = dynamic_cast<CLine*>(&object)) {
            line->lineColours[0] = foreground;
            return true;
        }
        return false;
    case type_code::CHollowRect:
    case type_code::CHolRoundRect:
    case type_code::CHolEllipse:
    case type_code::CHolSector:
    case type_code::CHolPolygon:
        if (auto* shape = dynamic_cast<OutlineShape*>(&object)) {
            shape->lineColours[0] = foreground;
            return true;
        }
        return false;
    case type_code::CFoldLine:
        if (auto* polyline = dynamic_cast<CFoldLine*>(&object)) {
            polyline->lineColour = foreground;
            return true;
        }
        return false;
    case type_code::CSolidRect:
    case type_code::CSolRoundRect:
    case type_code::CSolEllipse:
    case type_code::CSolSector:
    case type_code::CSolPolygon:
        if (auto* shape = dynamic_cast<FilledShape*>(&object)) {
            shape->borderColour = foreground;
            shape->fillColour = fill;
            return true;
        }
        // A solid sector that is no FilledShape fails the cast above and is coloured here.
        if (auto* sector = dynamic_cast<CSolSector*>(&object)) {
            sector->borderColour = foreground;
            sector->fillColour = fill;
            return true;
        }
        return false;
    case type_code::CText:
        if (auto* text = dynamic_cast<CText*>(&object)) {
            text->textColour = foreground;
            text->backgroundColour = fill;
            return true;
        }
        return false;
    default: {
        const auto it = Appliers().find(object.typeCode);
        // find adds no entry for an unknown code, whereas operator[] would insert an empty
        // function.
        return it != Appliers().end() && it->second(object, foreground, fill);
    }
    }
}

} // namespace dcs::graphics
