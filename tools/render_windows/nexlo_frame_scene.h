// Nexlo's main window over a temporary project for the pictures: the small project with the
// simulator host's areas, the session on ports of its own, the frame made with a new table and
// relations of both directions.
#pragma once

#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/ui/main_frame.h"

#include <memory>

namespace dcs::render {

class NexloFrameScene {
public:
    // `relations`: how many of the four sample relations (AI, AO, DI, DO) are made.
    explicit NexloFrameScene(int relations = 4);
    ~NexloFrameScene();
    // The frame, or null when the project could not be opened.
    simulator::CMainFrame* frame() const { return m_frame.get(); }

private:
    simulator::testing::NexloProject m_project;
    StreamLog m_log;
    simulator::CNexloApp m_app;
    std::unique_ptr<simulator::NexloSession> m_session;
    std::unique_ptr<simulator::CMainFrame> m_frame;
};

} // namespace dcs::render
