// What PelmonB's two pop-up picture windows share: a captioned modeless window that reads a
// window file of the picture folder (plain file names only; a file that cannot be read gives an
// empty window at the template's size and a log line naming it), is placed on its position
// rectangle grown by the frame and caption, gives its objects its own background colour and the
// layout's design extent, paints their static faces and the red frames of pressed buttons over a
// persistent canvas, and animates the objects on its timers.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/draw/geometry.h"
#include "station/objects/station_canvas.h"
#include "station/pelmonb/popups/popup_services.h"

#include <QDialog>

#include <filesystem>
#include <string>

namespace dcs::station::pelmonb {

class PelmonPopupWindow : public QDialog {
public:
    ~PelmonPopupWindow() override;

    // Reads the window file, places the window, starts its timers and shows it; the title is the
    // window name without its extension.
    void Create();

    int Tag() const { return m_tag; }
    const std::string& WindowName() const { return m_windowName; }
    // The position rectangle as given, and as grown by the frame and caption when created.
    const CRect& WindowRect() const { return m_rect; }
    bool Loaded() const { return m_loaded; }
    const graphics::DrawObjectList& Objects() const { return m_objects; }
    const StationCanvas& Canvas() const { return m_canvas; }
    // The period of a running timer (1, 2 or 3); 0 when it does not run.
    int TimerPeriod(int timer) const;
    // The number of ticks run so far (every timer).
    int TickCount() const { return m_ticks; }

    // One tick of a timer.
    virtual void OnTimer(int timer) = 0;

protected:
    PelmonPopupWindow(QWidget* parent, int templateId, std::filesystem::path pictureFolder, std::string windowName,
                      CRect rect, int tag, const PelmonPopupServices& services);

    // The timers the window starts when it is created.
    virtual void StartTimers() = 0;
    // Starts a window timer (1, 2 or 3); false when it cannot be made. Stops one.
    bool StartTimer(int timer, int periodMs);
    void StopTimer(int timer);
    void StopTimers();

    // The window's objects, to refresh and redraw.
    graphics::DrawObjectList& ObjectList() { return m_objects; }
    StationCanvas& WindowCanvas() { return m_canvas; }
    // Before a tick draws: the canvas at the window's size, with the full picture painted on it
    // when a full repaint is due.
    void PrepareCanvas();
    // The whole picture is painted again at the next paint.
    void Invalidate();
    void CountTick() { ++m_ticks; }

    // The colour the window shows under its picture.
    Color WindowBackground() const;

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void timerEvent(QTimerEvent*) override;
    // Return does not close the window; Escape closes it as the close box does.
    void keyPressEvent(QKeyEvent*) override;
    void reject() override;

    const PelmonPopupServices& m_services;

private:
    void RepaintCanvas();

    int m_templateId;
    std::filesystem::path m_pictureFolder;
    std::string m_windowName;
    CRect m_rect;
    int m_tag;
    bool m_loaded = false;
    graphics::DrawObjectList m_objects;
    StationCanvas m_canvas;
    bool m_fullRepaint = true;
    int m_timerIds[4] = {0, 0, 0, 0};
    int m_periods[4] = {0, 0, 0, 0};
    int m_ticks = 0;
};

} // namespace dcs::station::pelmonb
