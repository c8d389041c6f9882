// The pop-up picture windows' shared behaviour.
#include "station/ui/popup_window.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "station/objects/cond_pop.h"
#include "station/objects/library_pictures.h"
#include "station/objects/station_object.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/message_box.h"
#include "station/ui/point_info_dlg.h"
#include "station/ui/popup_picture.h"
#include "station/ui/popup_view_dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace dcs::station::ui {

namespace {

namespace code = graphics::type_code;

Color ToColor(const QColor& c)
{
    return Rgb(c.red(), c.green(), c.blue());
}

// The rectangle is normalized first, so swapped edges still hit. Right and bottom are outside:
// edges 10 and 20 take 10 to 19, and an empty rectangle takes nothing.
bool Inside(const CRect& r, int x, int y)
{
    const CRect n = graphics::NormalizeRect(r);
    return x >= n.left && x < n.right && y >= n.top && y < n.bottom;
}

} // namespace

// Timer 3 of the command road.
class PopupPictureWindow::Repeat : public commands::RepeatTimer {
public:
    explicit Repeat(PopupPictureWindow& w) : m_window(w) {}
    void Start(commands::Millis period) override { m_window.StartTimer(3, static_cast<int>(period.count())); }
    void Stop() override { m_window.StopTimer(3); }

private:
    PopupPictureWindow& m_window;
};

// The road is handed the dialogs and the repeat timer, and the clicks keep a reference to the
// road, so each is built after what it uses. The member order in the class also destroys them in
// reverse. `station.commands` is dereferenced here and must be set.
PopupPictureWindow::PopupPictureWindow(PopupStation& station, PopupKind kind, commands::Caller caller,
                                       QWidget* owner)
    : QDialog(owner), m_station(station), m_kind(kind), m_library(station.programFolder), m_dialogs(this),
      m_repeat(std::make_unique<Repeat>(*this))
{
    SetUpPopupFrame(*this);
    m_road = std::make_unique<commands::CommandRoad>(*station.commands, caller, m_dialogs, *m_repeat);
    m_road->SetCurrentValueSource([this](const graphics::KeypadBlock& keypad) {
        return commands::KeypadCurrentValue(m_station.CurrentValues(), keypad, m_objects);
    });
    m_clicks = std::make_unique<PopupClicks>(
        *m_road, kind == PopupKind::Action,
        PopupClicks::Hooks{[this](graphics::CDraw& opener) { return OpenNested(opener); },
                           [this](const CRect&) { Invalidate(); }});
}

PopupPictureWindow::~PopupPictureWindow()
{
    // Deleted without its close (its view or the program ends): a press that went out is released.
    if (!m_closed)
        m_road->Close();
    // Done here, while this window's members still exist, rather than left to the base class that
    // deletes child widgets.
    CloseNested();
}

CPopupViewDlg* PopupPictureWindow::Nested() const
{
    // The cast holds because OpenNested, the one place that stores a window here, creates a
    // CPopupViewDlg.
    return static_cast<CPopupViewDlg*>(m_nested.data());
}

// closeEvent posts the notice only when both the owner and the function are set, so a null owner
// is enough to silence it.
void PopupPictureWindow::SetOwner(QObject* owner, std::function<void(int, PopupPictureWindow*)> notice)
{
    m_owner = owner;
    m_notice = std::move(notice);
}

// Call it once, after the public fields are set: `position` is grown in place. When the picture is
// not opened, the window keeps the template's size and no objects, but its timers still start and
// it is shown.
void PopupPictureWindow::Create()
{
    GrowByPopupFrame(position);
    const std::string title = PopupWindowTitle(fileName);
    setWindowTitle(QString::fromStdString(title));
    m_road->SetWindowName(title);
    PopupPicture picture =
        LoadPopupPicture(pictureFolder.empty() ? m_station.PictureFolder() : pictureFolder, fileName, m_station.log);
    if (picture.opened) {
        m_objects = std::move(picture.objects);
        if (m_station.display)
            AttachObjects(m_objects, *m_station.display);
        // The window shows its own background, not the file's: what hides, blinks or erases there
        // paints that.
        GiveBackground(m_objects, ToColor(palette().window().color()));
        ResolveLibraryPictures(m_objects, m_station.programFolder);
        PlacePopupFrame(*this, position);
    }
    StartTimers();
    show();
}

