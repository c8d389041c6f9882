// The shared part of the outline shapes.
#include "graphics/model/outline_shape.h"

#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Gives the outline shapes their common drawing, record fields and link dialog. Draw sets up the
// pen and an empty brush, then leaves the figure itself to DrawFigure of the derived class.
OutlineShape::OutlineShape(std::array<Color, 3> colours) : RectShape(100, false), lineColours(colours) {}

OutlineShape::OutlineShape(const CRect& rect, Color colour, int width, std::array<Color, 3> colours)
    : RectShape(100, false), lineWidth(width), lineColours(colours)
{
    // Replaces only the colour for state 0; states 1 and 2 keep theirs from colours.
    lineColours[0] = colour;
    shapeRect = rect;
    position = rect;
}

bool OutlineShape::EditProperties(PropertyDialogs& dialogs)
{
    // The record keeps no animation: the dialog only shows what it holds, and nothing changes.
    linkDialog.readOnlyNote = kOutlineLinkNote;
    dialogs.RunAnimationLinkDialog(linkDialog);
    return false;
}

void OutlineShape::Draw(DrawContext& dc)
{
    // A state outside 0 to 2, such as -1 or 3, falls back to the first colour.
    const Color colour = lineColours[static_cast<std::size_t>(state >= 0 && state <= 2 ? state : 0)];
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, colour});
    dc.SetNullBrush();
    DrawFigure(dc);
    dc.Restore();
    // The handles come after the first Restore and with their own pen of width 1, so lineWidth and
    // the state colour do not affect them.
    if (selected == 1) {
        dc.Save();
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, 0});
        dc.SetBrush(LogBrush{BS_SOLID, 0, 0});
        InvertHandles(dc);
        dc.Restore();
    }
}

void OutlineShape::ExchangeColours(CArchive& ar)
{
    for (Color& c : lineColours)
        ExchangeColour(ar, c);
}

void OutlineShape::ExchangeRectWidthColours(CArchive& ar)
{
    ExchangeRect(ar, shapeRect);
    ar.Exchange(lineWidth);
    ExchangeColours(ar);
}

} // namespace dcs::graphics
