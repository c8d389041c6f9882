// What a drawing that a window's tick makes again left on the window's canvas. Anti-aliased ink
// (a text's glyph edges) drawn over itself blends with itself and grows heavier at every tick, so
// an object whose tick would draw over its own last drawing first asks whether that drawing still
// stands as it was left: then drawing again would change nothing it should, and it draws nothing.
// Otherwise it gives its area back to the picture and draws there anew (picture_restore.h).
#pragma once

#include "platform/draw/draw_context.h"
#include "station/objects/station_canvas.h"

#include <cstdint>
#include <optional>

namespace dcs::station {

class KeptDrawing {
public:
    // Notes the drawing just made over `area` (logical units; all the pixels it may have touched),
    // `look` standing for all that decides its pixels besides the area (its colours). On another
    // context than a canvas's nothing is kept.
    void Keep(const DrawContext& dc, const CRect& area, std::uint64_t look);
    // Whether a drawing in `look` would land on the last one, every pixel of whose area the canvas
    // that `dc` draws on still holds as that drawing left it; false before the first drawing, on
    // another context than a canvas's and where the area lies on other pixels now (another scale
    // or scroll position).
    bool Stands(const DrawContext& dc, std::uint64_t look) const;
    // The area of the last drawing kept; empty when there is none.
    CRect Area() const { return m_kept ? m_area : CRect{}; }
    void Forget() { m_kept.reset(); }

private:
    CRect m_area;
    std::uint64_t m_look = 0;
    std::optional<CanvasPrint> m_kept;
};

} // namespace dcs::station
