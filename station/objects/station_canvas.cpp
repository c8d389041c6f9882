// The station window's persistent picture.
#include "station/objects/station_canvas.h"

#include "station/objects/picture_restore.h"

#include <QHashFunctions>
#include <QRegion>

namespace dcs::station {

namespace {

// The sessions drawing on this thread, the innermost last begun.
thread_local const StationCanvas::Session* t_drawing = nullptr;

} // namespace

// The old picture is copied to the top-left corner of the new image, so growing adds background at
// the right and bottom and shrinking crops there. Call it only while no session is open on this
// canvas, because a session's painter draws on the image replaced here.
void StationCanvas::Resize(QSize size, Color background)
{
    // A QImage with a zero side is null and no painter can open on it, so each side is at least 1:
    // a window of 0 by 300 gets an image of 1 by 300.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(ToQColor(background));
    if (!m_image.isNull()) {
        // The painter's scope ends before the image is moved into the member, since an image must
        // not be moved while it is painted on.
        QPainter p(&image);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(image);
}

// The scroll is negated to become the mapping's offset: with scroll (100, 30) the picture point
// (120, 40) lands on pixel (20, 10). It is read once, so a later SetScroll affects only later
// sessions.
StationCanvas::Session::Session(StationCanvas& canvas)
    : Session(canvas, Mapping{-static_cast<double>(canvas.m_scroll.x()), -static_cast<double>(canvas.m_scroll.y()), 1, 1})
{
}

StationCanvas::Session::Session(StationCanvas& canvas, const Mapping& mapping)
    : m_canvas(canvas), m_painter(&canvas.m_image), m_context(m_painter, mapping), m_outer(t_drawing)
{
    // The sessions of a thread form a stack linked through m_outer, which took the previous top in
    // the initialiser list. They must therefore end in reverse order and on the thread that began
    // them, or t_drawing would point to a dead session.
    t_drawing = this;
}

StationCanvas::Session::~Session() { t_drawing = m_outer; }

void StationCanvas::Repaint(const graphics::DrawObjectList& objects, Color background,
                            const std::function<bool(const graphics::CDraw&)>& paints)
{
    // The fill comes before this repaint's session opens its painter. List order then decides what
    // covers what, and `paints` is asked only about the list's own entries, so a group is accepted
    // or refused as a whole.
    m_image.fill(ToQColor(background));
    const WholeRepaint whole;
    Session session(*this);
    for (const auto& object : objects)
        if (!paints || paints(*object))
            object->Draw(session.dc());
}

Color StationCanvas::PixelAt(int x, int y, Color outside) const
{
    // This is the inverse of the scroll mapping: with scroll (100, 30) the point (120, 40) reads
    // pixel (20, 10), while (90, 40) gives x = -10 and returns `outside`.
    const QPoint p(x - m_scroll.x(), y - m_scroll.y());
    if (!m_image.valid(p))
        return outside;
    const QRgb c = m_image.pixel(p);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
}

StationCanvas::Session* StationCanvas::Session::Of(const DrawContext& dc)
{
    // Contexts are compared by address, from the innermost session outward, so an outer session is
    // still found while a nested one draws. Running off the end of the chain gives null.
    const Session* session = t_drawing;
    while (session && &session->m_context != &dc)
        session = session->m_outer;
    // The sessions of this thread are its own to draw through.
    return const_cast<Session*>(session);
}

CanvasPrint StationCanvas::Session::PrintUnder(const CRect& area) const
{
    const QImage& image = m_canvas.Image();
    // Cutting to the image keeps the row reads below inside its memory. An area wholly off the
    // canvas leaves an empty rectangle, zero bytes and a sum of 0.
    CanvasPrint print{m_context.LPtoDP(area) & image.rect(), 0};
    // The image's bytes read in place: the painter drawing on it writes them there.
    const auto bytes = static_cast<std::size_t>(print.pixels.width()) * 4;
    std::size_t sum = 0;
    // Each row's hash seeds the next, so the order of the rows counts too. A pixel takes 4 bytes
    // in this format, so an area 10 pixels wide hashes 40 bytes a row.
    for (int y = print.pixels.top(); y <= print.pixels.bottom() && bytes > 0; ++y)
        sum = qHashBits(image.constScanLine(y) + static_cast<qsizetype>(print.pixels.left()) * 4, bytes, sum);
    print.sum = sum;
    return print;
}

QRect StationCanvas::Session::PixelRect(const CRect& area) const { return m_context.LPtoDP(area) & m_canvas.Image().rect(); }

CanvasPixels StationCanvas::Session::PixelsUnder(const CRect& area) const
{
    const QRect pixels = PixelRect(area);
    return {pixels, m_canvas.Image().copy(pixels)};
}

std::optional<QRegion> StationCanvas::Session::ChangedPixels(const CRect& area, const CanvasPixels& before) const
{
    const QImage& image = m_canvas.Image();
    const QRect kept = m_context.LPtoDP(area) & image.rect();
    // The two pictures can be compared pixel by pixel only when they cover the same canvas pixels.
    // An area off the canvas both times passes this test and yields an empty region, not nullopt.
    if (kept != before.pixels)
        return std::nullopt;
    std::vector<QRect> runs;
    for (int y = kept.top(); y <= kept.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The copy starts at its own (0, 0), so canvas positions are shifted by its corner: with
        // the copy taken at (20, 10), canvas pixel (25, 12) is copy pixel (5, 2).
        const auto* then = reinterpret_cast<const QRgb*>(before.image.constScanLine(y - before.pixels.top()));
        for (int x = kept.left(); x <= kept.right(); ++x) {
            if (now[x] == then[x - before.pixels.left()])
                continue;
            const int first = x;
            // The run grows while the next pixel differs too, leaving x on its last pixel for the
            // outer loop to step past. Differing pixels 3, 4 and 5 become one rectangle at 3, 3
            // wide and 1 high.
            while (x + 1 <= kept.right() && now[x + 1] != then[x + 1 - before.pixels.left()])
                ++x;
            runs.emplace_back(first, y, x - first + 1, 1);
        }
    }
    QRegion changed;
    for (const QRect& r : runs)
        changed += r;
    return changed;
}

void StationCanvas::Session::ClipTo(const std::vector<CRect>& rects, const QRegion& pixels)
{
    QRegion region = pixels;
    for (const CRect& r : rects)
        region += m_context.LPtoDP(r);
    // A clip already in force is only narrowed, so nested calls never let drawing out of the outer
    // area. With no rectangles and no pixels the region is empty and nothing more is drawn.
    m_painter.setClipRegion(region, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

} // namespace dcs::station
