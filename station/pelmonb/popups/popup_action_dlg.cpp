// PelmonB's pop-up action window B: creation, ticks, close and the nested window A.
#include "station/pelmonb/popups/popup_action_dlg.h"

#include "station/objects/cond_pop.h"
#include "station/objects/display_tick.h"
#include "station/objects/popup_tick.h"
#include "station/pelmonb/popups/popup_actions.h"
#include "station/pelmonb/popups/popup_ticks.h"
#include "station/pelmonb/popups/popup_view_dlg.h"
#include "station/ui/handler_scope.h"
#include "station/ui/message_box.h"
#include "station/ui/popup_clicks.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include <algorithm>
#include <unordered_set>

namespace dcs::station::pelmonb {

// Window B's life runs from construction, through timer ticks that refresh and redraw its objects,
// to a close that is handled once and told to the owner through the event queue. m_closed joins
// the ends: closeEvent sets it and closes the command road, so the destructor closes the road only
// for a window deleted without a close. The nested window is a bare pointer with a count beside
// it; OpenNested sets both, OnNestedClosed and CloseNested clear both, and they must change
// together. Mouse events are passed on as client points to the handlers that walk the objects.
CPopupActionDlg::CPopupActionDlg(QWidget* ownerView, std::filesystem::path pictureFolder, std::string windowName,
                                 CRect rect, int tag, const PelmonPopupServices& services)
    : PelmonPopupWindow(ownerView, kPopupActionTemplate, std::move(pictureFolder), std::move(windowName), rect, tag,
                        services),
      m_ownerView(ownerView), m_actions(std::make_unique<Actions>(*this))
{
    m_actions->commands.SetWindowName(WindowName());
    // The callback keeps a bare this; the road that holds it lives in m_actions, which this window
    // owns.
    m_actions->commands.SetFaceUp([this](const commands::ClickedObject& clicked) { FaceUp(clicked); });
}

CPopupActionDlg::~CPopupActionDlg()
{
    // Deleted without its close (its view or the program ends): a press that went out is released.
    if (!m_closed)
        m_actions->commands.Close();
    // After a normal close m_nested is already null and this call returns at once.
    CloseNested();
}

CPopupViewDlg* CPopupActionDlg::Nested() const
{
    return m_nested;
}

PelmonCommands& CPopupActionDlg::Commands()
{
    return m_actions->commands;
}

void CPopupActionDlg::StartTimers()
{
    // One refresh right after opening, then every 500 ms.
    StartTimer(1, 10);
    // Only this timer's failure is reported, because without it the values would stay as the
    // single early tick left them.
    if (!StartTimer(2, 500))
        ui::ShowMessage(this, kFailTimer2);
}

void CPopupActionDlg::RemoveDuplicateListEntries()
{
    std::unordered_set<const graphics::CDraw*> seen;
    auto& list = ObjectList();
    // Entries count as repeated when they point to the same object, not when their contents match:
    // A, B, A becomes A, B. The set is captured by reference so that copies of the predicate made
    // inside the algorithm share it.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& o) { return !seen.insert(o.get()).second; }),
               list.end());
}

int CPopupActionDlg::GetBlockValue(int station, int kind, int blockNumber, int bit) const
{
    return PelmonBlockBit(m_services.station.state.tables, station, kind, blockNumber, bit);
}

// Updates the objects without drawing them. OnTimer does not go through here; it hands the same
// inputs and table to RunPopupTick.
void CPopupActionDlg::RefreshValues()
{
    const StationInputs inputs(m_services.station.state.points, m_services.station.state.tables);
    UpdateObjectValues(Objects(), inputs, PelmonPopupTickTable(PelmonPopupKind::ActionB));
}

void CPopupActionDlg::OnTimer(int timer)
{
    // A tick that arrives after the close must not reach the command road, which closeEvent has
    // closed.
    if (m_closed)
        return;
    // The held press's repeat may ask the operator again.
    const HandlerScope handler(*this);
    if (timer == 3)
        m_actions->commands.OnRepeatTimer();
    CountTick();
    PrepareCanvas();
    const StationInputs inputs(m_services.station.state.points, m_services.station.state.tables);
    RunPopupTick(Objects(), inputs, WindowCanvas(), PelmonPopupTickTable(PelmonPopupKind::ActionB));
    update();
    if (timer == 1)
        StopTimer(1);
}

bool CPopupActionDlg::OpenNested(graphics::CDraw& opener)
{
    auto* c = dynamic_cast<graphics::ClickableObject*>(&opener);
    int* flag = ui::WindowOpenFlag(opener);
    // An object that cannot open a window, or whose window is already open, is no error: true lets
    // the press walk go on to the objects after it.
    if (!c || !flag || *flag != 0)
        return true;
    // Reached only with an opener whose own flag is 0, so the message appears when a second object
    // asks for a window while the first one's is open. False then ends the whole press.
    if (m_nestedCount >= 1) {
        m_actions->commands.Dialogs().Message(kOneNestedWindow);
        return false;
    }
    auto* nested = new CPopupViewDlg(this, m_services.PictureFolder(), c->windowName, c->popupRect, c->index, m_services);
    // Queued, because OnNestedClosed deletes the sender: the slot must run from the event loop and
    // not inside the nested window's own emit.
    connect(nested, &CPopupViewDlg::NestedClosed, this, &CPopupActionDlg::OnNestedClosed, Qt::QueuedConnection);
    m_nested = nested;
    ++m_nestedCount;
    nested->Create();
    *flag = 1;
    return true;
}

int CPopupActionDlg::OnNestedClosed(int tag, CPopupViewDlg* window)
{
    // A notice of a window that is no longer ours (closed with this one) changes nothing.
    if (window == nullptr || window != m_nested)
        return 0;
    // The tag is the opener's index, given to the nested window when it was built. Until the flag
    // is cleared, OpenNested passes over that object.
    ClearWindowOpen(Objects(), tag);
    m_nested = nullptr;
    m_nestedCount = std::max(0, m_nestedCount - 1);
    delete window;
    return 0;
}

void CPopupActionDlg::CloseNested()
{
    if (!m_nested)
        return;
    CPopupViewDlg* nested = m_nested;
    // The members are cleared before the delete, so a notice already in the queue finds a null
    // m_nested and OnNestedClosed ignores it. The opener's flag is not reset here, as both callers
    // are ending this window.
    m_nested = nullptr;
    m_nestedCount = 0;
    disconnect(nested, nullptr, this, nullptr);
    delete nested;
}

void CPopupActionDlg::closeEvent(QCloseEvent* e)
{
    if (!m_closed) {
        // Set first, so that a further close event posts no second notice and the destructor does
        // not close the road again.
        m_closed = true;
        StopTimers();
        m_actions->commands.Close();
        RemoveDuplicateListEntries();
        CloseNested();
        // Posted: the owner view removes this window from its list and deletes it once the close
        // has finished; a window deleted before then tells nothing.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT PopupClosed(Tag(), this); }, Qt::QueuedConnection);
    }
    QDialog::closeEvent(e);
}

void CPopupActionDlg::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(p.x(), p.y());
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(p.x(), p.y());
}

void CPopupActionDlg::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(e->position().toPoint().x(), e->position().toPoint().y());
}

// Qt delivers the second press of a double click here and not to mousePressEvent, so OnLButtonDown
// runs once for the pair while the release handler runs twice.
void CPopupActionDlg::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDblClk(e->position().toPoint().x(), e->position().toPoint().y());
}

void CPopupActionDlg::mouseMoveEvent(QMouseEvent* e)
{
    OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

} // namespace dcs::station::pelmonb
