/*
 * Draws nothing: a drawing call becomes a line of text in calls, stored with the pen, brush and
 * null-pen flag current at that moment, so that callers can compare drawings as strings. Shapes go
 * through add(), which reads the shared m_state that the setters change. Order matters, as a
 * setter affects only the calls recorded after it. Save and Restore stack the whole m_state, clip
 * included, and leave no line of their own.
 */
#include "platform/draw/recording_context.h"

#include <algorithm>

namespace dcs {

void RecordingContext::SetPen(const LogPen& pen)
{
    m_state.pen = pen;
    m_state.nullPen = false;
}
// The old pen stays in m_state.pen, so a recorded pen counts only where nullPen is false.
void RecordingContext::SetNullPen() { m_state.nullPen = true; }
void RecordingContext::SetBrush(const LogBrush& brush) { m_state.brush = brush; }
void RecordingContext::SetNullBrush() { m_state.brush = LogBrush{BS_NULL, 0, 0}; }
void RecordingContext::Save() { m_saved.push_back(m_state); }
void RecordingContext::Restore()
{
    // A Restore without a matching Save leaves the state as it is.
    if (!m_saved.empty()) {
        m_state = m_saved.back();
        m_saved.pop_back();
    }
}

void RecordingContext::Line(CPoint from, CPoint to) { add("line", {from, to}); }
void RecordingContext::Polyline(const std::vector<CPoint>& points) { add("polyline", points); }
void RecordingContext::Polygon(const std::vector<CPoint>& points) { add("polygon", points); }
// Corners are written as given, not sorted: left 10, top 90, right 30, bottom 70 gives "rect 10,90
// 30,70".
void RecordingContext::Rectangle(const CRect& r) { add("rect", {{r.left, r.top}, {r.right, r.bottom}}); }
void RecordingContext::Ellipse(const CRect& r) { add("ellipse", {{r.left, r.top}, {r.right, r.bottom}}); }
void RecordingContext::RoundRect(const CRect& r, int cornerWidth, int cornerHeight)
{
    // The third pair is the corner size, not a point.
    add("roundrect", {{r.left, r.top}, {r.right, r.bottom}, {cornerWidth, cornerHeight}});
}
void RecordingContext::Arc(const CRect& r, CPoint start, CPoint end)
{
    add("arc", {{r.left, r.top}, {r.right, r.bottom}, start, end});
}
void RecordingContext::Pie(const CRect& r, CPoint start, CPoint end)
{
    add("pie", {{r.left, r.top}, {r.right, r.bottom}, start, end});
}
void RecordingContext::FillRect(const CRect& r, Color color)
{
    add("fillrect", {{r.left, r.top}, {r.right, r.bottom}});
    // add() must run first, since calls.back() is the entry it has just pushed. The entry's brush
    // is still the current one, so hasFilled() does not test this colour.
    calls.back().text += " c" + std::to_string(color);
}
void RecordingContext::InvertRect(const CRect& r) { add("invert", {{r.left, r.top}, {r.right, r.bottom}}); }

void RecordingContext::StretchImage(const CRect& r, const RgbImage& image)
{
    add("image", {{r.left, r.top}, {r.right, r.bottom}});
    calls.back().text += " " + std::to_string(image.width) + "x" + std::to_string(image.height);
}

void RecordingContext::SetPixel(CPoint p, Color color) { add("pixel", {p}), calls.back().text += " c" + std::to_string(color); }

void RecordingContext::SetFont(const LogFont& font)
{
    m_state.face = font.faceName;
    m_state.fontHeight = font.height;
    add("font " + font.faceName + " h" + std::to_string(font.height) + " e" + std::to_string(font.escapement),
        {});
}

void RecordingContext::SetBackground(bool opaque, Color color)
{
    // The background is not kept in m_state, so Restore neither brings it back nor records a
    // change.
    add(opaque ? "background opaque c" + std::to_string(color) : std::string("background transparent"), {});
}

// Unlike the LogFont overload, this one changes the state without recording a line.
void RecordingContext::SetFont(const std::string& face, int height)
{
    m_state.face = face;
    m_state.fontHeight = height;
}
void RecordingContext::SetTextColor(Color color) { m_state.textColor = color; }

void RecordingContext::Text(int x, int y, const std::string& utf8)
{
    calls.push_back({"text " + utf8 + " @" + std::to_string(x) + "," + std::to_string(y) + " h" +
                         std::to_string(m_state.fontHeight) + " c" + std::to_string(m_state.textColor),
                     m_state.pen, m_state.brush, m_state.nullPen});
}

void RecordingContext::IntersectClipRect(const CRect& r)
{
    add("clip", {{r.left, r.top}, {r.right, r.bottom}});
    // Sorted first, because with y upward top may exceed bottom and the min/max intersection below
    // needs ordered edges.
    CRect box{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
    if (const auto& old = m_state.clip) {
        box = {std::max(box.left, old->left), std::max(box.top, old->top), std::min(box.right, old->right),
               std::min(box.bottom, old->bottom)};
        // Disjoint boxes collapse to an empty one instead of an inverted one: 0..50 cut with
        // 60..80 gives left 60, right 50, raised to 60.
        box.right = std::max(box.left, box.right);
        box.bottom = std::max(box.top, box.bottom);
    }
    m_state.clip = box;
}
void RecordingContext::ResetClip()
{
    add("clip off", {});
    m_state.clip.reset();
}

// Counts bytes, not characters: a three-byte UTF-8 character measures 18.
int RecordingContext::TextWidth(const std::string& utf8) { return 6 * static_cast<int>(utf8.size()); }
int RecordingContext::TextHeight() { return m_state.fontHeight; }

bool RecordingContext::has(const std::string& call) const
{
    // The whole line must match, coordinates and suffixes included.
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return c.text == call; });
}

bool RecordingContext::hasFilled(const std::string& call, Color color) const
{
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return c.text == call && c.brush.style == BS_SOLID && c.brush.color == color;
    });
}

std::vector<std::string> RecordingContext::texts() const
{
    std::vector<std::string> out;
    for (const Call& c : calls)
        out.push_back(c.text);
    return out;
}

void RecordingContext::add(const std::string& what, const std::vector<CPoint>& points)
{
    std::string s = what;
    for (CPoint p : points)
        s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    calls.push_back({std::move(s), m_state.pen, m_state.brush, m_state.nullPen});
}

} // namespace dcs
