// The station's filled ellipse (type code 6): animated as the filled rectangle, except that a
// blink does not make it count as hidden, its skip rule looks at the two states only, it repaints
// overlapping groups whatever the suppression switch says, and its full repaint never calls its
// per-tick redraw.
#pragma once

#include "graphics/model/sol_ellipse.h"
#include "station/objects/filled_animation.h"

namespace dcs::station {

class CSolEllipse : public graphics::CSolEllipse, public FilledAnimation {
    DCS_DECLARE_SERIAL(CSolEllipse)
public:
    CSolEllipse();

    // Stores the stations' newest form (markers and state table) whatever form was read.
    void Serialize(CArchive& ar) override;

    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
    void DrawFigure(DrawContext& dc, const CRect& at) override { dc.Ellipse(at); }

    static const FilledTraits kTraits;

protected:
    graphics::FilledShape& Shape() override { return *this; }
};

} // namespace dcs::station
