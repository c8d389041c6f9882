// PelmonB's pop-up picture windows' shared behaviour.
#include "station/pelmonb/popups/pelmon_popup_window.h"

#include "graphics/model/type_codes.h"
#include "station/objects/cond_pop.h"
#include "station/objects/popup_tick.h"
#include "station/objects/station_object.h"
#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/ui/popup_frame.h"
#include "station/ui/popup_picture.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimerEvent>

namespace dcs::station::pelmonb {

namespace {

Color ToColor(const QColor& c)
{
    return Rgb(c.red(), c.green(), c.blue());
}

// The frame of a pressed button: a solid red pen of width 2 and a hollow brush.
void DrawPressedFrames(const graphics::DrawObjectList& objects, DrawContext& dc)
{
    // Runs over the whole list and needs both the class and the type code to match; only a pressed
    // value of exactly 1 gets a frame.
    for (const auto& o : objects) {
        const auto* b = dynamic_cast<const CQVButton*>(o.get());
        if (!b || o->typeCode != graphics::type_code::CQVButton || b->pressed != 1)
            continue;
        // Saved and restored around each frame, so the red pen and hollow brush do not stay in the
        // context. The hollow brush keeps the button's face visible inside the frame.
        dc.Save();
        dc.SetPen(LogPen{PS_SOLID, {2, 2}, Rgb(255, 0, 0)});
        dc.SetNullBrush();
        dc.Rectangle(b->deviceRect);
        dc.Restore();
    }
}

} // namespace

PelmonPopupWindow::PelmonPopupWindow(QWidget* parent, int templateId, std::filesystem::path pictureFolder,
                                     std::string windowName, CRect rect, int tag, const PelmonPopupServices& services)
    : QDialog(parent), m_services(services), m_templateId(templateId), m_pictureFolder(std::move(pictureFolder)),
      m_windowName(std::move(windowName)), m_rect(rect), m_tag(tag)
{
    ui::SetUpPopupFrame(*this);
    setProperty("dialogTemplate", m_templateId);
}

PelmonPopupWindow::~PelmonPopupWindow() = default;

// Separate from the constructor because StartTimers is pure virtual and can only be reached once
// the derived object is complete.
void PelmonPopupWindow::Create()
{
    // Done before the file is read, so m_rect holds the grown rectangle even when loading fails.
    ui::GrowByPopupFrame(m_rect);
    setWindowTitle(QString::fromStdString(PopupWindowTitle(m_windowName)));
    Log& log = m_services.log();
    ui::PopupPicture picture = ui::LoadPopupPicture(m_pictureFolder, m_windowName, &log, PelmonClassRegistry());
    if (picture.opened) {
        // The list moves into the member first, because the calls below work on m_objects, which
        // lives as long as the window.
        m_objects = std::move(picture.objects);
        // A value display's erase gives its area back to this window's picture, in the window's
        // background (the window shows its own, not the file's).
        SetPicture(m_objects);
        GiveBackground(m_objects, WindowBackground());
        SetDesignExtent(m_objects, m_services.designExtent.x, m_services.designExtent.y);
        // No zoom here: an object's device rectangle is its own.
        for (const auto& o : m_objects)
            o->OffsetForPaste();
        ui::PlacePopupFrame(*this, m_rect);
        m_loaded = true;
    } else {
        log.message("弹出窗口文件无法打开：" + (m_pictureFolder / m_windowName).string());
    }
    // Reached after a failed load too: the empty window still runs its timers and is shown.
    StartTimers();
    show();
}

int PelmonPopupWindow::TimerPeriod(int timer) const
{
    // StopTimer leaves the old period in m_periods, so the timer id decides whether a timer runs.
    // Slot 0 of both arrays is unused.
    if (timer < 1 || timer > 3 || m_timerIds[timer] == 0)
        return 0;
    return m_periods[timer];
}

bool PelmonPopupWindow::StartTimer(int timer, int periodMs)
{
    // Without this, starting a running timer again would overwrite its id, and the old one would
    // go on firing with nothing left to stop it. The timer number must be 1 to 3, as it indexes
    // the arrays unchecked.
    StopTimer(timer);
    m_timerIds[timer] = startTimer(periodMs, Qt::PreciseTimer);
    m_periods[timer] = periodMs;
    return m_timerIds[timer] != 0;
}

void PelmonPopupWindow::StopTimer(int timer)
{
    if (m_timerIds[timer] != 0)
        killTimer(m_timerIds[timer]);
    m_timerIds[timer] = 0;
}

void PelmonPopupWindow::StopTimers()
{
    for (int t = 1; t <= 3; ++t)
        StopTimer(t);
}

void PelmonPopupWindow::timerEvent(QTimerEvent* e)
{
    // Translates Qt's timer id into the window's number 1 to 3. Stopped slots hold 0, which no
    // running Qt timer has; foreign ids go on to QDialog.
    for (int t = 1; t <= 3; ++t)
        if (m_timerIds[t] == e->timerId()) {
            OnTimer(t);
            return;
        }
    QDialog::timerEvent(e);
}

Color PelmonPopupWindow::WindowBackground() const { return ToColor(palette().window().color()); }

void PelmonPopupWindow::RepaintCanvas()
{
    const Color background = WindowBackground();
    m_canvas.Resize(size(), background);
    // A transparent value display erases in the colour under it, also when the whole picture is
    // painted: it takes that colour first, as its tick's redraw does.
    RepaintPopupPicture(m_objects, m_canvas, background);
    // Opened after the picture is painted, so that the red frames lie on top of the buttons.
    StationCanvas::Session session(m_canvas);
    DrawPressedFrames(m_objects, session.dc());
    m_fullRepaint = false;
}

void PelmonPopupWindow::PrepareCanvas()
{
    // Shared by painting and ticks. The size comparison also catches a canvas that has not yet
    // followed the window, whatever the flag says.
    if (m_fullRepaint || m_canvas.Size() != size())
        RepaintCanvas();
}

void PelmonPopupWindow::keyPressEvent(QKeyEvent* e)
{
    // Swallowed here because QDialog would otherwise press its default button. Other keys, Escape
    // among them, keep QDialog's handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PelmonPopupWindow::reject()
{
    close();
}

void PelmonPopupWindow::Invalidate()
{
    // Only marks the canvas stale; the painting waits for the next PrepareCanvas, so several calls
    // in a row cost one repaint.
    m_fullRepaint = true;
    update();
}

void PelmonPopupWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    m_fullRepaint = true;
}

void PelmonPopupWindow::paintEvent(QPaintEvent*)
{
    // Brings the canvas up to date before it is copied. What ticks drew on it survives an ordinary
    // paint, since the objects are repainted only when a full repaint is due.
    PrepareCanvas();
    QPainter p(this);
    p.drawImage(0, 0, m_canvas.Image());
}

} // namespace dcs::station::pelmonb
