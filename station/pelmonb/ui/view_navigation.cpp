// The picture view's picture changes, history, function keys, commands of menu 132, messages from
// other windows and the pointer's feedback.
#include "station/pelmonb/ui/pelmonb_view.h"

#include "graphics/model/clickable.h"
#include "graphics/model/type_codes.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "platform/ui/programs.h"
#include "station/core/alarm_program.h"
#include "station/core/shortcut_table.h"
#include "station/pelmonb/clicks/view_click_rules.h"
#include "station/pelmonb/core/frame_messages.h"
#include "station/objects/cond_pop.h"
#include "station/pelmonb/dialogs/background_browse_dlg.h"
#include "station/pelmonb/navigation/view_command_rules.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/handler_scope.h"
#include "station/ui/station_picture_file.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTimer>

#include <system_error>

namespace dcs::station::pelmonb {

namespace code = graphics::type_code;

namespace {

constexpr std::string_view kFolderError = "Error";
// The function keys F2 .. F12.
constexpr int kVirtualKeyF1 = 0x70;
constexpr int kVirtualKeyF2 = 0x71;
constexpr int kVirtualKeyF12 = 0x7B;

// The dotted blue rectangle from the drag start to the pointer while a zoom rectangle is dragged,
// drawn over the view (the view's own image is left as it is).
class ZoomBandOverlay : public QWidget {
public:
    explicit ZoomBandOverlay(CPelmonBView& view) : QWidget(&view), m_view(view)
    {
        setObjectName("ZoomBand");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_view.m_zoomSelecting != 1)
            return;
        const CRect& r = m_view.m_rubberBand;
        QPainter p(this);
        p.setPen(QPen(QColor(0, 0, 255), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                         QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom))));
    }

private:
    CPelmonBView& m_view;
};

} // namespace

// ---- picture change ----

bool CPelmonBView::ShowPicture(const std::filesystem::path& path, const std::string& title)
{
    if (!switchPicture(path, title))
        return false;
    m_pictureHistory.Record({path.string(), title});
    return true;
}

bool CPelmonBView::switchPicture(const std::filesystem::path& path, const std::string& title)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    // The current objects stay alive until the new picture is in: a file that cannot be read
    // leaves the picture, its curves and its windows as they were.
    graphics::DrawObjectList previous = m_document.GetObjectList();
    try {
        m_document.LoadPicture(path);
    } catch (const PictureReadError& e) {
        Boxes().message(e.what());
        return false;
    }
    m_savedCurves.copies().KeepTrends(previous);
    // The old picture's objects go here, each once (shared ownership, group members included).
    previous.clear();
    CloseAllPopups();
    // A held press belonged to the old picture: its repeat must not press whatever lies there now.
    KillRepeatTimer();
    m_repeatCount = 0;
    m_document.SetTitle(title);
    graphics::DrawObjectList& objects = m_document.GetObjectList();
    m_backColour = m_document.BackColour();
    AttachPicture();
    m_savedCurves.copies().RestoreCurves(objects);
    Invalidate();
    return true;
}

void CPelmonBView::CloseAllPopups()
{
    // Deleting a window closes it without notice, so no closing message reaches a later picture.
    for (int i = 0; i < m_popupCount; ++i) {
        ViewPopup& popup = m_popups[static_cast<std::size_t>(i)];
        delete popup.window.data();
        popup = ViewPopup{};
    }
    m_popupCount = 0;
}

// ---- function keys, browse and history ----

bool CPelmonBView::OnKeyDown(int virtualKey)
{
    if (virtualKey < kVirtualKeyF2 || virtualKey > kVirtualKeyF12)
        return false;
    ShowKeyPicture("F" + std::to_string(virtualKey - kVirtualKeyF1 + 1));
    return true;
}

