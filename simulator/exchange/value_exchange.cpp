// Start, stop, threads and timer of the value exchange.
#include "simulator/exchange/value_exchange.h"
#include "simulator/exchange/exchange_receiver.h"
#include "simulator/exchange/input_packing.h"

#include <chrono>
#include <cstdio>

namespace dcs::simulator {

namespace {

// Moves values between the simulator's areas and the controllers on three threads that share the
// link tables. The receive thread stores controller values there; each timer tick carries them
// into the simulator, reads the simulator's values back into the input entries and signals the
// pack thread, which sends what is due. The sockets have to be opened before a start, as the
// receive thread ends at once without its own. A start fills the tables before any thread runs,
// and a stop joins the threads before it empties the output relations they read.
constexpr std::chrono::milliseconds kReceivePoll{100};

} // namespace

ValueExchange::ValueExchange(ExchangeSettings& settings, CommMessageRing& ring, const AddressBook& addresses,
                             Log& log, ExchangePorts ports)
    : m_settings(settings), m_ring(ring), m_refusals([&ring](const std::string& line) { ring.PostCommMessage(line); }),
      m_addresses(addresses), m_log(log), m_ports(ports)
{
}

// Destroying a std::thread that is still joinable ends the program, so the threads are joined here
// if nobody stopped the exchange before.
ValueExchange::~ValueExchange() { OnStopExchange(); }

bool ValueExchange::OpenSockets()
{
    try {
        m_receiveSocket = UdpSocket::bindShared(m_ports.receive);
    } catch (const NetError&) {
        m_log.message("Error Bind Receive Socket!");
        return false;
    }
    try {
        m_sendSocket = UdpSocket::sender();
    } catch (const NetError&) {
        m_log.message("Error Create Receive Socket!");
        return false;
    }
    // Input datagrams go to the broadcast address, and a UDP socket may not send there without
    // this option.
    if (!m_sendSocket.setBroadcast(true)) {
        m_log.message("Error setsockopt Socket!");
        return false;
    }
    return true;
}

void ValueExchange::CloseSockets()
{
    if (m_running)
        return;
    m_receiveSocket.close();
    m_sendSocket.close();
}

bool ValueExchange::OnStartExchange(ExchangeSources sources)
{
    // The check below rebuilds the link tables and output relations, which running threads would
    // be using.
    if (m_running)
        return false;
    m_outputs = {};
    const std::filesystem::path logFile = sources.programFolder / kCheckLogFile;
    const std::span<const std::int32_t> stations(sources.stations.g_processStations.data(),
                                                 sources.stations.g_nProcessStations);
    const StartCheck check{sources.table, sources.points, sources.simulatorTables(), stations, logFile, m_log,
                           sources.views};
    m_lastCheck = CheckRelationTable(check, m_links, m_outputs);
    if (!m_lastCheck.ok)
        return false;
    if (m_lastCheck.errors > 0) {
        char text[128];
        std::snprintf(text, sizeof text, "检测发现 %d 个错误，是否查看错误信息？", m_lastCheck.errors);
        if (m_log.Ask(Message{text, "错误", MessageKind::Error}, Buttons::YesNo) != Answer::Yes)
            return false;
        if (sources.openFile)
            sources.openFile(logFile);
    }
    // With 1 to 10 errors a Yes lets the start go on; with 11 the log is still opened, but the
    // start ends here.
    if (m_lastCheck.errors > kMaxStartErrors)
        return false;

    m_values = sources.values;
    m_running = true;
    m_settings.exchangeRunning = true;
    m_settings.OnExchangeStart();
    m_run = true;
    // The ring starts again before the threads post: a reset after their first lines would hand
    // those lines' slots to the next lines before the main thread has shown them.
    m_ring.reset();
    // The flag outlasts the call, so the pack thread makes its first pass at once instead of
    // waiting for a tick.
    signalPackage();
    m_packThread = std::thread([this] { PackThread(); });
    {
        std::lock_guard l(m_receiveMutex);
        // Left true by the previous run; unless it is reset before the thread begins, a stop would
        // take the new thread for ended.
        m_receiveStopped = false;
    }
    m_receiveThread = std::thread([this] { ReceiveThread(); });
    m_timerThread = std::thread([this] { TimerThread(); });
    m_ring.PostCommMessage("数据收发开始。");
    return true;
}

void ValueExchange::OnStopExchange(std::chrono::milliseconds patience, const std::function<void()>& stillWaiting)
{
    if (!m_running.exchange(false))
        return;
    m_run = false;
    m_timerWake.notify_all();
    signalPackage();
    bool ended = false;
    {
        std::unique_lock l(m_receiveMutex);
        ended = m_receiveEnded.wait_for(l, patience, [this] { return m_receiveStopped; });
    }
    if (!ended && stillWaiting)
        stillWaiting();
    // The timer thread reads the output relations and updates the settings, so both are touched
    // only after these joins.
    for (std::thread* t : {&m_timerThread, &m_receiveThread, &m_packThread})
        if (t->joinable())
            t->join();
    m_settings.OnExchangeStop();
    m_ring.PostCommMessage("停止数据收发。");
    m_outputs = {};
}

void ValueExchange::signalPackage()
{
    {
        std::lock_guard l(m_packageMutex);
        m_packageSignalled = true;
    }
    m_package.notify_all();
}

void ValueExchange::OnValueTimer()
{
    m_settings.OnValueTimerTick();
    // Outputs go first: an input entry reading the same simulator point then picks up the
    // controller's value in this very tick.
    WriteOutputValues(m_outputs, m_values);
    ReadInputValues(m_links, m_values);
    signalPackage();
}

void ValueExchange::TimerThread()
{
    const std::chrono::milliseconds period(m_settings.periodMs.load());
    auto due = std::chrono::steady_clock::now() + period;
    std::unique_lock l(m_timerMutex);
    while (!m_timerWake.wait_until(l, due, [this] { return !m_run.load(); })) {
        l.unlock();
        OnValueTimer();
        l.lock();
        due += period;
        const auto now = std::chrono::steady_clock::now();
        // Ticks missed by a slow copy are not made up. With a period of 50 ms, a tick due at 100
        // and finished at 180 would be followed by one due at 150; it is put off to 230.
        if (due < now)
            due = now + period;
    }
}

void ValueExchange::PackThread()
{
    const auto destination = parseAddress(m_addresses.snapshot()->broadcastAddress);
    // Address and period are read once, so changes reach this thread at the next start. At 50 ms
    // the wait is 250 ms; when it runs out, only the run flag is looked at and nothing is packed.
    const std::chrono::milliseconds wait(5 * m_settings.periodMs.load());
    while (m_run) {
        {
            std::unique_lock l(m_packageMutex);
            if (!m_package.wait_for(l, wait, [this] { return m_packageSignalled; }))
                continue;
        }
        // The stop signals as well, so waking does not by itself mean a pass is wanted.
        if (!m_run)
            break;
        PackInputDatagrams(m_links, m_settings.sendAll.load() != 0, m_settings.deadBand.load(),
                           [&](std::uint16_t station, ByteView datagram) {
                               if (destination && m_sendSocket.isOpen())
                                   m_sendSocket.sendTo(
                                       {*destination, static_cast<std::uint16_t>(m_ports.inputBase + station)},
                                       datagram);
                           });
        std::lock_guard l(m_packageMutex);
        m_packageSignalled = false;
    }
    m_ring.PostCommMessage("打包线程终止");
}

void ValueExchange::ReceiveThread()
{
    m_ring.PostCommMessage("收包线程启动");
    while (m_run && m_receiveSocket.isOpen()) {
        std::optional<Datagram> d;
        try {
            d = m_receiveSocket.receive(kMaxExchangeDatagram, kReceivePoll);
        } catch (const NetError&) {
            std::this_thread::sleep_for(kReceivePoll);
            continue;
        }
        // Comes before the datagram is looked at, so held-back counts get out even when the poll
        // brought nothing.
        m_refusals.flush();
        if (!m_run)
            break;
        // The address snapshot is taken anew for each datagram, so a changed peer address counts
        // while the exchange runs.
        if (!d || d->data.empty() || !m_addresses.snapshot()->acceptsSender(d->sender.address))
            continue;
        TakeExchangeDatagram(m_links, d->data, m_refusals, d->sender.address);
    }
    m_refusals.flushAll();
    {
        std::lock_guard l(m_receiveMutex);
        m_receiveStopped = true;
    }
    m_receiveEnded.notify_all();
    m_ring.PostCommMessage("收包线程终止");
}

} // namespace dcs::simulator
