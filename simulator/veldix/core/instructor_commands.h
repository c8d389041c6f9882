// The instructor commands of the link: the command words that the exchange tick polls become
// requests (number 3, the panel, is the frame's own); each request is handed to a send thread
// that builds a request frame per online station reachable over network A or B and sends it on a
// socket thread of its own to port 6300 + station of the controller host, or, for the manager's
// requests (DSN, DIN: "DLF"; DPU: "RUN"), one frame to the controller manager (station 51, port
// 6351) whatever the station list holds. A frame goes out followed by 10 zero bytes as urgent
// data: the urgent mark falls on the last zero byte, so the frame arrives whole in the stream.
#pragma once

#include "platform/bytes/bytes.h"
#include "simulator/addresses/address_book.h"
#include "simulator/commands/worker_threads.h"
#include "simulator/veldix/core/message_log.h"
#include "simulator/veldix/core/station_states.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::veldix {

struct CommandRequest {
    std::string letters;
    std::int32_t p1 = 0;
    std::int32_t p2 = 0;
    friend bool operator==(const CommandRequest&, const CommandRequest&) = default;
};

// The panel command: connect (n > 0) or disconnect (n < 0), handled by the frame.
inline constexpr int kPanelCommand = 3;
inline constexpr int kLastCommand = 6;

// The request of a command number 0..6 (but 3) and its argument; nothing for the others.
std::optional<CommandRequest> MakeCommandRequest(int number, int n);

struct CommandPorts {
    std::uint16_t commandBase = 6300; // + station
    std::uint16_t manager = 6351;
};

class InstructorCommandSender {
public:
    static constexpr int kConnectAttempts = 4;
    static constexpr std::size_t kTrailingZeros = 10;
    static constexpr std::chrono::microseconds kWritableWait{500};

    InstructorCommandSender(MessageLog& log, const simulator::AddressBook& addresses,
                            const StationStateTables& states, std::function<std::vector<std::int32_t>()> stations,
                            CommandPorts ports = {});
    ~InstructorCommandSender() { WaitIdle(); }
    InstructorCommandSender(const InstructorCommandSender&) = delete;
    InstructorCommandSender& operator=(const InstructorCommandSender&) = delete;

    // Starts one send thread for the request.
    void Send(CommandRequest request);
    // Waits until every send and socket thread has ended.
    void WaitIdle() { m_workers.joinAll(); }

    // The send thread's body: the frames of the request, each on a socket thread.
    void CommandSendThread(const CommandRequest& request);
    // The socket thread's body: one frame to `port` of the controller host.
    void CommandSocketThread(const Bytes& frame, std::uint16_t port);

    void setConnectTimeout(std::chrono::milliseconds t) { m_connectTimeout = t; }

private:
    MessageLog& m_log;
    const simulator::AddressBook& m_addresses;
    const StationStateTables& m_states;
    std::function<std::vector<std::int32_t>()> m_stations;
    CommandPorts m_ports;
    std::chrono::milliseconds m_connectTimeout{1000};
    simulator::WorkerThreads m_workers;
};

} // namespace dcs::veldix
