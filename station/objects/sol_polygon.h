// The station's filled polygon (type code 10): animated as the filled rectangle, except that it
// always draws (no skip rule), its bands follow the open five-limit rule, its digital hide applies
// to digital links only, a blink does not make it count as hidden, and it repaints overlapping
// groups whatever the suppression switch says. A moving polygon draws its vertices over its last
// drawn rectangle. Its full repaint draws it in the decided colours (its static look when unlinked).
#pragma once

#include "graphics/model/sol_polygon.h"
#include "station/objects/filled_animation.h"

namespace dcs::station {

class CSolPolygon : public graphics::CSolPolygon, public FilledAnimation {
    DCS_DECLARE_SERIAL(CSolPolygon)
public:
    CSolPolygon();

    // Stores the stations' newest form (markers and state table) whatever form was read.
    void Serialize(CArchive& ar) override;

    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
    void DrawFigure(DrawContext& dc, const CRect& at) override;

    static const FilledTraits kTraits;

protected:
    graphics::FilledShape& Shape() override { return *this; }
};

} // namespace dcs::station
