// The station's fixed text (type code 13): painted by its full repaint at the top-left corner of
// its stored rectangle in colour 1 (the alarm flag, which the station never sets, would pick
// colours 2 and 3); vertical texts in the "@" face of their font, upright in a column right of the
// origin. A tick draws it again only where its last drawing no longer stands as it was left (what
// lies under it drawn again, or its colour changed): it gives its area back to the picture first
// and draws over what lies under it, so that its anti-aliased edges never blend with themselves.
#pragma once

#include "graphics/model/text_object.h"
#include "station/objects/kept_drawing.h"
#include "station/objects/station_object.h"

namespace dcs::station {

class CText : public graphics::CText, public StationObject {
    DCS_DECLARE_SERIAL(CText)
public:
    CText() = default;

    // Draws the text; neither the stored rectangle nor the stored text size changes.
    void Draw(DrawContext& dc) override;
    // The tick's drawing: nothing where the last drawing stands; otherwise the area of the last
    // drawing and of this one given back to the picture, then the text. On another context than a
    // canvas's, the text drawn as the full repaint draws it.
    void Tick(DrawContext& dc);
    // The colour the alarm flag picks: 0 colour 1, 1 colour 2, 2 colour 3.
    Color AlarmColour() const;

private:
    // Where the text lands and every pixel its drawing may touch (a pixel around its glyphs and
    // its cell), in the context's drawing font set.
    CPoint origin(DrawContext& dc) const;
    CRect reach(DrawContext& dc, CPoint at) const;

    KeptDrawing m_kept;
};

} // namespace dcs::station
