// The manager's main dialog "Zalto": a 7 x 7 grid of the process stations 1 to 49, each with its
// start and stop button and the label " 过程站<k>", and the buttons "全  启", "全  关" and
// "退  出". The buttons carry the control ids of the system as their "controlId" property and the
// object name "button<id>". Escape ends the dialog at once and leaves every controller running;
// every other way of closing asks first and stops the running stations, and a stop request stops
// them without asking.
#pragma once

#include "controller_tools/zalto/core/station_manager.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"

#include <QDialog>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QContextMenuEvent;
class QMenu;

namespace dcs::zalto {

class ZaltoDialog : public QDialog, public ButtonPanel {
public:
    ZaltoDialog(Log& log, ManagerOptions options, QWidget* parent = nullptr);
    ~ZaltoDialog() override;

    // The dialog's start: reads the process stations of "Project\Database\RDB_E.rdb" below
    // `folder`, creates their shared memories and enables their start buttons. False when the
    // database cannot be read ("打不开" shown): every button then stays enabled and the caller
    // registers no stations for the remote requests.
    bool initialize(const std::filesystem::path& folder);

    StationManager& stations() { return m_stations; }
    // The button of a control id, or null.
    QAbstractButton* button(int id) const;

    void setStationButtons(int station, bool startEnabled, bool stopEnabled) override;

    void reject() override;
    // An orderly stop request (SIGTERM, SIGINT, SIGHUP): ends as "退  出" does once its question
    // was answered OK: the started controllers are stopped, then the dialog closes.
    void closeOnStopRequest();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void build();

    Log& m_log;
    StationManager m_stations;
    std::vector<SharedMemory> m_memories;
    std::map<int, QAbstractButton*> m_buttons;
    std::unique_ptr<QMenu> m_aboutMenu;
    bool m_closingAtOnce = false;
};

} // namespace dcs::zalto
