// What the value displays leave on the canvas and its erasing.
#include "station/objects/painted_area.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dcs::station {

namespace {

// Edges are compared for equality only, so a rectangle with its corners swapped still has area and
// the callers normalise it themselves.
bool hasArea(const CRect& r) { return r.left != r.right && r.top != r.bottom; }

} // namespace

bool HoldsRect(const CRect& outer, const CRect& inner)
{
    if (!hasArea(inner))
        return true;
    const CRect o = graphics::NormalizeRect(outer), i = graphics::NormalizeRect(inner);
    return o.left <= i.left && o.top <= i.top && i.right <= o.right && i.bottom <= o.bottom;
}

CRect CoveringRect(const CRect& a, const CRect& b)
{
    if (HoldsRect(a, b))
        return a;
    // An empty `a` must not take part in the minimum and maximum: an empty one at (0, 0) joined to
    // (100, 50, 140, 66) would otherwise stretch the result back to the corner, where now it is
    // `b` alone.
    if (!hasArea(a))
        return graphics::NormalizeRect(b);
    const CRect x = graphics::NormalizeRect(a), y = graphics::NormalizeRect(b);
    return {std::min(x.left, y.left), std::min(x.top, y.top), std::max(x.right, y.right), std::max(x.bottom, y.bottom)};
}

std::vector<CRect> RectsBeyond(const CRect& area, const CRect& inner, CPoint margin)
{
    const CRect a = graphics::NormalizeRect(area), in = graphics::NormalizeRect(inner);
    if (!hasArea(a))
        return {};
    // The comparisons are strict, so rectangles that only share an edge do not meet and the area
    // comes back whole.
    if (!(a.left < in.right && in.left < a.right && a.top < in.bottom && in.top < a.bottom))
        return {a};
    // The sum is made in 64 bits, so that an edge near the limits of int cannot overflow before it
    // is clamped.
    const auto moved = [](int edge, int by) { return graphics::ClampCoordinate(std::int64_t{edge} + by); };
    std::vector<CRect> parts;
    // For an area (0, 0, 100, 60), an inner (20, 10, 80, 40) and no margin the parts are (0, 0,
    // 100, 10), (0, 40, 100, 60), (0, 10, 20, 40) and (80, 10, 100, 40). A margin of 2 moves the
    // first one's bottom to 12; the area's own edge limits each such move.
    if (a.top < in.top)
        parts.push_back({a.left, a.top, a.right, std::min(moved(in.top, margin.y), a.bottom)});
    if (in.bottom < a.bottom)
        parts.push_back({a.left, std::max(moved(in.bottom, -margin.y), a.top), a.right, a.bottom});
    const int top = std::max(a.top, in.top), bottom = std::min(a.bottom, in.bottom);
    if (a.left < in.left)
        parts.push_back({a.left, top, std::min(moved(in.left, margin.x), a.right), bottom});
    if (in.right < a.right)
        parts.push_back({std::max(moved(in.right, -margin.x), a.left), top, a.right, bottom});
    return parts;
}

CRect TextBox(CPoint origin, int width, int height)
{
    return {origin.x, origin.y, graphics::ClampCoordinate(std::int64_t{origin.x} + width),
            graphics::ClampCoordinate(std::int64_t{origin.y} + height)};
}

std::optional<CRect> OpaqueTextCell(DrawContext& dc, CPoint origin, const std::string& text, const TextLook& look)
{
    if (!look.opaque)
        return std::nullopt;
    return TextBox(origin, dc.TextWidth(text), dc.TextHeight());
}

