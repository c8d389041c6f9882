// What the station's value displays leave on the window's canvas, and the erasing that their next
// drawing starts with. A text display (a value, a switch, a clock) keeps the box of its text and
// every pixel the text touched besides (a glyph that stands out of its box, a box rounded onto one
// pixel more at the window's scale), and erases all of it first, so that no part of a longer text,
// its background or its glyphs stays beside a shorter one; a figure with a one-pixel outline is
// erased with the pixels of its outline on its right and bottom edges.
#pragma once

#include "platform/draw/draw_context.h"

#include <string>

namespace dcs::station {

// The smallest rectangle that holds both, each normalised; a rectangle without width or height
// adds nothing, and `a` comes back as it is when it holds `b`.
CRect CoveringRect(const CRect& a, const CRect& b);
// Whether `outer` (normalised) holds `inner`; a rectangle without width or height is held by any.
bool HoldsRect(const CRect& outer, const CRect& inner);

// The box of a text of the size at its origin: (x, y, x + width, y + height), held within the
// bound of computed coordinates.
CRect TextBox(CPoint origin, int width, int height);

class PaintedText {
public:
    // The drawing of `text` at `origin` with the context's font and background, whose box is `box`.
    void Record(DrawContext& dc, CPoint origin, const std::string& text, const CRect& box);
    // What the next drawing erases: `box` (what the object erases by its own rule) and all that the
    // last drawing left.
    CRect Covering(const CRect& box) const { return CoveringRect(box, m_area); }
    const CRect& Area() const { return m_area; }

    // The colour the drawing left at a point of the canvas, read back after it: where a pop-up
    // window reads the colour under its object, it must not take the object's own drawing for it.
    void NotePixel(CPoint at, Color colour);
    // Whether `colour` at `at` is what the drawing left there (nothing has drawn over it since).
    bool LeftPixel(CPoint at, Color colour) const;

private:
    CRect m_area; // picture units; empty before the first drawing
    bool m_pixelNoted = false;
    CPoint m_pixelAt;
    Color m_pixel = 0;
};

// Paints `r` with a solid pen of width 1 and a solid brush, both in `colour`, leaving the pen and
// brush as they were.
void EraseRect(DrawContext& dc, const CRect& r, Color colour);
// The rectangle whose filling covers a figure drawn over `r` (normalised) with a one-pixel outline:
// a filled rectangle leaves out its right and bottom edges, the outline runs along them, so those
// two move out by a pixel of the context (one unit at least, more on a window that shows the
// picture smaller).
CRect OutlineCover(const DrawContext& dc, const CRect& r);

} // namespace dcs::station
