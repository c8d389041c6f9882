// The drawing surface that diagram blocks and picture objects paint on. The window layer
// implements it over its painter; tests record the calls (RecordingContext). Coordinates are
// logical units; a diagram page has y growing upward.
#pragma once

#include "platform/draw/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace dcs {

// A decoded picture: width x height colours (0x00BBGGRR), the top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
    Color at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// A full font description (the stored logical font of picture texts). Heights are logical units;
// the escapement turns the text by tenths of a degree, anticlockwise on the screen (2700: the text
// runs downward).
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName; // at most 31 bytes in the stored encoding
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// The logical extent of one device pixel across and down.
struct PixelExtent {
    double x = 1;
    double y = 1;
    friend bool operator==(const PixelExtent&, const PixelExtent&) = default;
};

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
    // Rectangle with rounded corners, each a quarter of an ellipse of the given width and height;
    // outlined and filled.
    virtual void RoundRect(const CRect& r, int cornerWidth, int cornerHeight) = 0;
    // Part of the ellipse in r from the radial through `start` to the radial through `end`, turning
    // the way the angle atan2(y - cy, x - cx) of logical coordinates decreases (anticlockwise on the
    // screen when y grows downward). Arc draws the curve only; Pie closes it with both radials and
    // fills it.
    virtual void Arc(const CRect& r, CPoint start, CPoint end) = 0;
    virtual void Pie(const CRect& r, CPoint start, CPoint end) = 0;
    // Fills r with a colour, without outline and without touching pen and brush.
    virtual void FillRect(const CRect& r, Color color) = 0;
    // Inverts the colours inside r (selection handles).
    virtual void InvertRect(const CRect& r) = 0;
    // One device pixel of the colour at the logical point, whatever the scale (dot grids); a
    // context that cannot address pixels draws nothing.
    virtual void SetPixel(CPoint, Color) {}
    // The whole image stretched onto r (copied, no blending); a context without pixels draws nothing.
    virtual void StretchImage(const CRect&, const RgbImage&) {}
    // A full font for the following text (saved and restored with the rest). With an escapement
    // the text turns about (x, y), which stays the top-left corner of the text in its own direction.
    virtual void SetFont(const LogFont& font) = 0;
    // Background of the following text cells: transparent (the default) or filled with `color`.
    virtual void SetBackground(bool opaque, Color color) = 0;

    // Text: the font is Arial of the given height in logical units; (x, y) is the top-left
    // corner of the text; the background is transparent.
    virtual void SetFont(const std::string& face, int height) = 0;
    virtual void SetTextColor(Color color) = 0;
    virtual void Text(int x, int y, const std::string& utf8) = 0;
    virtual int TextWidth(const std::string& utf8) = 0;
    virtual int TextHeight() = 0;
    // The logical rectangle that holds every pixel that Text(x, y, utf8) touches with the font and
    // background in force: its cell and whatever of its glyphs stands out of the cell, rounded
    // outward to whole units (a drawing that erases its last text erases this). A context without
    // pixels gives the cell, (x, y) to (x + TextWidth, y + TextHeight).
    virtual CRect TextBounds(int x, int y, const std::string& utf8)
    {
        const auto sum = [](int a, int b) {
            return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        };
        return {x, y, sum(x, TextWidth(utf8)), sum(y, TextHeight())};
    }

    // Clipping: later drawing stays inside the rectangle (intersected with the clipping in force);
    // ResetClip draws everywhere again.
    virtual void IntersectClipRect(const CRect& r) = 0;
    virtual void ResetClip() = 0;
    // The logical rectangle beyond which nothing drawn can show (the clipping in force within the
    // surface), left and top the smaller coordinates; nothing when neither bounds the drawing. A
    // drawing may leave out what lies wholly outside it.
    virtual std::optional<CRect> ClipBox() const { return std::nullopt; }
    // The clipping in force as logical rectangles whose union holds all that can show (left and top
    // the smaller coordinates; empty where nothing can); nothing when neither bounds the drawing. A
    // clipping to several areas is told area by area where the context knows them, else as its box.
    virtual std::optional<std::vector<CRect>> ClipRects() const
    {
        const std::optional<CRect> box = ClipBox();
        if (!box)
            return std::nullopt;
        return std::vector<CRect>{*box};
    }

    // The logical size of one device pixel across and down (1 x 1 where a unit is a pixel): what a
    // drawing that keeps a pixel clear of a line works its distances out with.
    virtual PixelExtent LogicalPixel() const { return {}; }
    // The device pixels across a line drawn with a pen of this logical width (at least one): a pen
    // scales with the across direction and is as wide in both directions of a line.
    virtual int PenPixels(int width) const
    {
        const double across = LogicalPixel().x;
        if (width <= 0 || !(across > 0))
            return std::max(1, width);
        return std::max(1, static_cast<int>(std::lround(width / across)));
    }

    virtual bool IsPrinting() const { return false; }
};

} // namespace dcs