CRect PaintedText::Draw(DrawContext& dc, CPoint origin, const std::string& text, const TextLook& look,
                        const std::optional<CRect>& measured)
{
    dc.Save();
    dc.SetFont(look.font);
    dc.SetTextColor(look.text);
    dc.SetBackground(look.opaque, look.background);
    // The measuring stands after SetFont because the width and height are those of the font in the
    // context.
    const CRect box = measured ? *measured : TextBox(origin, dc.TextWidth(text), dc.TextHeight());
    StationCanvas::Session* session = StationCanvas::Session::Of(dc);
    // Over itself, a drawing with a background draws within its box and on the pixels of what it
    // left beyond the box that were drawn over since: drawn again over itself, the ink of a glyph
    // standing out of its cell would blend with itself, darker each time. All it left stays its own.
    const std::optional<QRegion> drawnOver =
        (look.opaque || look.filledBox) && Repeats(origin, text, look) ? drawnOverBeyond(session, box) : std::nullopt;
    // An empty region still takes this way: nothing beyond the box was drawn over, and the drawing
    // is clipped to the box alone. The area, text and look need no update, since the drawing
    // repeats them.
    if (drawnOver) {
        session->ClipTo({box}, *drawnOver);
        if (look.filledBox)
            EraseRect(dc, *look.filledBox, look.boxColour);
        dc.Text(origin.x, origin.y, text);
        // The parts are read again after the text, so that the next repeat compares the canvas
        // with what this drawing left and not with the earlier one.
        for (auto& [part, left] : *m_beyond)
            left = session->PixelsUnder(part);
        m_givenBack = false;
        dc.Restore();
        return box;
    }
    // The box comes from the text's measured size, while the bounds take in glyphs that stand out
    // of it.
    CRect reach = CoveringRect(box, dc.TextBounds(origin.x, origin.y, text));
    if (look.filledBox)
        reach = CoveringRect(reach, *look.filledBox);
    // On a canvas, the parts of the reach beyond the box (and a pixel around it, where a box's
    // outline may stand) as they were before the drawing.
    std::vector<std::pair<CRect, CanvasPrint>> beyond;
    // The prints have to be taken before the box is filled and the text drawn, as they are what
    // the canvas is compared with afterwards.
    if (session) {
        const CPoint pixel = PixelUnits(dc);
        reach = CoveringRect(reach, graphics::InflateRect(look.filledBox.value_or(box), pixel.x, pixel.y));
        for (const CRect& part : RectsBeyond(reach, box, {0, 0}))
            beyond.emplace_back(part, session->PrintUnder(part));
    }
    if (look.filledBox)
        EraseRect(dc, *look.filledBox, look.boxColour);
    dc.Text(origin.x, origin.y, text);
    // Without a session no change can be detected, so the whole reach counts as drawn. With one,
    // the area starts at the box and grows by each changed part whole: for a box (10, 10, 50, 26)
    // in a reach (8, 8, 52, 28), a change only above gives (8, 8, 52, 26).
    m_area = session ? box : reach;
    for (const auto& [part, before] : beyond)
        if (session->PrintUnder(part) != before)
            m_area = CoveringRect(m_area, part);
    m_drawn = true;
    m_origin = origin;
    m_text = text;
    m_look = look;
    // Both records are dropped first, so that a drawing without a session leaves none from an
    // earlier canvas to be compared with.
    m_left.reset();
    m_beyond.reset();
    if (session) {
        if (!look.opaque && !look.filledBox)
            m_left = session->PrintUnder(m_area);
        m_boxPixels = session->PixelRect(box);
        // The list is set even when it stays empty: an empty list means a canvas drawing that left
        // nothing beyond its box, no list means that this is not known.
        m_beyond.emplace();
        for (const CRect& part : RectsBeyond(m_area, box, {0, 0}))
            m_beyond->emplace_back(part, session->PixelsUnder(part));
    }
    m_givenBack = false;
    dc.Restore();
    return box;
}

void FillTextBox(DrawContext& dc, TextDrawing& next, Color colour)
{
    dc.Save();
    dc.SetFont(next.look.font);
    next.cover = TextBox(next.origin, dc.TextWidth(next.text), dc.TextHeight());
    dc.Restore();
    // The box becomes part of the look, so a change of its colour or size also makes the drawing
    // no repeat of the last.
    next.look.filledBox = next.cover;
    next.look.boxColour = colour;
}

