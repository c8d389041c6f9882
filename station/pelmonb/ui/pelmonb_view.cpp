// PelmonB's picture view: mapping, painting, the live update and the look-ups.
#include "station/pelmonb/ui/pelmonb_view.h"

#include "graphics/model/type_codes.h"
#include "platform/paths/paths.h"
#include "station/core/file_names.h"
#include "station/core/point_lookups.h"
#include "station/objects/display_tick.h"
#include "graphics/model/group.h"
#include "station/pelmonb/objects/my_bitmap.h"
#include "station/objects/picture_restore.h"
#include "station/objects/station_object.h"
#include "station/pelmonb/objects/cond_pop.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/press_release_watch.h"
#include "station/ui/after_handler.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPaintEvent>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dcs::station::pelmonb {

namespace code = graphics::type_code;

namespace {

unsigned keyFlags(const QMouseEvent& e)
{
    unsigned flags = 0;
    if (e.buttons() & Qt::LeftButton)
        flags |= kMkLButton;
    if (e.buttons() & Qt::RightButton)
        flags |= kMkRButton;
    if (e.modifiers() & Qt::ShiftModifier)
        flags |= kMkShift;
    if (e.modifiers() & Qt::ControlModifier)
        flags |= kMkControl;
    return flags;
}

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

// The Windows key code of a function key, 0 for other keys.
int virtualKeyOf(const QKeyEvent& e)
{
    if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F24)
        return 0x70 + (e.key() - Qt::Key_F1);
    return 0;
}

} // namespace

CPelmonBView::CPelmonBView(CPelmonBDoc& document, QWidget* parent) : StationCanvasWidget(parent), m_document(document)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPelmonBView::~CPelmonBView()
{
    m_updateTimer.stop();
    m_repeatTimer.stop();
    CloseAllPopups();
}

int CPelmonBView::OnCreate()
{
    m_updateTimer.start(kUpdateInterval, this);
    if (!m_updateTimer.isActive()) {
        Boxes().message(kTimerFailed);
        return -1;
    }
    return 0;
}

void CPelmonBView::OnInitialUpdate()
{
    m_pictureFolder = resolvePath(Shell().programFolder, "project\\Graph");
    AttachPicture();
    m_savedCurves.SaveCurves(m_document.GetObjectList());
    // The picture the window opened with is where page back returns to after the first switch.
    if (!m_document.GetPathName().empty())
        m_pictureHistory.Record({m_document.GetPathName().string(), m_document.GetTitle()});
    m_backColour = m_document.BackColour();
    m_zoomState = 0;
    m_zoomSelecting = 0;
    Invalidate();
}

namespace {

// The view ticks its bitmaps, group members too: each with the state pictures its switch shows.
void TickBitmaps(const graphics::DrawObjectList& objects, const std::filesystem::path& programFolder)
{
    for (const auto& o : objects)
        if (auto* bitmap = dynamic_cast<CMyBitmap*>(o.get())) {
            bitmap->ticked = true;
            bitmap->LoadStatePictures(programFolder);
        } else if (const auto* group = dynamic_cast<const graphics::CGroup*>(o.get())) {
            TickBitmaps(group->members, programFolder);
        }
}

} // namespace

void CPelmonBView::AttachPicture()
{
    StationState& state = Shell().station.state;
    m_display.mainObjects = &m_document.GetObjectList();
    m_display.alarms = AlarmSources{&state.database, &state.points, &state.newAlarms, &state.displayedAlarms};
    AttachObjects(m_document.GetObjectList(), m_display);
    GiveBackground(m_document.GetObjectList(), m_document.BackColour());
    TickBitmaps(m_document.GetObjectList(), Shell().programFolder);
    SetDesignExtent(m_document.GetObjectList(), Shell().layout.pictureWidth, Shell().layout.pictureHeight);
}

