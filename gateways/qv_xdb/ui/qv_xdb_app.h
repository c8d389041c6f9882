// qv_xdb's start-up: a running copy is brought to the front instead; the settings and export lists
// are read; the launcher must run; then the frame is made, shown and set going.
#pragma once

#include "gateways/qv_xdb/ui/main_frame.h"

#include <memory>

namespace dcs::qvxdb {

class CQv_xdbApp {
public:
    CQv_xdbApp(Log& boxes, Log& lines);
    // False when the program should end (another copy runs, no launcher, no point table).
    bool InitInstance(FrameOptions options = {});
    CMainFrame* MainFrame() const { return m_frame.get(); }
    // InitInstance ended because a running copy was brought to the front.
    bool ActivatedRunningCopy() const { return m_activated; }

private:
    Log& m_boxes;
    Log& m_lines;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_activated = false;
};

} // namespace dcs::qvxdb
