// The picture of one station window as it stands on the screen: a persistent image in the
// window's pixels that the full repaint and every tick's redraws paint on. Nothing erases it
// between ticks, so a redraw lands over what is there (a shape drawn in the background colour
// covers, a moving shape leaves what it did not erase); the window's paint shows the image, and a
// "screen pixel" that an object samples is a read of it. Picture coordinates are pixels with y
// growing downward, shifted by the window's scroll position.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/draw/qt/painter_context.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace dcs::station {

// The pixels of a canvas under a logical area as they stand: where they are and a sum of their
// colours that any change of one of them changes (but by a chance of one in 2^64).
struct CanvasPrint {
    QRect pixels;
    std::uint64_t sum = 0;
    friend bool operator==(const CanvasPrint&, const CanvasPrint&) = default;
};

// The pixels of a canvas under a logical area as they stood: where they are and a copy of them.
struct CanvasPixels {
    QRect pixels;
    QImage image;
};

class StationCanvas {
public:
    // An image of the size filled with the background; what was drawn before stays where it fits.
    void Resize(QSize size, Color background);
    QSize Size() const { return m_image.size(); }
    // The picture point shown at the window's top-left corner.
    void SetScroll(QPoint scroll) { m_scroll = scroll; }
    QPoint Scroll() const { return m_scroll; }

    // The drawing context of one tick or one repaint: made when the session starts, released when
    // it ends; everything drawn through it stays on the canvas.
    class Session {
    public:
        explicit Session(StationCanvas& canvas);
        // With a mapping of its own (logical units scaled onto the window) in place of the scroll.
        Session(StationCanvas& canvas, const Mapping& mapping);
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session();
        DrawContext& dc() { return m_context; }

        // The session drawing on this thread whose context `dc` is; null for another context (a
        // recording, a printer).
        static Session* Of(const DrawContext& dc);
        // The canvas pixels under a logical area as they stand now.
        CanvasPrint PrintUnder(const CRect& area) const;
        // The canvas pixels a logical area lies on now.
        QRect PixelRect(const CRect& area) const;
        // A copy of the canvas pixels under a logical area as they stand now.
        CanvasPixels PixelsUnder(const CRect& area) const;
        // The pixels of `before` (copied under `area`) that the canvas no longer holds as they were;
        // nothing where the area lies on other pixels now (another scale or scroll position).
        std::optional<QRegion> ChangedPixels(const CRect& area, const CanvasPixels& before) const;
        // Later drawing stays inside the union of the rectangles (logical units) and of `pixels`
        // (the canvas's) and the clipping in force, until the context's state is restored.
        void ClipTo(const std::vector<CRect>& rects, const QRegion& pixels = QRegion());

    private:
        StationCanvas& m_canvas;
        QPainter m_painter;
        PainterContext m_context;
        const Session* m_outer; // the session that was drawing when this one began
    };

    // The full repaint: the background, then the full repaint `Draw` of every object in list order
    // that `paints` accepts (all when it is empty).
    void Repaint(const graphics::DrawObjectList& objects, Color background,
                 const std::function<bool(const graphics::CDraw&)>& paints = {});

    // The colour at a picture point; `outside` where the point is not on the canvas.
    Color PixelAt(int x, int y, Color outside = 0) const;
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    QPoint m_scroll;
};

} // namespace dcs::station