Mapping CPelmonBView::OnPrepareDC()
{
    const PelmonLayout& layout = Shell().layout;
    int extentX = 0;
    int extentY = 0;
    int originX = 0;
    int originY = 0;
    if (m_zoomState == 0) {
        m_visibleRect = CRect{0, 0, layout.pictureWidth, layout.pictureHeight};
        extentX = m_menuView ? layout.menuPictureWidth : layout.pictureWidth;
        extentY = m_menuView ? layout.menuPictureHeight : layout.pictureHeight;
    } else {
        extentX = m_visibleRect.right - m_visibleRect.left;
        extentY = m_visibleRect.bottom - m_visibleRect.top;
        originX = m_visibleRect.left;
        originY = m_visibleRect.top;
    }
    // An extent of 0 (no layout read) maps one unit onto one pixel.
    Mapping m;
    m.scaleX = extentX != 0 ? static_cast<double>(width()) / extentX : 1.0;
    m.scaleY = extentY != 0 ? static_cast<double>(height()) / extentY : 1.0;
    m.originX = -originX * m.scaleX;
    m.originY = -originY * m.scaleY;
    return m;
}

void CPelmonBView::LogicalToDeviceRect(CRect& rect)
{
    const Mapping m = OnPrepareDC();
    const int x1 = roundToInt(m.originX + rect.left * m.scaleX);
    const int x2 = roundToInt(m.originX + rect.right * m.scaleX);
    const int y1 = roundToInt(m.originY + rect.top * m.scaleY);
    const int y2 = roundToInt(m.originY + rect.bottom * m.scaleY);
    rect = CRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void CPelmonBView::RefreshDeviceRect(graphics::CDraw& object)
{
    object.OffsetForPaste();
    if (PelmonObject* p = AsPelmonObject(object))
        LogicalToDeviceRect(p->deviceRect);
}

void CPelmonBView::OnDraw()
{
    const Mapping m = OnPrepareDC();
    m_backColour = m_document.BackColour();
    SetCanvasBackground(m_backColour);
    // The client area in logical units is what shows.
    if (m.scaleX != 0 && m.scaleY != 0)
        m_visibleRect = CRect{roundToInt(-m.originX / m.scaleX), roundToInt(-m.originY / m.scaleY),
                              roundToInt((width() - m.originX) / m.scaleX), roundToInt((height() - m.originY) / m.scaleY)};
    Canvas().Resize(size(), m_backColour);
    {
        const WholeRepaint whole;
        StationCanvas::Session session(Canvas(), m);
        DrawContext& dc = session.dc();
        dc.SetNullPen();
        dc.SetBrush(LogBrush{BS_SOLID, m_backColour, 0});
        dc.Rectangle(m_visibleRect);
        for (const auto& object : m_document.GetObjectList())
            if (object->typeCode >= 1 && object->typeCode <= 29 && object->typeCode != code::CAlarm)
                object->Draw(dc);
    }
    StationCanvas::Session device(Canvas(), Mapping{0, 0, 1, 1});
    drawPressedFrames(device.dc());
}

void CPelmonBView::drawPressedFrames(DrawContext& dc)
{
    for (const auto& object : m_document.GetObjectList()) {
        auto* button = object->typeCode == code::CQVButton ? dynamic_cast<CQVButton*>(object.get()) : nullptr;
        if (!button || button->pressed != 1)
            continue;
        // Follows the mapping shown now (a zoom since the press).
        RefreshDeviceRect(*button);
        dc.SetPen(LogPen{PS_SOLID, CPoint{2, 2}, Rgb(255, 0, 0)});
        dc.SetNullBrush();
        dc.Rectangle(button->deviceRect);
    }
}

void CPelmonBView::Invalidate()
{
    m_needsPaint = true;
    update();
}

void CPelmonBView::InvalidateRect(const CRect& /*device*/)
{
    // The static image is painted whole; the rectangle only says where it changed.
    Invalidate();
}

void CPelmonBView::InvalidateBlinkingObjects()
{
    for (const auto& object : m_document.GetObjectList())
        if (object->blink == 1) {
            RefreshDeviceRect(*object);
            if (PelmonObject* p = AsPelmonObject(*object))
                InvalidateRect(p->deviceRect);
        }
}

StationInputs CPelmonBView::Inputs() const
{
    const StationState& state = m_document.Shell().station.state;
    return StationInputs(state.points, state.tables);
}

double CPelmonBView::GetAnalogValue(int kind, int number) const { return Inputs().Value(kind, number); }
int CPelmonBView::GetDigitalValue(int kind, int number) const { return Inputs().Digital(kind, number); }
int CPelmonBView::GetAckFlag(int kind, int number) const { return Inputs().ChangeFlag(kind, number); }
int CPelmonBView::GetBlockBit(int station, int blockKind, int number, int bit) const
{
    return Inputs().BlockBit(station, blockKind, number, bit);
}

void CPelmonBView::BindObjectValues()
{
    UpdateObjectValues(m_document.GetObjectList(), Inputs(), PelmonTickTable());
}

bool CPelmonBView::SaveCurve(station::CNewRtCurve& curve) { return m_savedCurves.copies().RegisterCurve(curve); }
bool CPelmonBView::SaveXYCurve(const station::CXYCurve& curve) { return m_savedCurves.copies().RegisterXYCurve(curve); }
int CPelmonBView::FindSavedCurve(const station::CNewRtCurve& curve) const { return m_savedCurves.FindSavedCurve(curve); }
int CPelmonBView::FindSavedXYCurve(const station::CXYCurve& curve) const
{
    return m_savedCurves.FindSavedXYCurve(curve);
}

ActionWindowRequest CPelmonBView::MakeActionWindowRequest(const CRect& rect, const std::string& windowName, int tag) const
{
    ActionWindowRequest r;
    r.rect = rect;
    // A stored name that is no plain file name never leaves the picture folder: no file, an empty
    // window.
    if (IsPlainFileName(windowName))
        r.file = m_pictureFolder / windowName;
    r.name = windowName;
    r.tag = tag;
    r.title = PopupWindowTitle(windowName);
    return r;
}

bool CPelmonBView::OpenActionWindow(const ActionWindowRequest& request)
{
    if (m_popupCount >= kMaxOpenPopups) {
        station::ShowAfterHandler(*this, Boxes(), kTooManyPopups);
        return false;
    }
    QWidget* window = m_openActionWindow ? m_openActionWindow(*this, request) : nullptr;
    if (!window)
        return false;
    m_popups[static_cast<std::size_t>(m_popupCount++)] = ViewPopup{request.tag, window};
    return true;
}

void CPelmonBView::openConditionalPopup(CCondPopDlg& pop)
{
    if (OpenActionWindow(MakeActionWindowRequest(pop.windowRect, pop.windowName, pop.index)))
        pop.MarkOpened();
}

void CPelmonBView::OnTimer(int id)
{
    if (id == kRepeatTimer) {
        ++m_repeatCount;
        OnLButtonDown(m_storedFlags, m_storedPoint.x, m_storedPoint.y);
    }
    const Mapping m = OnPrepareDC();
    BindObjectValues();
    const TickTable& table = PelmonTickTable();
    // The conditional pop-ups whose condition came true open after the drawing: a window or a
    // message box must not run while the tick paints on the canvas. With ten windows open no
    // further window opens in the tick, which says so once it has returned (a box in the tick
    // would let the window close under it); the other objects are still redrawn and the curves
    // still sampled, so that their histories keep time.
    std::vector<CCondPopDlg*> opening;
    bool refused = false;
    {
        StationCanvas::Session session(Canvas(), m);
        const TickGiveBack giveBack(session.dc(), m_document.GetObjectList());
        for (const auto& object : m_document.GetObjectList()) {
            if (object->typeCode == code::CCondPopDlg) {
                auto* pop = dynamic_cast<CCondPopDlg*>(object.get());
                if (refused || !pop || !pop->ShouldOpen())
                    continue;
                if (m_popupCount + static_cast<int>(opening.size()) >= kMaxOpenPopups)
                    refused = true;
                else
                    opening.push_back(pop);
                continue;
            }
            if (const TickAction* action = table.Find(object->typeCode); action && action->redraw)
                action->redraw(*object, session.dc());
        }
    }
    for (CCondPopDlg* pop : opening)
        openConditionalPopup(*pop);
    if (refused)
        station::ShowAfterHandler(*this, Boxes(), kTooManyPopups);
    m_savedCurves.Tick(Inputs());
    ++m_ticks;
    update();
}

void CPelmonBView::StartRepeatTimer(unsigned flags, int x, int y)
{
    m_storedFlags = flags;
    m_storedPoint = CPoint{x, y};
    m_repeatTimer.start(kRepeatInterval, this);
}

void CPelmonBView::KillRepeatTimer() { m_repeatTimer.stop(); }

void CPelmonBView::PostShowPicture(std::string text)
{
    QMetaObject::invokeMethod(
        this, [this, text = std::move(text)] { OnShowPicture(text.c_str(), static_cast<int>(text.size())); },
        Qt::QueuedConnection);
}

void CPelmonBView::PostPopupClosed(int tag)
{
    QMetaObject::invokeMethod(this, [this, tag] { OnPopupClosed(tag); }, Qt::QueuedConnection);
}

void CPelmonBView::PostBeep()
{
    QMetaObject::invokeMethod(this, [this] { OnBeep(); }, Qt::QueuedConnection);
}

void CPelmonBView::paintEvent(QPaintEvent* event)
{
    if (m_needsPaint) {
        m_needsPaint = false;
        OnDraw();
    }
    StationCanvasWidget::paintEvent(event);
}

void CPelmonBView::resizeEvent(QResizeEvent* event)
{
    StationCanvasWidget::resizeEvent(event);
    m_needsPaint = true;
}

void CPelmonBView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_updateTimer.timerId())
        OnTimer(kUpdateTimer);
    else if (event->timerId() == m_repeatTimer.timerId())
        OnTimer(kRepeatTimer);
    else
        StationCanvasWidget::timerEvent(event);
}

