// PelmonB's display-only pop-up window A.
#include "station/pelmonb/popups/popup_view_dlg.h"

#include "station/objects/display_tick.h"
#include "station/objects/popup_tick.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/pelmonb/popups/popup_ticks.h"
#include "station/ui/message_box.h"

#include <QCloseEvent>

namespace dcs::station::pelmonb {

// Window A only refreshes and redraws: its timer brings the current point and table values into
// the objects and paints them through window A's tick table. The close stops the timers and posts
// one notice to the window that opened it, which does the deleting. m_closed guards both paths, so
// a late tick does nothing and a second close event sends no second notice.
CPopupViewDlg::CPopupViewDlg(CPopupActionDlg* owner, std::filesystem::path pictureFolder, std::string windowName,
                             CRect rect, int tag, const PelmonPopupServices& services)
    : PelmonPopupWindow(owner, kPopupViewTemplate, std::move(pictureFolder), std::move(windowName), rect, tag, services),
      m_owner(owner)
{
}

void CPopupViewDlg::StartTimers()
{
    if (!StartTimer(2, 500))
        ui::ShowMessage(this, kFailTimer);
}

int CPopupViewDlg::GetDeviceBit(int station, int kind, int blockNumber, int bit) const
{
    return DeviceTableBit(m_services.station.state.tables, station, kind, blockNumber, bit);
}

// Updates values without drawing; OnTimer passes the same table to RunPopupTick and does not call
// this.
void CPopupViewDlg::RefreshValues()
{
    const StationInputs inputs(m_services.station.state.points, m_services.station.state.tables);
    UpdateObjectValues(Objects(), inputs, PelmonPopupTickTable(PelmonPopupKind::ViewA));
}

void CPopupViewDlg::OnTimer(int)
{
    if (m_closed)
        return;
    CountTick();
    PrepareCanvas();
    const StationInputs inputs(m_services.station.state.points, m_services.station.state.tables);
    RunPopupTick(Objects(), inputs, WindowCanvas(), PelmonPopupTickTable(PelmonPopupKind::ViewA));
    update();
}

void CPopupViewDlg::closeEvent(QCloseEvent* e)
{
    if (!m_closed) {
        // Set before the notice is posted, because the window stays alive until the event loop
        // delivers it.
        m_closed = true;
        StopTimers();
        // Posted: the owner deletes this window once the close has finished.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT NestedClosed(Tag(), this); }, Qt::QueuedConnection);
    }
    QDialog::closeEvent(e);
}

} // namespace dcs::station::pelmonb
