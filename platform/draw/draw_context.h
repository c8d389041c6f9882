// The drawing surface that diagram blocks and picture objects paint on. The window layer
// implements it over its painter; tests record the calls (RecordingContext). Coordinates are
// logical units; a diagram page has y growing upward.
#pragma once

#include "platform/draw/geometry.h"

#include <string>
#include <vector>

namespace dcs {

class DrawContext {
public:
    virtual ~DrawContext() = default;

    // Pen and brush for the following shapes; the null variants draw no outline / no fill.
    virtual void SetPen(const LogPen& pen) = 0;
    virtual void SetNullPen() = 0;
    virtual void SetBrush(const LogBrush& brush) = 0;
    virtual void SetNullBrush() = 0;
    // Saves and restores pen, brush, font, text colour and clipping.
    virtual void Save() = 0;
    virtual void Restore() = 0;

    virtual void Line(CPoint from, CPoint to) = 0;
    virtual void Polyline(const std::vector<CPoint>& points) = 0;
    virtual void Polygon(const std::vector<CPoint>& points) = 0; // outlined and filled
    virtual void Rectangle(const CRect& r) = 0;                  // outlined and filled
    virtual void Ellipse(const CRect& r) = 0;

    // Text: the font is Arial of the given height in logical units; (x, y) is the top-left
    // corner of the text; the background is transparent.
    virtual void SetFont(const std::string& face, int height) = 0;
    virtual void SetTextColor(Color color) = 0;
    virtual void Text(int x, int y, const std::string& utf8) = 0;
    virtual int TextWidth(const std::string& utf8) = 0;
    virtual int TextHeight() = 0;

    // Clipping: later drawing stays inside the rectangle (intersected with the clipping in force);
    // ResetClip draws everywhere again.
    virtual void IntersectClipRect(const CRect& r) = 0;
    virtual void ResetClip() = 0;

    virtual bool IsPrinting() const { return false; }
};

} // namespace dcs
