// What the station's value displays leave on the window's canvas, and the erasing that their next
// drawing starts with. A text display (a value, a switch, a clock) keeps the box of its text, every
// pixel the text changed besides (a glyph that stands out of its box, a box rounded onto one pixel
// more at the window's scale) and how it drew the text, so that its next drawing gives all of it
// back to the picture (picture_restore.h) and a neighbour's erasing can draw it again as it
// stands; a figure with a one-pixel outline is erased with the pixels of its outline on its right
// and bottom edges.
#pragma once

#include "platform/draw/draw_context.h"
#include "station/objects/station_canvas.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dcs::station {

// The smallest rectangle that holds both, each normalised; a rectangle without width or height
// adds nothing, and `a` comes back as it is when it holds `b`.
CRect CoveringRect(const CRect& a, const CRect& b);
// Whether `outer` (normalised) holds `inner`; a rectangle without width or height is held by any.
bool HoldsRect(const CRect& outer, const CRect& inner);
// The parts of `area` (normalised) outside `inner`: a band above it, a band below, a part left and
// a part right of it between the two; each reaches `margin` units into `inner` (across for the
// parts beside it, down or up for the bands), so that a drawing of `inner` whose pixels round a
// pixel short of its edges leaves nothing between. `area` whole when they do not meet; nothing
// when `inner` holds it.
std::vector<CRect> RectsBeyond(const CRect& area, const CRect& inner, CPoint margin);

// The box of a text of the size at its origin: (x, y, x + width, y + height), held within the
// bound of computed coordinates.
CRect TextBox(CPoint origin, int width, int height);
// The width and height of a text's box.
inline CPoint BoxSize(const CRect& box) { return {box.right - box.left, box.bottom - box.top}; }

// How a display drew its text: the font, the text colour, the text background (opaque or not, and
// its colour) and the box it filled first, if any, with that box's colour.
struct TextLook {
    LogFont font;
    Color text = 0;
    bool opaque = false;
    Color background = 0;
    std::optional<CRect> filledBox;
    Color boxColour = 0;
    friend bool operator==(const TextLook&, const TextLook&) = default;
};

// The box that drawing `text` at `origin` in `look` fills in its text background (the context's
// font being the look's): its cell; nothing for a text on the picture.
std::optional<CRect> OpaqueTextCell(DrawContext& dc, CPoint origin, const std::string& text, const TextLook& look);

// A text display's next drawing: `text` at `origin` in `look`; `last`, all that its last drawing
// left with the display's own erase rectangle; `cover`, the box the drawing fills whole (its text's
// box in their background; nothing for a text on the picture).
struct TextDrawing {
    CPoint origin;
    std::string text;
    TextLook look;
    CRect last;
    std::optional<CRect> cover;
};

// Gives `next` the box of its text in `colour` (measured in the look's font), which its drawing
// fills first and so covers whole.
void FillTextBox(DrawContext& dc, TextDrawing& next, Color colour);

class PaintedText {
public:
    // Draws `text` at `origin` in `look` (its box first where it fills one), leaving the context's
    // state as it was, and keeps the drawing; gives the text's box (its width and height measured
    // in the look's font, or `measured` where the caller has it so). What the drawing left beyond
    // the box is what it changed of the canvas within the font's reach of the text and a pixel
    // around the box; on another context than a canvas's, all that reach. On a canvas, a drawing
    // with a background that repeats the last draws within its box and on the pixels of what the
    // last left beyond it that were drawn over since, and keeps all the last left as its own.
    CRect Draw(DrawContext& dc, CPoint origin, const std::string& text, const TextLook& look,
               const std::optional<CRect>& measured = std::nullopt);
    // Whether drawing `text` at `origin` in `look` repeats the last drawing pixel for pixel.
    bool Repeats(CPoint origin, const std::string& text, const TextLook& look) const;
    bool Repeats(const TextDrawing& next) const { return Repeats(next.origin, next.text, next.look); }
    // Whether the canvas that `dc` draws on still holds, under the last drawing of a text on the
    // picture (no background of its own), every pixel as that drawing left it; false where the
    // context cannot tell (no canvas session) and after a drawing with a background.
    bool Unchanged(const DrawContext& dc) const;
    // Draws the last drawing again as it was (nothing before the first), leaving the context's
    // state as it was.
    void Replay(DrawContext& dc) const;
    // What the next drawing erases: `box` (what the object erases by its own rule) and all that the
    // last drawing left.
    CRect Covering(const CRect& box) const { return CoveringRect(box, m_area); }
    const CRect& Area() const { return m_area; }

    // The next drawing as a window's tick foresaw it before its redraws (picture_restore.h), and
    // whether the tick gave back what it gives back; both go with the drawing, or with the tick.
    void Plan(TextDrawing next) { m_planned = std::move(next); }
    // The drawing foreseen; null when there is none.
    const TextDrawing* Planned() const { return m_planned ? &*m_planned : nullptr; }
    TextDrawing TakePlan();
    void MarkGivenBack() { m_givenBack = true; }
    bool GivenBack() const { return m_givenBack; }
    void ForgetPlan();

    // The colour the drawing left at a point of the canvas, read back after it: where a pop-up
    // window reads the colour under its object, it must not take the object's own drawing for it.
    void NotePixel(CPoint at, Color colour);
    // Whether `colour` at `at` is what the drawing left there (nothing has drawn over it since).
    bool LeftPixel(CPoint at, Color colour) const;

private:
    // The pixels of what the last drawing left beyond its box (`box` now) that were drawn over
    // since; nothing where that cannot be told (another context than a canvas's, a last drawing on
    // another, or the box on other pixels now: another scale or scroll position).
    std::optional<QRegion> drawnOverBeyond(const StationCanvas::Session* session, const CRect& box) const;

    CRect m_area; // picture units; empty before the first drawing
    bool m_drawn = false;
    std::optional<CanvasPrint> m_left; // the canvas under a text on the picture, as it was left
    // The parts of the area beyond the box, as the last drawing on a canvas left them or drew over
    // them again.
    std::optional<std::vector<std::pair<CRect, CanvasPixels>>> m_beyond;
    QRect m_boxPixels; // where the box of the last drawing on a canvas lay
    std::optional<TextDrawing> m_planned;
    bool m_givenBack = false;
    CPoint m_origin;
    std::string m_text;
    TextLook m_look;
    bool m_pixelNoted = false;
    CPoint m_pixelAt;
    Color m_pixel = 0;
};

// Paints `r` with a solid pen of width 1 and a solid brush, both in `colour`, leaving the pen and
// brush as they were.
void EraseRect(DrawContext& dc, const CRect& r, Color colour);
// The logical units of one pixel of the context, rounded up, across and down (one at least, more
// on a window that shows the picture smaller).
CPoint PixelUnits(const DrawContext& dc);
// The rectangle whose filling covers a figure drawn over `r` (normalised) with a one-pixel outline:
// a filled rectangle leaves out its right and bottom edges, the outline runs along them, so those
// two move out by a pixel of the context (one unit at least, more on a window that shows the
// picture smaller).
CRect OutlineCover(const DrawContext& dc, const CRect& r);

// A text display whose tick redraw a window's tick can foresee (picture_restore.h, TickGiveBack).
class TextDisplay {
public:
    virtual ~TextDisplay() = default;
    // Keeps the drawing the tick's redraw is about to make in the display's record, and gives the
    // record.
    virtual PaintedText& PlanTickDrawing(DrawContext& dc) = 0;
};

} // namespace dcs::station
