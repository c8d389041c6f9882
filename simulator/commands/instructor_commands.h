// The instructor commands: the simulator host's registered messages ("InitReadWrite", "SnapShot",
// "Accelrator", "ModalDriver", "Alarm") and the simulator interface link's requests (DSN, DIN,
// DPU) turned into request frames, one per online station on its command port 6300 + station, or
// one to the controller manager's request port 6351. Each request is dispatched on a thread of its
// own and each frame sent on a thread of its own; failures go into the message list.
#pragma once

#include "simulator/addresses/address_book.h"
#include "simulator/commands/worker_threads.h"
#include "simulator/messages/comm_message_ring.h"
#include "simulator/stations/station_state.h"
#include "simulator/stations/status_words.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::simulator {

struct CommandPorts {
    std::uint16_t commandBase = 6300; // + station
    std::uint16_t manager = 6351;     // the controller manager, station 51
};

// What the commands need of the program around them.
struct CommandSources {
    // The station list (the numbers of the point database's station records in list order).
    std::function<std::vector<std::int32_t>()> stationNumbers;
    // True while the relation document has a table loaded.
    std::function<bool()> tableLoaded;
    const StationStateTable* states = nullptr;
    const StationStatusWords* words = nullptr;
};

class InstructorCommands {
public:
    static constexpr const char* kInitReadWrite = "InitReadWrite";
    static constexpr const char* kSnapShot = "SnapShot";
    static constexpr const char* kAccelrator = "Accelrator";
    static constexpr const char* kModalDriver = "ModalDriver";
    static constexpr const char* kAlarm = "Alarm";
    static constexpr int kConnectAttempts = 4;

    InstructorCommands(CommMessageRing& ring, const AddressBook& addresses, CommandSources sources,
                       CommandPorts ports = {});
    ~InstructorCommands();
    InstructorCommands(const InstructorCommands&) = delete;
    InstructorCommands& operator=(const InstructorCommands&) = delete;

    // A registered message of the simulator host; every handler returns 0. Messages of other
    // names are not handled here (false).
    bool OnRegisteredMessage(std::string_view name, std::int64_t wParam, std::int64_t lParam);

    // A request of the simulator interface link: "DSN" (snapshot files), "DIN" (initial-condition
    // files) or "DPU" (start or stop of controllers), each one frame to the controller manager.
    void OnLinkRequest(std::string_view code, std::int32_t p1, std::int32_t p2);

    // Waits until every dispatch and every frame has been handled.
    void WaitIdle() { m_workers.joinAll(); }

private:
    struct Request {
        std::string code;
        std::int32_t p1 = 0;
        std::int32_t p2 = 0;
    };
    void Dispatch(Request request);
    void DispatchCommandThread(const Request& request);
    void SendCommandThread(const std::string& code, std::int32_t station, std::int32_t first, std::int32_t second,
                           std::uint16_t port);
    void post(const std::string& line) { m_ring.PostCommMessage(line); }

    CommMessageRing& m_ring;
    const AddressBook& m_addresses;
    CommandSources m_sources;
    CommandPorts m_ports;
    WorkerThreads m_workers;
};

} // namespace dcs::simulator
