// CGatewayApp: Gateway's start-up: the profile key "Local AppWizard-Generated Applications", four
// recent files, the frame with its empty document and the view, shown minimized; no launcher check
// and no single-instance check. Then the view's exchange start-up.
#pragma once

#include "gateways/gateway/ui/main_frame.h"

#include <functional>
#include <memory>

namespace dcs::gateway {

class CGatewayApp {
public:
    CGatewayApp(Log& log, Log& lines);
    // False when the frame cannot be made. The view's first update (its messages included) runs
    // from the event loop; `updated` is called once it has returned.
    bool InitInstance(std::function<void()> updated = {});
    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    Log& m_log;
    Log& m_lines;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace dcs::gateway
