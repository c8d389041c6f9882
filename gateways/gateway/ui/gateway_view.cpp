// The exchange start-up of Gateway's view.
#include "gateways/gateway/ui/gateway_view.h"

#include "gateways/gateway/core/exchange_binding.h"
#include "gateways/gateway/core/exchange_config.h"
#include "gateways/gateway/ui/ui_text.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"

#include <QApplication>

#include <chrono>

namespace dcs::gateway {

namespace {

// Brings the exchange up in OnInitialUpdate and takes it down in the destructor. The point
// database is loaded first; the areas, the serial line, the configuration and the name binding
// follow, and the worker comes last so that its cycle starts on filled tables. A failed database
// load ends the start-up as Stopped, while a line that will not open leaves it Running without a
// worker.
std::int32_t secondsNow()
{
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

} // namespace

CGatewayView::CGatewayView(Log& log, Log& lines, QWidget* parent)
    : QWidget(parent), m_log(log), m_lines(lines), m_beep([] { QApplication::beep(); })
{
    setObjectName("CGatewayView");
}

CGatewayView::~CGatewayView()
{
    m_worker.reset(); // the beat ends before the line, the areas and the tables go
    // The worker was built on a reference to this cycle, so the cycle may go only after it.
    m_cycle.reset();
    m_port.Close();
    m_areas.Close();
}

SendAreas CGatewayView::areas() const
{
    // The number of each record kind doubles as the index of its area.
    return {m_areas.PointArea(static_cast<std::size_t>(protocol::IoRecordKind::AI)),
            m_areas.PointArea(static_cast<std::size_t>(protocol::IoRecordKind::TC)),
            m_areas.PointArea(static_cast<std::size_t>(protocol::IoRecordKind::RT))};
}

CGatewayView::State CGatewayView::OnInitialUpdate()
{
    // The program folder, not the current one: the stations start programs without changing folders.
    m_folder = programFolder();
    const LoadResult loaded = LoadPointDatabase(m_db, m_folder);
    if (!loaded.ok()) {
        if (!loaded.message.empty())
            m_lines.message("Gateway: " + loaded.message);
        m_beep();
        m_log.Show({std::string(kNoDatabaseText), std::string(kWarningCaption), MessageKind::Warning});
        m_state = State::Stopped;
        return m_state;
    }
    m_state = State::Running;
    m_areas.Open();

    const auto device = settings::serialDeviceCom1();
    m_port.SetLog(&m_lines);
    if (!m_port.Open(device)) {
        m_lines.message("Gateway: serial line COM1 (" + device.string() + "): " + m_port.error());
        m_log.Show({std::string(kComErrorText), {}, MessageKind::Warning});
        // The state is already Running here; lineOpen() tells this case from a full start.
        return m_state;
    }

    const ConfigResult config = ReadExchangeConfig(m_folder, m_tables);
    for (const std::string& note : config.notes)
        m_lines.message("Gateway: " + note);
    // A negative status only warns: binding and the beat still go ahead with what m_tables holds.
    if (config.status < 0)
        m_log.Show({kConfigMissingText, {}, MessageKind::Warning});
    for (const std::string& name : BindExchangePoints(m_db, m_tables))
        m_lines.message("Gateway: " + name + " names no point; it takes no part in the exchange");

    // The lambda captures this view, so the cycle must not outlive it.
    m_cycle = std::make_unique<ExchangeCycle>(
        m_tables, &m_port, m_launcher, [this] { return areas(); }, secondsNow, m_lines);
    m_worker = std::make_unique<ExchangeWorker>(*m_cycle);
    return m_state;
}

} // namespace dcs::gateway
