// The picture view's picture changes, history, function keys, commands of menu 132, messages from
// other windows and the pointer's feedback.
#include "station/pelmonb/ui/pelmonb_view.h"

namespace dcs::station::pelmonb {

bool CPelmonBView::ShowPicture(const std::filesystem::path& /*path*/, const std::string& /*title*/) { return false; }

void CPelmonBView::ClearPicture() {}

void CPelmonBView::CloseAllPopups() {}

bool CPelmonBView::OnKeyDown(int /*virtualKey*/) { return false; }

bool CPelmonBView::ShowKeyPicture(const std::string& /*keyName*/) { return false; }

void CPelmonBView::OnBrowsePicture() {}

void CPelmonBView::OnRefresh() {}

void CPelmonBView::OnZoomIn() {}

void CPelmonBView::OnZoomRestore() {}

void CPelmonBView::OnWindowRestore() {}

void CPelmonBView::OnPageBack() {}

void CPelmonBView::OnNextPage() {}

void CPelmonBView::OnStartLauncher() {}

void CPelmonBView::OnStartAlarm() {}

void CPelmonBView::OnStartSelfCheck() {}

void CPelmonBView::OnStartTrend() {}

void CPelmonBView::OnStartDatabase() {}

void CPelmonBView::OnStartDovo() {}

bool CPelmonBView::OnCommand(int /*id*/) { return false; }

bool CPelmonBView::IsCommandEnabled(int /*id*/) const { return true; }

void CPelmonBView::RecordHistory(const std::string& /*path*/) {}

long CPelmonBView::OnShowPicture(const char* /*text*/, int /*length*/) { return 0; }

long CPelmonBView::OnPopupClosed(int /*tag*/) { return 0; }

long CPelmonBView::OnBeep() { return 0; }

void CPelmonBView::OnKillFocus() {}

void CPelmonBView::OnMouseMove(unsigned /*flags*/, int /*x*/, int /*y*/) {}

void CPelmonBView::OnContextMenu(int /*x*/, int /*y*/) {}

} // namespace dcs::station::pelmonb
