// CGatewayView: the view of Gateway's frame. It draws nothing and carries the whole exchange: at its
// first update it reads the point database, maps the live-value areas, opens the line "COM1", reads
// "DEHI.txt" and "DEHO.txt", binds the names and starts the one-second beat on its own thread.
#pragma once

#include "gateways/gateway/core/exchange_cycle.h"
#include "gateways/gateway/core/exchange_tables.h"
#include "gateways/gateway/core/exchange_worker.h"
#include "gateways/gateway/core/launcher_link.h"
#include "gateways/gateway/line/serial_port.h"
#include "pointdb/point_database.h"
#include "station/core/live_value_views.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace dcs {
class Log;
}

namespace dcs::gateway {

class CGatewayView : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Stopped, Running };

    // `log` shows the messages to the user; `lines` takes the log lines of the configuration.
    CGatewayView(Log& log, Log& lines, QWidget* parent = nullptr);
    ~CGatewayView() override;

    // The start-up of the exchange. Stopped when the point database cannot be read; Running
    // otherwise, with or without a line.
    State OnInitialUpdate();

    State state() const { return m_state; }
    bool lineOpen() const { return m_port.IsOpen(); }
    const ExchangeTables& tables() const { return m_tables; }
    const std::filesystem::path& workingFolder() const { return m_folder; }
    // The beep of a failed start (the desktop's beep unless a test sets another).
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

private:
    SendAreas areas() const;

    Log& m_log;
    Log& m_lines;
    State m_state = State::Idle;
    std::filesystem::path m_folder;
    PointDatabase m_db;
    station::LiveValueViews m_areas;
    ExchangeTables m_tables;
    CSerialPort m_port;
    LauncherLink m_launcher;
    std::unique_ptr<ExchangeCycle> m_cycle;
    std::unique_ptr<ExchangeWorker> m_worker;
    std::function<void()> m_beep;
};

} // namespace dcs::gateway