bool CPelmonBView::ShowKeyPicture(const std::string& keyName)
{
    const ShortcutLookup lookup = FindShortcutPicture(Shell().programFolder, keyName);
    if (lookup.failure == ShortcutFailure::TableMissing)
        Boxes().message(std::string(kShortcutTableMissing) + lookup.table.string());
    const auto path = lookup.found() ? PictureInFolder(m_pictureFolder, lookup.picture) : std::nullopt;
    if (!path || !ShowPicture(*path, lookup.picture)) {
        Boxes().message(std::string(kShortcutFailed));
        return false;
    }
    return true;
}

void CPelmonBView::OnBrowsePicture()
{
    CBackgroundBrowseDlg dialog(Shell().programFolder, this);
    if (dialog.DoModal() != station::ui::IDOK)
        return;
    const std::string name = dialog.m_fileName;
    const auto path = PictureInFolder(m_pictureFolder, name);
    if (!path)
        return;
    if (ShowPicture(*path, name)) {
        m_zoomState = 0;
        Invalidate();
    }
}

void CPelmonBView::OnPageBack()
{
    if (const auto picture = m_pictureHistory.PageBack())
        switchPicture(picture->path, picture->title);
}

void CPelmonBView::OnNextPage() {}

// ---- commands of menu 132 ----

void CPelmonBView::OnRefresh() { Invalidate(); }

void CPelmonBView::OnZoomIn() { m_zoomSelecting = 1; }

void CPelmonBView::OnZoomRestore()
{
    m_zoomState = 0;
    Invalidate();
}

void CPelmonBView::OnWindowRestore()
{
    const WindowRect r = WindowRestoreRect(Shell().Frame().ScreenWidth(), Shell().layout.menuTop);
    QWidget* window = this->window();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* child = qobject_cast<QMdiSubWindow*>(w)) {
            window = child;
            break;
        }
    if (window->isMaximized())
        window->showNormal();
    window->setGeometry(r.x, r.y, r.width, r.height);
}

void CPelmonBView::startSiblingProgram(PopupCommand command)
{
    const auto program = SiblingProgramFor(command);
    if (!program)
        return;
    std::error_code ec;
    if (!std::filesystem::is_directory(Shell().programFolder, ec))
        Boxes().message(std::string(kFolderError));
    // Started by full path from the program folder, without a shell; a failed start shows nothing.
    auto start = [this, executable = program->executable, maximised = program->maximised] {
        if (m_startProgram)
            m_startProgram(executable, maximised);
        else
            dcs::ui::startProgram(Shell().programFolder, executable, {}, dcs::ui::StartOptions{maximised});
    };
    if (program->delay.count() > 0)
        QTimer::singleShot(program->delay, this, start);
    else
        start();
}

bool CPelmonBView::IsCommandEnabled(int id) const { return ViewCommandEnabled(static_cast<PopupCommand>(id), m_menuView); }

bool CPelmonBView::OnCommand(int id)
{
    // A command disabled here is taken and does nothing (a key must not reach it either).
    if (!IsCommandEnabled(id))
        return true;
    switch (static_cast<PopupCommand>(id)) {
    case PopupCommand::BrowseBackground:
        OnBrowsePicture();
        return true;
    case PopupCommand::RefreshPicture:
        OnRefresh();
        return true;
    case PopupCommand::ZoomIn:
        OnZoomIn();
        return true;
    case PopupCommand::ZoomRestore:
        OnZoomRestore();
        return true;
    case PopupCommand::WindowRestore:
        OnWindowRestore();
        return true;
    case PopupCommand::PreviousPage:
        OnPageBack();
        return true;
    case PopupCommand::NextPage:
        OnNextPage();
        return true;
    case PopupCommand::StartLauncher:
    case PopupCommand::StartAlarm:
    case PopupCommand::StartDiagnosis:
    case PopupCommand::StartTrend:
    case PopupCommand::StartDatabase:
    case PopupCommand::StartDiagramEditor:
        startSiblingProgram(static_cast<PopupCommand>(id));
        return true;
    default:
        return false;
    }
}

// ---- messages from other windows ----

