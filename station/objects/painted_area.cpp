// What the value displays leave on the canvas and its erasing.
#include "station/objects/painted_area.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dcs::station {

namespace {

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
    if (!hasArea(a))
        return graphics::NormalizeRect(b);
    const CRect x = graphics::NormalizeRect(a), y = graphics::NormalizeRect(b);
    return {std::min(x.left, y.left), std::min(x.top, y.top), std::max(x.right, y.right), std::max(x.bottom, y.bottom)};
}

CRect TextBox(CPoint origin, int width, int height)
{
    return {origin.x, origin.y, graphics::ClampCoordinate(std::int64_t{origin.x} + width),
            graphics::ClampCoordinate(std::int64_t{origin.y} + height)};
}

void PaintedText::Record(DrawContext& dc, CPoint origin, const std::string& text, const CRect& box,
                         const TextLook& look)
{
    m_area = CoveringRect(box, dc.TextBounds(origin.x, origin.y, text));
    m_drawn = true;
    m_origin = origin;
    m_text = text;
    m_look = look;
}

bool PaintedText::Repeats(CPoint origin, const std::string& text, const TextLook& look) const
{
    return m_drawn && m_origin == origin && m_text == text && m_look == look;
}

void PaintedText::Replay(DrawContext& dc) const
{
    if (!m_drawn)
        return;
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
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
    dc.SetBrush(LogBrush{BS_SOLID, colour, 0});
    dc.Rectangle(r);
    dc.Restore();
}

CRect OutlineCover(const DrawContext& dc, const CRect& r)
{
    const PixelExtent pixel = dc.LogicalPixel();
    const auto units = [](double extent) {
        return std::isfinite(extent) ? static_cast<int>(std::clamp(std::ceil(extent), 1.0, 1024.0)) : 1;
    };
    const CRect n = graphics::NormalizeRect(r);
    return {n.left, n.top, graphics::ClampCoordinate(std::int64_t{n.right} + units(pixel.x)),
            graphics::ClampCoordinate(std::int64_t{n.bottom} + units(pixel.y))};
}

} // namespace dcs::station
