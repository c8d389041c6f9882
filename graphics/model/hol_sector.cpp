// CHolSector: record and figure.
#include "graphics/model/hol_sector.h"

#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Stores an outline sector and draws it as a pie whose two radial ends are opposite corners of
// shapeRect.
DCS_IMPLEMENT_SERIAL(CHolSector, &CDraw::classCRuntime, 1)

CHolSector::CHolSector() : OutlineShape(kBlackRedBlue) {}

CHolSector::CHolSector(const CRect& rect, Color colour, int width) : OutlineShape(rect, colour, width, kBlackRedBlue) {}

void CHolSector::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRawPoint(ar, arcStart);
    ExchangeRawPoint(ar, arcEnd);
    ar.Exchange(lineWidth);
    ExchangeColours(ar);
    ar.ExchangeAll(reserved, quadrant);
}

void CHolSector::DrawFigure(DrawContext& dc)
{
    const CRect& r = shapeRect;
    // Swapping start and end selects the other half of the ellipse. A quadrant outside 1 to 4,
    // such as the initial 0, keeps the points already held, for example those from the record.
    if (quadrant == 1 || quadrant == 4) {
        arcStart = {r.right, r.bottom};
        arcEnd = {r.left, r.top};
    } else if (quadrant == 2 || quadrant == 3) {
        arcStart = {r.left, r.top};
        arcEnd = {r.right, r.bottom};
    }
    dc.Pie(r, arcStart, arcEnd);
}

} // namespace dcs::graphics
