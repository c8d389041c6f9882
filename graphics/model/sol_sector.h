// CSolSector: the object of the filled-sector tool (type code 8), a shaded 3D figure of pipe work
// (quarter bends, straight and tapered tubes, discs) lit from an adjustable position. The shape
// kind is kept in the base field pointKind, the shade colour in backColour and the light position
// in reserved2. It carries a copy of the filled shapes' link fields that nothing edits.
#pragma once

#include "graphics/model/filled_shape.h"
#include "graphics/model/property_pages.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <string>

namespace dcs::graphics {

class CSolSector : public RectShape {
    DCS_DECLARE_SERIAL(CSolSector)
public:
    CSolSector();
    CSolSector(const CRect& rect, Color border, Color fill, int width);

    void Serialize(CArchive& ar) override;
    // The quarter turn of the rectangle, with the shape kind following it.
    void Flip(int kind) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    int ShapeKind() const { return pointKind; }
    int LightPosition() const { return reserved2; }

    CRect drawRect; // shapeRect as of the last drawing
    int lineWidth = 1;
    int quadrant = 0;
    int shapePercent = 50; // narrow end of a tapered tube, percent of the wide end; 0 to 100
    int hatchStyle = 0;
    int fillMode = 0;
    Color borderColour = 0xFFFFFF;
    Color fillColour = 0;
    int fillStyle = 0;
    int firstRangeCount = kRangeTableSize; // 0 to 5 (the editor writes 5)
    RangeTable firstRanges{};  // borderColour, 1.0, 15 when created
    // The second table is stored with shapePercent entries: those after the fifth carry no data
    // (written as zeros, dropped when read).
    RangeTable secondRanges{}; // fillColour, 1.0, 15 when created
    Color stateColour0 = 0xC0C0C0;
    Color stateColour1 = 0xC0C0C0; // stored twice; the second copy is the one read
    // Reserved fields, in stored order around the others.
    int spareInt = 0;
    std::array<std::string, 3> spareStrings;
    std::array<int, 3> spareInts{0, 0, 0};
    double spareDouble = 1.0;
    std::array<int, 3> linkInts{0, 0, 0};
    double linkThreshold = 1.0;
    std::array<int, 2> linkStates{0, 0};
    std::array<double, 2> moveValues{1.0, 0.0};
    std::array<int, 2> moveInts{100, 0};
    CRect moveRect;
    std::array<int, 3> fifteens{15, 15, 15};
    std::array<int, 4> stateInts{0, 0, 0, 0};

    // The sheet "3维图形属性", kept with the object (not stored).
    ShapeSheet sheet;

protected:
    // The figure of the shape kind (no selection marks).
    void DrawFigure(DrawContext& dc);
};

// One shaded 3D figure: the shape kind (1 to 12; another kind draws nothing), the light position
// and the narrow end of a tapered tube (percent, 0 to 100) and the base colour of the shades.
// `discSidesFixed`: the disc of kind 7 keeps its left and right sides 3 in from the rectangle's (as
// kind 8 its top and bottom) instead of closing in with each ring. The discs are filled with the
// brush in force.
struct ShadedFigure {
    int kind = 5;
    int light = 50;
    int taper = 50;
    Color base = 0;
    bool discSidesFixed = false;
};
void DrawShadedFigure(DrawContext& dc, const CRect& r, const ShadedFigure& figure);

// The shape kind after a quarter turn: 1-2-3-4-1, 5 and 6 exchanged, 9-12, 10-11, 11-9, 12-10;
// 7, 8 and unknown kinds stay.
int TurnedShapeKind(int kind);

} // namespace dcs::graphics
