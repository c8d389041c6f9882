// Start and stop of the exchange with the controllers, and its two worker threads: the packing
// thread sends the input values that the exchange tick read from the simulator as input datagrams
// to UDP 6600 + station of the broadcast address; the receive thread takes the controllers' value
// datagrams on UDP 6401 (from the peer address only) into the output link records. The threads
// run while the run flag is set; a stop clears it and joins them (the receive thread waits with a
// time-out and looks at the flag, so no wake-up datagram is needed).
#pragma once

#include "platform/log/refusal_limiter.h"
#include "simulator/addresses/address_book.h"
#include "simulator/veldix/core/exchange_settings.h"
#include "simulator/veldix/core/link_tables.h"
#include "simulator/veldix/core/message_log.h"
#include "simulator/veldix/core/program_sockets.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace dcs::veldix {

// What the start and stop do to the main frame.
struct ExchangeFrameHooks {
    std::function<void(int periodMs)> setTimer; // the exchange timer, id 50
    std::function<void()> killTimer;
    // Creates the communication information dialog when it does not exist and shows it.
    std::function<void()> showCommInfo;
};

class ValueExchange {
public:
    static constexpr int kStartCommand = 32771; // "开始通讯"
    static constexpr int kStopCommand = 32772;  // "停止通讯"
    static constexpr int kExchangeTimer = 50;
    // How long the receive thread waits for a datagram before it looks at the run flag again.
    static constexpr std::chrono::milliseconds kReceiveWake{100};

    ValueExchange(LinkTables& links, ExchangeSettings& settings, MessageLog& log,
                  const simulator::AddressBook& addresses, ProgramSockets& sockets, ExchangeFrameHooks hooks = {})
        : m_links(links), m_settings(settings), m_log(log),
          m_refusals([&log](const std::string& line) { log.AddLogText(line); }), m_addresses(addresses),
          m_sockets(sockets), m_hooks(std::move(hooks))
    {
    }
    ~ValueExchange() { OnCommStop(); }
    ValueExchange(const ValueExchange&) = delete;
    ValueExchange& operator=(const ValueExchange&) = delete;

    void OnCommStart();
    void OnCommStop();
    // Signals "CodePackage": the exchange tick hands its values to the packing thread.
    void wakePacking();

    bool ExchangeRunning() const { return m_running.load(); }
    bool timerRunning() const { return m_timerRunning; }
    // Debug flags, read at start; changed only while the exchange is stopped.
    bool StopPacking = false;
    bool StopReceiving = false;

private:
    void PackingThread();
    void ReceiveThread();
    // Waits for "CodePackage" (or a stop) at most `limit`; true when it was signalled.
    bool waitPackage(std::chrono::milliseconds limit);
    void pause(std::chrono::milliseconds limit);

    LinkTables& m_links;
    ExchangeSettings& m_settings;
    MessageLog& m_log;
    RefusalLimiter m_refusals; // the receive thread's refusal lines, into the message log
    const simulator::AddressBook& m_addresses;
    ProgramSockets& m_sockets;
    ExchangeFrameHooks m_hooks;

    std::atomic<bool> m_running{false}; // ExchangeRunning
    std::atomic<bool> m_run{false};     // ExchangeRunFlag
    bool m_timerRunning = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_package = false; // "CodePackage"
    std::thread m_packing, m_receiving;
};

} // namespace dcs::veldix