void CPelmonBView::mousePressEvent(QMouseEvent* event)
{
    // A new press: the menu request of an earlier one came or never will.
    m_pressAnswered = false;
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const unsigned flags = keyFlags(*event);
        const QPointer<CPelmonBView> alive(this);
        bool released = false;
        {
            const PressReleaseWatch watch(*this);
            OnLButtonDown(flags, p.x(), p.y());
            released = watch.TakenElsewhere();
        }
        // Every press of a button shows its command code box first, which takes the release: the
        // release counts where the press was, as if the box had not been there, so that what acts
        // on the release (a picture, window B, a program) still does. A command the press sent was
        // ended with the box already; the release finds nothing of it to release.
        if (released && alive)
            OnLButtonUp(flags & ~kMkLButton, p.x(), p.y());
    } else if (event->button() == Qt::RightButton)
        OnRButtonDown(keyFlags(*event), p.x(), p.y());
}

void CPelmonBView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(keyFlags(*event), p.x(), p.y());
}

void CPelmonBView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(keyFlags(*event), p.x(), p.y());
}

void CPelmonBView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseMove(keyFlags(*event), p.x(), p.y());
}

void CPelmonBView::contextMenuEvent(QContextMenuEvent* event)
{
    // The window system asks for the menu of a right press once the press has been handled, and so
    // after the point information it showed has closed: that press has had its answer, and a menu
    // popping up there would only take the operator's next click.
    if (event->reason() == QContextMenuEvent::Mouse && std::exchange(m_pressAnswered, false)) {
        event->accept();
        return;
    }
    OnContextMenu(event->pos().x(), event->pos().y());
}

void CPelmonBView::keyPressEvent(QKeyEvent* event)
{
    if (!OnKeyDown(virtualKeyOf(*event)))
        StationCanvasWidget::keyPressEvent(event);
}

void CPelmonBView::focusOutEvent(QFocusEvent* event)
{
    OnKillFocus();
    StationCanvasWidget::focusOutEvent(event);
}

} // namespace dcs::station::pelmonb
