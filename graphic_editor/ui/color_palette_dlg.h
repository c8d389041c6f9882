// CColorPaletteDlg: the floating palette window "调色板" of an editing view: 228 colour cells and
// two swatches of the current foreground (front) and fill colour. A left click in the cells takes
// the colour under the mouse as foreground, a right click as fill colour; a double click opens the
// colour dialog. Every change tells the view (colourPicked), which applies the pair.
#pragma once

#include "graphics/ui/dialog_services.h"
#include "platform/draw/geometry.h"

#include <QDialog>

namespace dcs::graphics {

class CGraphicView;

class CColorPaletteDlg : public QDialog {
    Q_OBJECT
public:
    CColorPaletteDlg(CGraphicView* view, ui::DialogServices services, QWidget* parent = nullptr);

    // The pixel colour at a point of the window (what a click there takes).
    Color ColourAt(QPoint p);
    // The cell area: from the client rectangle shrunk by 2, 200 x 120 pixels.
    QRect GridRect() const;

    CGraphicView* m_pView;
    Color m_crForeground = 0x000000;
    Color m_crFill = 0xFFFFFF;

signals:
    void colourPicked();
    // The window moved on the screen: a window manager framed it, or the user moved it.
    void moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ui::DialogServices m_services;
};

} // namespace dcs::graphics