TextDrawing PaintedText::TakePlan()
{
    TextDrawing next = std::move(*m_planned);
    // A moved-from optional still holds a value, so without the reset Planned() would go on giving
    // the emptied drawing. A plan must exist when this is called.
    m_planned.reset();
    return next;
}

void PaintedText::ForgetPlan()
{
    m_planned.reset();
    m_givenBack = false;
}

bool PaintedText::Unchanged(const DrawContext& dc) const
{
    const StationCanvas::Session* session = StationCanvas::Session::Of(dc);
    return m_drawn && m_left && session && session->PrintUnder(m_area) == *m_left;
}

std::optional<QRegion> PaintedText::drawnOverBeyond(const StationCanvas::Session* session, const CRect& box) const
{
    // At another scale the last drawing's pixels (its box's outline standing out of it, say) are
    // not where its record says, also where it left nothing beyond its box.
    if (!session || !m_beyond || session->PixelRect(box) != m_boxPixels)
        return std::nullopt;
    QRegion drawnOver;
    for (const auto& [part, left] : *m_beyond) {
        // One part that cannot be compared makes the whole answer unknown, and Draw then takes its
        // full way.
        const std::optional<QRegion> changed = session->ChangedPixels(part, left);
        if (!changed)
            return std::nullopt;
        drawnOver += *changed;
    }
    return drawnOver;
}

bool PaintedText::Repeats(CPoint origin, const std::string& text, const TextLook& look) const
{
    // Before the first drawing the default members could equal an empty text in a default look,
    // hence the test of m_drawn.
    return m_drawn && m_origin == origin && m_text == text && m_look == look;
}

void PaintedText::Replay(DrawContext& dc) const
{
    if (!m_drawn)
        return;
    // The order is that of Draw, the box before the text. The kept prints and pixels are not
    // renewed here.
    if (m_look.filledBox)
        EraseRect(dc, *m_look.filledBox, m_look.boxColour);
    dc.Save();
    dc.SetFont(m_look.font);
    dc.SetTextColor(m_look.text);
    dc.SetBackground(m_look.opaque, m_look.background);
    dc.Text(m_origin.x, m_origin.y, m_text);
    dc.Restore();
}

void PaintedText::NotePixel(CPoint at, Color colour)
{
    // The flag tells a noted pixel from the default members, whose point and colour 0 could match
    // by chance.
    m_pixelNoted = true;
    m_pixelAt = at;
    m_pixel = colour;
}

bool PaintedText::LeftPixel(CPoint at, Color colour) const
{
    return m_pixelNoted && m_pixelAt == at && m_pixel == colour;
}

void EraseRect(DrawContext& dc, const CRect& r, Color colour)
{
    dc.Save();
    // The pen has the brush's colour because a rectangle's border is drawn with the pen; another
    // pen would leave a frame around the erased area.
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
    dc.SetBrush(LogBrush{BS_SOLID, colour, 0});
    dc.Rectangle(r);
    dc.Restore();
}

CPoint PixelUnits(const DrawContext& dc)
{
    const PixelExtent pixel = dc.LogicalPixel();
    const auto units = [](double extent) {
        // An extent of 0.4 gives 1, 2.5 gives 3 and 5000 gives 1024. One that is not finite gives
        // 1, since clamping leaves a NaN as it is and its conversion to int is undefined.
        return std::isfinite(extent) ? static_cast<int>(std::clamp(std::ceil(extent), 1.0, 1024.0)) : 1;
    };
    return {units(pixel.x), units(pixel.y)};
}

CRect OutlineCover(const DrawContext& dc, const CRect& r)
{
    const CPoint pixel = PixelUnits(dc);
    const CRect n = graphics::NormalizeRect(r);
    // With a pixel of 3 units, (10, 10, 50, 30) becomes (10, 10, 53, 33). Normalising first makes
    // sure that the edges moved are the right and bottom ones.
    return {n.left, n.top, graphics::ClampCoordinate(std::int64_t{n.right} + pixel.x),
            graphics::ClampCoordinate(std::int64_t{n.bottom} + pixel.y)};
}

} // namespace dcs::station
