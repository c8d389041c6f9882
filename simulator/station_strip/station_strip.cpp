// The station strip.
#include "simulator/station_strip/station_strip.h"

#include <QPainter>

#include <algorithm>

namespace dcs::ui {

namespace {

// Paints a row of square lights from a list of station states. Each square is built from layers
// that cover one another completely, so the last one painted decides the colour: offline red
// alone, or online green and then the fresh status words in rising order. With words 1 and 3 fresh
// the square ends up in the third word's cyan. The run-state ellipse and the station number go on
// top, and square() gives the geometry for both the painting and the size hint.
struct Layer {
    QColor light, dark, fill;
};

const Layer kOffline{QColor(255, 0, 0), QColor(128, 0, 0), QColor(192, 0, 0)};
const Layer kOnline{QColor(0, 255, 0), QColor(0, 128, 0), QColor(0, 192, 0)};
// Indexed like StationLight::words, so both arrays must keep the same length and order.
const std::array<Layer, 4> kWordLayers{{
    {QColor(255, 255, 0), QColor(128, 128, 0), QColor(192, 192, 0)},
    {QColor(128, 128, 0), QColor(64, 64, 0), QColor(255, 255, 0)},
    {QColor(0, 255, 255), QColor(0, 128, 128), QColor(0, 192, 192)},
    {QColor(0, 128, 128), QColor(0, 64, 64), QColor(0, 255, 255)},
}};
const QColor kRunning(0, 192, 0);
const QColor kFrozen(192, 0, 192);

// A raised frame (light top and left edges, dark bottom and right) and the fill 1 pixel inside.
void paintLayer(QPainter& p, const QRect& r, const Layer& layer)
{
    p.setPen(layer.light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the light edges, so the two corners they share, bottom left and top right, come
    // out dark.
    p.setPen(layer.dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.fillRect(r.adjusted(1, 1, -1, -1), layer.fill);
}

} // namespace

StationStrip::StationStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName("stationStrip");
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StationStrip::setStations(std::vector<StationLight> stations)
{
    // Equal states cause no repaint, so the caller may pass the list as often as it likes.
    if (stations == m_stations)
        return;
    m_stations = std::move(stations);
    update();
}

void StationStrip::setRunStateShown(bool shown)
{
    m_runStateShown = shown;
    update();
}

QSize StationStrip::sizeHint() const
{
    const int h = fontMetrics().height() + 8;
    // The left edge of the square after the last one is the width needed: five stations at height
    // 24 give 26 + 5 * 18 = 116.
    return {square(static_cast<int>(m_stations.size())).left(), h};
}

QRect StationStrip::square(int i) const
{
    // Before the first layout the height can be 0, and the font then gives a provisional one. At
    // height 24 the side is 24 * 18 / 24 = 18, the top 3 and the left 26; at 48 all three double.
    const int h = height() > 0 ? height() : fontMetrics().height() + 8;
    // The strip is as high as a square with its gap above and below.
    const int side = std::max(1, h * kButtonHeight / (kButtonHeight + 2 * kTopGap));
    const int top = side * kTopGap / kButtonHeight;
    const int left = side * kLeftGap / kButtonHeight;
    return {left + i * side, top, side, side};
}

void StationStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < static_cast<int>(m_stations.size()); ++i) {
        const StationLight& s = m_stations[static_cast<std::size_t>(i)];
        const QRect r = square(i);
        if (!s.online) {
            paintLayer(p, r, kOffline);
        } else {
            // Remembers the topmost layer, because the ellipse's outline takes its fill colour and
            // so blends into the square.
            const Layer* last = &kOnline;
            paintLayer(p, r, kOnline);
            for (std::size_t w = 0; w < s.words.size(); ++w)
                if (s.words[w]) {
                    last = &kWordLayers[w];
                    paintLayer(p, r, *last);
                }
            if (m_runStateShown) {
                p.setPen(last->fill);
                p.setBrush(s.running ? kRunning : kFrozen);
                // The outline reaches one pixel further right and down than the rectangle, hence 3
                // there against 2: in a square of 18 the ellipse takes 14 pixels with 2 free on
                // each side.
                p.drawEllipse(r.adjusted(2, 2, -3, -3));
                p.setBrush(Qt::NoBrush);
            }
        }
        // The number comes last, since any layer painted after it would cover it.
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::number(s.station));
    }
}

} // namespace dcs::ui
