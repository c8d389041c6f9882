// The value exchange with the controllers as the main frame runs it: its sockets (UDP 6401 for the
// controllers' datagrams, a broadcast-enabled socket for the input datagrams), the start with its
// check, the receive thread, the packing thread and the value timer, and the stop. The link
// tables and the output relation arrays are rebuilt at every start.
#pragma once

#include "platform/log/log.h"
#include "platform/log/refusal_limiter.h"
#include "platform/net/net.h"
#include "simulator/addresses/address_book.h"
#include "simulator/exchange/value_transfer.h"
#include "simulator/exchange_settings/exchange_settings.h"
#include "simulator/links/link_tables.h"
#include "simulator/links/start_check.h"
#include "simulator/messages/comm_message_ring.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace dcs::simulator {

struct ExchangePorts {
    std::uint16_t receive = 6401;   // the controllers' exchange datagrams
    std::uint16_t inputBase = 6600; // + station: a controller's input datagrams
};

// What a start works on: the relation document's table, its DCS point lists and station lists,
// and the simulator host's areas.
struct ExchangeSources {
    RelationTable& table;
    DcsPointLists& points;
    const StationLists& stations;
    std::function<SimulatorTables()> simulatorTables; // with the counts of the control block as now
    SimulatorValues values;
    std::filesystem::path programFolder;
    // The check log opened with the shell's default action (may be empty).
    std::function<void(const std::filesystem::path&)> openFile;
    CheckViewHooks views;
};

class ValueExchange {
public:
    static constexpr int kStartCommand = 32794;  // "开始数据收发"
    static constexpr int kStopCommand = 32793;   // "停止数据收发"
    static constexpr int kValueTimer = 50;
    static constexpr int kMaxStartErrors = 10;

    ValueExchange(ExchangeSettings& settings, CommMessageRing& ring, const AddressBook& addresses, Log& log,
                  ExchangePorts ports = {});
    ~ValueExchange();
    ValueExchange(const ValueExchange&) = delete;
    ValueExchange& operator=(const ValueExchange&) = delete;

    // The two sockets of the start-up. False after the message ("Error Create Receive Socket!",
    // "Error Bind Receive Socket!", "Error setsockopt Socket!"): the program ends.
    bool OpenSockets();
    // Closes them (the exchange must be stopped).
    void CloseSockets();

    // The start: the check (its errors offered to be seen and more than 10 refusing the start),
    // then the threads and the value timer; "数据收发开始。" in the message list. False when the
    // exchange did not start.
    bool OnStartExchange(ExchangeSources sources);
    // The stop: the timer and the threads end, the send-all flag returns to the send mode,
    // "停止数据收发。" in the message list, the output relation arrays are emptied. When the receive
    // thread has not ended after `patience`, `stillWaiting` is called (on this thread) and the stop
    // goes on waiting: no thread outlives the stop.
    void OnStopExchange(std::chrono::milliseconds patience = kStopPatience,
                        const std::function<void()>& stillWaiting = {});
    static constexpr std::chrono::milliseconds kStopPatience{3000};
    bool running() const { return m_running.load(); }

    // One tick of the value timer (the timer thread runs it every period while the exchange runs).
    void OnValueTimer();

    const StartCheckResult& lastCheck() const { return m_lastCheck; }
    LinkTables& links() { return m_links; }
    const OutputRelations& outputs() const { return m_outputs; }
    std::uint16_t receivePort() const { return m_receiveSocket.isOpen() ? m_receiveSocket.localPort() : 0; }

private:
    void ReceiveThread();
    void PackThread();
    void TimerThread();
    void signalPackage();

    ExchangeSettings& m_settings;
    CommMessageRing& m_ring;
    RefusalLimiter m_refusals; // the receive thread's refusal lines, into the message list
    const AddressBook& m_addresses;
    Log& m_log;
    ExchangePorts m_ports;

    UdpSocket m_receiveSocket;
    UdpSocket m_sendSocket;

    LinkTables m_links;
    OutputRelations m_outputs;
    StartCheckResult m_lastCheck;
    SimulatorValues m_values;

    std::atomic<bool> m_running{false}; // the exchange-running flag
    std::atomic<bool> m_run{false};     // the run flag the threads look at
    std::mutex m_packageMutex;          // "CodePackage"
    std::condition_variable m_package;
    bool m_packageSignalled = false;
    std::mutex m_timerMutex;
    std::condition_variable m_timerWake;
    std::mutex m_receiveMutex; // "ReceiveThreadStop"
    std::condition_variable m_receiveEnded;
    bool m_receiveStopped = true;
    std::thread m_receiveThread, m_packThread, m_timerThread;
};

} // namespace dcs::simulator
