// The widget of one station picture window: it owns the window's persistent canvas, shows it on
// every paint and keeps it the size of the window. The full repaint and the display ticks draw
// onto the canvas (through its sessions) and then ask for a paint; nothing erases the canvas in
// between, so what a tick drew stays until the next full repaint.
#pragma once

#include "station/objects/station_canvas.h"

#include <QWidget>

#include <functional>

namespace dcs::station {

class StationCanvasWidget : public QWidget {
public:
    explicit StationCanvasWidget(QWidget* parent = nullptr);

    StationCanvas& Canvas() { return m_canvas; }
    const StationCanvas& Canvas() const { return m_canvas; }
    // The canvas background used where it grows.
    void SetCanvasBackground(Color background) { m_background = background; }
    Color CanvasBackground() const { return m_background; }

    // The full repaint onto the canvas (the background, then each accepted object's `Draw`), then a
    // paint of the window.
    void RepaintPicture(const graphics::DrawObjectList& objects,
                        const std::function<bool(const graphics::CDraw&)>& paints = {});
    // What the window shows now, at its size.
    QImage Grab() const { return m_canvas.Image(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StationCanvas m_canvas;
    Color m_background = 0xFFFFFF;
};

} // namespace dcs::station
