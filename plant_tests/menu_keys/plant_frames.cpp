// Kalq, Gateway, Probex and Turvel, each in a scratch session of its own.
#include "shown_frame.h"

#include "combustion/core/guidance_area.h"
#include "combustion/ui/kalq_app.h"
#include "combustion/ui/kalq_view.h"
#include "combustion/ui/main_frame.h"
#include "diagnosis/model/probex_areas.h"
#include "diagnosis/model/probex_model.h"
#include "diagnosis/ui/main_frame.h"
#include "gateways/gateway/ui/gateway_app.h"
#include "gateways/gateway/ui/main_frame.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/shm/shm.h"
#include "station/turvel/main_frame.h"
#include "station/turvel/turvel_station.h"

namespace dcs::menukeys {

namespace {

// Kalq with its timers stopped (no page turns and no restart while the keys are pressed).
class KalqFrame : public StartedFrame {
public:
    KalqFrame()
    {
        m_started = m_app->InitInstance();
        if (m_started) {
            m_app->MainFrame()->View()->Timer(1).stop();
            m_app->MainFrame()->View()->Timer(2).stop();
            m_app->MainFrame()->RestartTimer().stop();
        }
    }
    ~KalqFrame() override
    {
        m_app.reset();
        SharedMemory::remove(combustion::kGuidanceAreaName);
    }
    bool started() const { return m_started && m_app->MainFrame(); }
    QMainWindow& window() override { return *m_app->MainFrame(); }

private:
    ipctest::ScratchSession m_session;
    KeptLog m_log, m_lines;
    std::unique_ptr<combustion::CKalqApp> m_app = std::make_unique<combustion::CKalqApp>(m_log, m_lines);
    bool m_started = false;
};

// Gateway without a project: its view says what is missing, the frame runs.
class GatewayFrame : public StartedFrame {
public:
    GatewayFrame() { m_started = m_app.InitInstance(); }
    bool started() const { return m_started && m_app.MainFrame(); }
    QMainWindow& window() override { return *m_app.MainFrame(); }

private:
    ipctest::ScratchSession m_session;
    KeptLog m_log, m_lines;
    gateway::CGatewayApp m_app{m_log, m_lines};
    bool m_started = false;
};

// Probex's frame over areas not opened.
class ProbexFrame : public StartedFrame {
public:
    bool started() const { return true; }
    QMainWindow& window() override { return m_frame; }

private:
    ipctest::ScratchSession m_session;
    KeptLog m_log;
    diagnosis::ProbexModel m_model;
    diagnosis::ProbexAreas m_areas;
    diagnosis::CMainFrame m_frame{m_model, m_areas, m_log, m_log};
};

// Turvel's frame on a station with no pictures, receiving none.
class TurvelFrame : public StartedFrame {
public:
    TurvelFrame()
    {
        m_station.receivePictures = false;
        m_station.programFolder = m_session.dir();
        m_frame = std::make_unique<station::CMainFrame>(m_station, m_log, m_log);
    }
    bool started() const { return true; }
    QMainWindow& window() override { return *m_frame; }

private:
    ipctest::ScratchSession m_session;
    KeptLog m_log;
    station::TurvelStation m_station;
    std::unique_ptr<station::CMainFrame> m_frame;
};

} // namespace

std::vector<ProgramRow> plantPrograms()
{
    return {{"Kalq", startedOrNull<KalqFrame>, {"Ctrl+P"}},
            {"Gateway", startedOrNull<GatewayFrame>, {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V"}},
            {"Probex", startedOrNull<ProbexFrame>, {}}, {"Turvel", startedOrNull<TurvelFrame>, {}}};
}

} // namespace dcs::menukeys
