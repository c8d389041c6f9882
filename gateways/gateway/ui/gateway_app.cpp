// Gateway's start-up.
#include "gateways/gateway/ui/gateway_app.h"

#include <QTimer>

namespace dcs::gateway {

CGatewayApp::CGatewayApp(Log& log, Log& lines) : m_log(log), m_lines(lines) {}

bool CGatewayApp::InitInstance(std::function<void()> updated)
{
    m_frame = std::make_unique<CMainFrame>(m_log, m_lines);
    if (!m_frame->OnCreate())
        return false;
    m_frame->showMinimized();
    // The view's first update runs once the frame is shown, from the event loop, so that its
    // messages open over the frame.
    QTimer::singleShot(0, m_frame->View(), [view = m_frame->View(), updated = std::move(updated)] {
        view->OnInitialUpdate();
        if (updated)
            updated();
    });
    return true;
}

} // namespace dcs::gateway
