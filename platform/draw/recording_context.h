// A drawing context that records its calls as text lines ("line 1,2 3,4", "text abc @5,6 h15
// c255"), each with the pen and brush in force, so that tests check drawings call by call.
#pragma once

#include "platform/draw/draw_context.h"

#include <optional>
#include <string>
#include <vector>

namespace dcs {

class RecordingContext : public DrawContext {
public:
    struct Call {
        std::string text;
        LogPen pen;
        LogBrush brush; // BS_NULL when no brush is selected
        bool nullPen = false;
    };

    void SetPen(const LogPen& pen) override;
    void SetNullPen() override;
    void SetBrush(const LogBrush& brush) override;
    void SetNullBrush() override;
    void Save() override;
    void Restore() override;
    void Line(CPoint from, CPoint to) override;
    void Polyline(const std::vector<CPoint>& points) override;
    void Polygon(const std::vector<CPoint>& points) override;
    void Rectangle(const CRect& r) override;
    void Ellipse(const CRect& r) override;
    void RoundRect(const CRect& r, int cornerWidth, int cornerHeight) override; // "roundrect l,t r,b w,h"
    void Arc(const CRect& r, CPoint start, CPoint end) override;  // "arc l,t r,b x1,y1 x2,y2"
    void Pie(const CRect& r, CPoint start, CPoint end) override;  // "pie l,t r,b x1,y1 x2,y2"
    void FillRect(const CRect& r, Color color) override;          // "fillrect l,t r,b c<colour>"
    void InvertRect(const CRect& r) override;                     // "invert l,t r,b"
    void SetPixel(CPoint p, Color color) override;                // "pixel x,y c<colour>"
    void StretchImage(const CRect& r, const RgbImage& image) override; // "image l,t r,b <w>x<h>"
    void SetFont(const LogFont& font) override;                   // "font <face> h<height> e<escapement>"
    void SetBackground(bool opaque, Color color) override;        // "background opaque c<colour>"
    void SetFont(const std::string& face, int height) override;
    void SetTextColor(Color color) override;
    void Text(int x, int y, const std::string& utf8) override;
    // Six units per byte of text; the height is the font's.
    int TextWidth(const std::string& utf8) override;
    int TextHeight() override;
    void IntersectClipRect(const CRect& r) override; // "clip l,t r,b"
    void ResetClip() override;                       // "clip off"
    // The clip rectangles set since the last ResetClip, intersected (saved and restored with the
    // rest); nothing without one.
    std::optional<CRect> ClipBox() const override { return m_state.clip; }
    bool IsPrinting() const override { return printing; }
    PixelExtent LogicalPixel() const override { return pixel; }

    bool has(const std::string& call) const;
    // A call drawn with a solid brush of `color`.
    bool hasFilled(const std::string& call, Color color) const;
    std::vector<std::string> texts() const;

    std::vector<Call> calls;
    bool printing = false;
    // The device pixel the drawing is told of (one unit by default).
    PixelExtent pixel;

private:
    struct State {
        LogPen pen;
        bool nullPen = false;
        LogBrush brush;
        std::string face;
        int fontHeight = 0;
        Color textColor = 0;
        std::optional<CRect> clip;
    };
    void add(const std::string& what, const std::vector<CPoint>& points);

    State m_state;
    std::vector<State> m_saved;
};

} // namespace dcs
