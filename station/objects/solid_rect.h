// The station's filled rectangle (type code 2): the drawing model's record, animated by its links
// every tick (filled_animation.h): colour bands of the half-open four-limit rule, state table,
// digital and three-position colours, hiding and blinking (a blink hides it too), move, the
// repaint of rectangles beneath it when hidden and of overlapping groups while the station allows.
// Its full repaint draws the static look (hatching, shading) or, when linked, the decided colours
// and then its per-tick redraw.
#pragma once

#include "graphics/model/solid_rect.h"
#include "station/objects/filled_animation.h"

namespace dcs::station {

class CSolidRect : public graphics::CSolidRect, public FilledAnimation {
    DCS_DECLARE_SERIAL(CSolidRect)
public:
    CSolidRect();

    // Stores the stations' newest form (markers and state table) whatever form was read.
    void Serialize(CArchive& ar) override;

    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
    void DrawFigure(DrawContext& dc, const CRect& at) override { dc.Rectangle(at); }

    static const FilledTraits kTraits;

protected:
    graphics::FilledShape& Shape() override { return *this; }

private:
    // The shading strips; one strip in the fill colour for a single step.
    void DrawStationShading(DrawContext& dc);
};

} // namespace dcs::station
