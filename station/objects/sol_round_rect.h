// The station's filled rounded rectangle (type code 4): corners of trunc(height x corner ratio),
// animated as the filled shapes without state table, group repaint or fill pattern: the open
// five-limit band rule per tick, the ellipse's skip rule, hiding and blinking of the filled shapes
// (a blink does not hide it), move, and the repaint of rounded rectangles beneath it when hidden.
// Its full repaint draws the decided colours by the half-open five-limit rule, without the alarm
// tests of blinking.
#pragma once

#include "graphics/model/sol_round_rect.h"
#include "station/objects/filled_animation.h"

namespace dcs::station {

class CSolRoundRect : public graphics::CSolRoundRect, public FilledAnimation {
    DCS_DECLARE_SERIAL(CSolRoundRect)
public:
    CSolRoundRect();

    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
    // The rounded rectangle at `at`, its corners from the drawing rectangle's height.
    void DrawFigure(DrawContext& dc, const CRect& at) override;

    static const FilledTraits kTraits;

protected:
    graphics::FilledShape& Shape() override { return *this; }

private:
    void UpdateCorner();
};

} // namespace dcs::station
