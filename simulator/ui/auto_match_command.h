// The main frame's "自动对点": the stations chosen in dialog 139, then every DCS input and output
// point of them paired with the same-named simulator point, with the wait cursor and the progress
// in the status bar.
#pragma once

namespace dcs::simulator {

class CMainFrame;

constexpr const char* kPreparingAutoMatch = " 正在准备自动对点...";
constexpr const char* kAutoMatchProgress = " 正在自动对点, 已进行 %d%%...";

// The document is not ready while the command runs and ready again on every way out; the views
// are filled again and the document marked modified after a run.
void OnAutoMatch(CMainFrame& frame);

} // namespace dcs::simulator
