// PelmonB's sector: its 3D figure.
#include "station/pelmonb/objects/sol_sector.h"

#include "graphics/model/picture_geometry.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CSolSector, &station::CSolSector::classCRuntime, 1)

void CSolSector::Draw(DrawContext& dc)
{
    drawRect = shapeRect;
    const int kind = FigureKind();
    // The discs shade over the width: a disc without width has nothing to shade.
    if ((kind == 7 || kind == 8) && graphics::RectWidth(shapeRect) <= 0)
        return;
    dc.Save();
    // The discs are filled; with the sector's fill colour rather than whatever the window holds.
    dc.SetBrush(LogBrush{BS_SOLID, fillColour, 0});
    // The tubes of kinds 9 to 12 narrow to half their width.
    graphics::DrawShadedFigure(dc, shapeRect, {kind, LightPosition(), 50, FigureColour(), true});
    dc.Restore();
}

} // namespace dcs::station::pelmonb