void PopupPictureWindow::StartTimer(int timer, int periodMs)
{
    // Stopping first keeps the old Qt timer from running on after its id is overwritten.
    StopTimer(timer);
    m_timerIds[timer] = startTimer(periodMs, Qt::PreciseTimer);
    m_periods[timer] = periodMs;
}

void PopupPictureWindow::StopTimer(int timer)
{
    // An id of 0 means not running, which TimerPeriod also relies on. The arrays are indexed by
    // the window's own timer numbers 1 to 3; slot 0 stays unused.
    if (m_timerIds[timer] != 0)
        killTimer(m_timerIds[timer]);
    m_timerIds[timer] = 0;
}

void PopupPictureWindow::timerEvent(QTimerEvent* e)
{
    // Translates Qt's timer id back to the window's number; an id that is not ours goes to
    // QDialog.
    for (int t = 1; t <= 3; ++t)
        if (m_timerIds[t] == e->timerId()) {
            OnTimer(t);
            return;
        }
    QDialog::timerEvent(e);
}

void PopupPictureWindow::OnTimer(int timer)
{
    // The objects are gone after the close, and OnTimer can also be called directly.
    if (m_closed)
        return;
    // A repeat tick does not end here: it goes on to refresh the picture like timers 1 and 2.
    if (timer == 3)
        m_road->OnRepeatTimer();
    if (m_station.points && m_station.tables) {
        // A tick before the first paint draws over the picture, not over the bare background.
        PrepareCanvas();
        const StationInputs inputs(*m_station.points, *m_station.tables);
        RunPopupTick(m_objects, inputs, m_canvas, m_library, m_kind);
        update();
    }
    // In an action window timer 2 fires once; in a nested window it keeps running.
    if (timer == 2 && m_kind == PopupKind::Action)
        StopTimer(2);
}

// update() alone would copy the old canvas to the screen again; the flag makes PrepareCanvas
// redraw every object first.
void PopupPictureWindow::Invalidate()
{
    m_fullRepaint = true;
    update();
}

void PopupPictureWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    m_fullRepaint = true;
}

void PopupPictureWindow::paintEvent(QPaintEvent*)
{
    PrepareCanvas();
    QPainter p(this);
    p.drawImage(0, 0, m_canvas.Image());
}

void PopupPictureWindow::PrepareCanvas()
{
    const Color background = ToColor(palette().window().color());
    // Otherwise the canvas is left alone, since it holds what the ticks have drawn since the last
    // full repaint.
    if (m_fullRepaint || m_canvas.Size() != size()) {
        m_canvas.Resize(size(), background);
        RepaintPopupPicture(m_objects, m_canvas, background);
        m_fullRepaint = false;
    }
}

void PopupPictureWindow::OnLButtonDown(int x, int y)
{
    m_clicks->Press(m_objects, x, y);
}

void PopupPictureWindow::OnLButtonUp(int x, int y)
{
    m_clicks->Release(m_objects, x, y);
}

void PopupPictureWindow::OnLButtonDblClk(int x, int y)
{
    m_clicks->DoubleClick(m_objects, x, y);
}

void PopupPictureWindow::OnRButtonDown(int x, int y)
{
    // Walks a copy, because `m_objects` may change while a point window is up; closeEvent, for
    // one, clears it.
    const graphics::DrawObjectList objects = m_objects;
    for (const auto& o : objects)
        if (Inside(o->position, x, y) && !ShowPointWindow(*o, m_station.database))
            return;
}

