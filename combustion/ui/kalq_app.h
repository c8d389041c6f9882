// CKalqApp: Kalq's start. No single-instance test and no launcher test: it makes the main frame
// with its view and empty document, shows it and gives it the caption "KALQ-[锅炉燃烧优化指导系统]".
#pragma once

#include "combustion/ui/main_frame.h"
#include "platform/log/log.h"

#include <memory>

namespace dcs::combustion {

class CKalqApp {
public:
    CKalqApp(Log& log, Log& lines) : m_log(log), m_lines(lines) {}

    // False when the main frame cannot be made (the program ends).
    bool InitInstance();
    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    Log& m_log;
    Log& m_lines;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace dcs::combustion