long CPelmonBView::OnShowPicture(const char* text, int length)
{
    if (m_menuView)
        return 0;
    PelmonStation& station = Shell().station;
    if (text && length > 0) {
        const std::string given(text, static_cast<std::size_t>(length));
        if (gbkLength(given) > kRequestedNameMaxBytes)
            return 0;
        station.requestedPictureName = given;
    }
    const std::string& name = station.requestedPictureName;
    if (name == kAcknowledgeAllText) {
        AcknowledgeAlarms(station.state.points);
        InvalidateBlinkingObjects();
        return 0;
    }
    // The switch replaces the objects a handler of this view may be walking and closes the windows
    // B whose handler may be waiting for its box: the picture asked for shows once they returned.
    AfterHandlers(*this, [this, name] {
        if (const auto path = PictureInFolder(m_pictureFolder, name))
            ShowPicture(*path, name);
    });
    return 0;
}

long CPelmonBView::OnPopupClosed(int tag)
{
    ClearWindowOpen(m_document.GetObjectList(), tag);
    for (int i = 0; i < m_popupCount; ++i) {
        if (m_popups[static_cast<std::size_t>(i)].tag != tag)
            continue;
        if (QWidget* window = m_popups[static_cast<std::size_t>(i)].window)
            window->deleteLater();
        for (int j = i; j + 1 < m_popupCount; ++j)
            m_popups[static_cast<std::size_t>(j)] = m_popups[static_cast<std::size_t>(j) + 1];
        m_popups[static_cast<std::size_t>(m_popupCount - 1)] = ViewPopup{};
        --m_popupCount;
        break;
    }
    return 0;
}

long CPelmonBView::OnBeep()
{
    QApplication::beep();
    return 0;
}

void CPelmonBView::OnKillFocus()
{
    if (!m_menuView)
        Shell().Frame().SetLastFocusedView(this);
}

// ---- pointer ----

void CPelmonBView::updateZoomBand(bool shown)
{
    if (!shown) {
        if (m_zoomBand)
            m_zoomBand->hide();
        return;
    }
    if (!m_zoomBand)
        m_zoomBand = new ZoomBandOverlay(*this);
    m_zoomBand->setGeometry(rect());
    m_zoomBand->show();
    m_zoomBand->raise();
    m_zoomBand->update();
}

void CPelmonBView::OnMouseMove(unsigned flags, int x, int y)
{
    m_zoomCursor = m_zoomSelecting == 1 && (flags & kMkLButton) != 0;
    if (m_zoomCursor) {
        m_rubberBand = CRect{m_dragStart.x, m_dragStart.y, x, y};
        m_dragLast = CPoint{x, y};
    }
    updateZoomBand(m_zoomCursor);

    PelmonShell& shell = Shell();
    if (const auto release = PendingReleasePoint(shell.pressedRect, shell.pressFlag != 0 && shell.pressState == 1, x, y)) {
        OnLButtonUp(0, release->x, release->y);
        shell.pressedRect = CRect{};
    }

    // The hand over the first button or hot spot under the pointer (other objects, tested in
    // their own units, do not hide it).
    m_handCursor = false;
    for (const auto& object : m_document.GetObjectList()) {
        if (object->typeCode != code::CQVButton && object->typeCode != code::CHot)
            continue;
        RefreshDeviceRect(*object);
        if (object->HitTest(x, y)) {
            m_handCursor = ShowsHandCursor(*object);
            break;
        }
    }
    if (m_handCursor)
        setCursor(Qt::PointingHandCursor);
    else if (m_zoomCursor)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void CPelmonBView::OnContextMenu(int x, int y)
{
    // The view shows no menu of its own: the main frame shows menu 132.
    QWidget* frame = window();
    if (frame == this)
        return;
    const QPoint global = mapToGlobal(QPoint(x, y));
    QContextMenuEvent event(QContextMenuEvent::Mouse, frame->mapFromGlobal(global), global);
    QApplication::sendEvent(frame, &event);
}

} // namespace dcs::station::pelmonb