// The first object hit decides the cursor, even if it does not act: a plain object met before a
// button gives the arrow.
void PopupPictureWindow::OnMouseMove(int x, int y)
{
    m_road->PointerMoved(x, y);
    auto consider = [&](graphics::CDraw& o) {
        if (!o.HitTest(x, y))
            return false;
        const auto clicked = ClickedFrom(o);
        const bool acting = clicked && clicked->actionKind >= graphics::action::Picture &&
                            clicked->actionKind <= graphics::action::Keypad;
        setCursor(acting ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return true;
    };
    // The same walk order as given to PopupClicks in the constructor, so the cursor and the clicks
    // meet overlapping objects in the same order.
    if (m_kind == PopupKind::Action) {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            if (consider(**it))
                return;
    } else {
        for (const auto& o : m_objects)
            if (consider(*o))
                return;
    }
    setCursor(Qt::ArrowCursor);
}

void PopupPictureWindow::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(p.x(), p.y());
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(p.x(), p.y());
}

void PopupPictureWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(e->position().toPoint().x(), e->position().toPoint().y());
}

void PopupPictureWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDblClk(e->position().toPoint().x(), e->position().toPoint().y());
}

void PopupPictureWindow::mouseMoveEvent(QMouseEvent* e)
{
    OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void PopupPictureWindow::keyPressEvent(QKeyEvent* e)
{
    // Accepted here so that QDialog does not press a default button. Other keys, Escape among
    // them, keep QDialog's handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Sends Escape through closeEvent, where the timers stop, the road closes and the owner is told.
void PopupPictureWindow::reject()
{
    close();
}

// False stops the click walk and is given only for the refusal; an object without a window-open
// flag is passed over with true.
bool PopupPictureWindow::OpenNested(graphics::CDraw& opener)
{
    // The count falls when the close notice arrives, so a nested window that has closed but whose
    // notice is still queued is refused as open.
    if (m_nestedCount >= 1) {
        ShowMessage(this, kOneNestedWindow);
        return false;
    }
    const auto* c = dynamic_cast<const graphics::ClickableObject*>(&opener);
    int* flag = WindowOpenFlag(opener);
    if (!c || !flag)
        return true;
    auto* nested = new CPopupViewDlg(m_station, this);
    m_nested = nested;
    ++m_nestedCount;
    // Create reads the position and file name, so they are set before it; the index comes back in
    // the notice to find the flag to clear.
    nested->position = c->popupRect;
    nested->fileName = c->windowName;
    nested->objectIndex = c->index;
    nested->SetOwner(this, [this](int index, PopupPictureWindow* w) { OnNestedClosed(index, w); });
    nested->Create();
    *flag = 1;
    return true;
}

// `nested` is null when the window was destroyed before the queued notice ran; the flag and count
// are still put right.
void PopupPictureWindow::OnNestedClosed(int index, PopupPictureWindow* nested)
{
    ClearWindowOpen(m_objects, index);
    if (nested)
        nested->deleteLater();
    m_nested = nullptr;
    m_nestedCount = std::max(0, m_nestedCount - 1);
}

void PopupPictureWindow::CloseNested()
{
    if (!m_nested)
        return;
    PopupPictureWindow* nested = m_nested;
    // Cleared before close(), or closeEvent would post a notice for a window that is deleted two
    // lines on.
    nested->SetOwner(nullptr, {});
    nested->close();
    delete nested;
    m_nested = nullptr;
    m_nestedCount = 0;
}

void PopupPictureWindow::closeEvent(QCloseEvent* e)
{
    if (!m_closed) {
        // Set first, so that a second close event skips the teardown and OnTimer returns at once.
        m_closed = true;
        for (int t = 1; t <= 3; ++t)
            StopTimer(t);
        // Closed while the objects still exist, since the road's current value source reads
        // `m_objects`.
        m_road->Close();
        // The objects are owned once each; a group's members go with the group.
        m_objects.clear();
        m_fullRepaint = true;
        if (m_owner && m_notice) {
            const int index = objectIndex;
            // The notice runs later from the event loop, when this window may be gone. It
            // therefore carries copies of the index and function, and a guarded pointer that turns
            // null, instead of `this`.
            QPointer<PopupPictureWindow> self = this;
            auto notice = m_notice;
            QMetaObject::invokeMethod(
                m_owner.data(), [notice, index, self] { notice(index, self.data()); }, Qt::QueuedConnection);
        }
        CloseNested();
    }
    QDialog::closeEvent(e);
}

} // namespace dcs::station::ui
