// The start-up of VELDIX_COM_W8DCS in its order: the simulator library, the own address, the
// address dialog before the main window, the frame, the start document (from the command line or
// the default "MMI.LST" beside the program), the maximised window, and the sockets, whose failure
// is shown with the system's text before the program ends.
#pragma once

#include "platform/log/log.h"
#include "simulator/veldix/ui/main_frame.h"

#include <memory>
#include <string>
#include <vector>

namespace dcs::veldix {

class CVELDIX_COM_W8DCSApp {
public:
    CVELDIX_COM_W8DCSApp(Log& log, FrameOptions options) : m_log(log), m_options(std::move(options)) {}

    // `run` answers the address dialog (nothing: the dialog window). False when start-up failed.
    bool InitInstance(const std::vector<std::string>& args, AddressDialogRun run = {});
    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    Log& m_log;
    FrameOptions m_options;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace dcs::veldix
