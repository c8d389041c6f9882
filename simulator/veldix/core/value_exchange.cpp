// Start, stop and the threads of the exchange.
#include "simulator/veldix/core/value_exchange.h"
#include "simulator/veldix/core/value_datagrams.h"

namespace dcs::veldix {

namespace {

// Runs the exchange as two worker threads between OnCommStart and OnCommStop. The packing thread
// sleeps until wakePacking sets m_package, then packs the link records and sends them; the receive
// thread polls its socket and stores what it takes. Both loop on m_run, while m_running is what
// callers see and what makes a second start do nothing.
constexpr std::chrono::milliseconds kParked{50};

} // namespace

void ValueExchange::OnCommStart()
{
    if (m_running.load())
        return;
    m_running = true;
    m_run = true;
    // Sets the signal before the thread exists; the flag stays set, so the first pass need not
    // wait for a timer tick.
    if (!StopPacking)
        wakePacking();
    m_settings.FullSendTicks = 0;
    m_settings.SendMode = m_settings.SendAll.load();
    if (!m_timerRunning) {
        if (m_hooks.setTimer)
            m_hooks.setTimer(m_settings.ExchangePeriod.load());
        m_timerRunning = true;
    }
    m_settings.DisplayTicks = 0;
    m_log.resetSlot();
    if (m_hooks.showCommInfo)
        m_hooks.showCommInfo();
    m_log.enable(true);
    m_log.AddLogText("数据收发开始。");
    if (!StopPacking)
        m_packing = std::thread([this] { PackingThread(); });
    if (!StopReceiving)
        m_receiving = std::thread([this] { ReceiveThread(); });
}

void ValueExchange::OnCommStop()
{
    if (m_timerRunning) {
        if (m_hooks.killTimer)
            m_hooks.killTimer();
        m_timerRunning = false;
    }
    const bool wasRunning = m_running.exchange(false);
    // The exchange lets one call do the joining, so the destructor may follow an explicit stop. A
    // worker thread must not call this, as it would join itself.
    if (m_run.exchange(false)) {
        {
            // Taking the mutex after clearing m_run closes the gap between a waiter's check of the
            // flag and its sleep; without it the notification could be missed.
            std::lock_guard l(m_mutex);
            m_wake.notify_all();
        }
        if (m_packing.joinable())
            m_packing.join();
        if (m_receiving.joinable())
            m_receiving.join();
    }
    if (wasRunning)
        m_log.AddLogText("停止数据收发。");
}

void ValueExchange::wakePacking()
{
    std::lock_guard l(m_mutex);
    m_package = true;
    m_wake.notify_all();
}

bool ValueExchange::waitPackage(std::chrono::milliseconds limit)
{
    std::unique_lock l(m_mutex);
    return m_wake.wait_for(l, limit, [this] { return m_package || !m_run.load(); }) && m_package;
}

void ValueExchange::pause(std::chrono::milliseconds limit)
{
    std::unique_lock l(m_mutex);
    m_wake.wait_for(l, limit, [this] { return !m_run.load(); });
}

void ValueExchange::PackingThread()
{
    m_log.AddLogText("打包线程启动");
    // Read once per start, so a changed broadcast address takes effect after the next stop and
    // start. Text that does not parse gives 0.
    const auto destination = parseAddress(m_addresses.snapshot()->broadcastAddress).value_or(0);
    UdpSocket& socket = m_sockets.sendSocket();
    const std::uint16_t base = m_sockets.ports().inputBase;
    const PackedDatagramSink send = [&](std::uint16_t station, ByteView datagram) {
        socket.sendTo({destination, static_cast<std::uint16_t>(base + station)}, datagram); // a failed send is ignored
    };
    while (m_run.load()) {
        if (!m_settings.ExchangeEnabled.load()) {
            pause(kParked);
            continue;
        }
        // With a period of 100 ms this waits up to 500 ms; a time-out sends nothing and only
        // rechecks the flags.
        if (!waitPackage(std::chrono::milliseconds(5 * m_settings.ExchangePeriod.load())))
            continue;
        PackInputDatagrams(m_links, m_settings.SendAll.load(), m_settings.DeadBand.load(), send);
        std::lock_guard l(m_mutex);
        m_package = false;
    }
    m_log.AddLogText("打包线程终止");
}

void ValueExchange::ReceiveThread()
{
    m_log.AddLogText("收包线程启动");
    UdpSocket& socket = m_sockets.receiveSocket();
    while (m_run.load()) {
        if (!m_settings.ExchangeEnabled.load()) {
            pause(kParked);
            continue;
        }
        std::optional<Datagram> d = socket.receive(kReceiveBufferBytes, kReceiveWake);
        m_refusals.flush();
        // The receive may have blocked while a stop came in, so the flag is checked again before
        // anything is stored.
        if (!m_run.load())
            break;
        if (!d || d->data.empty() || !m_addresses.snapshot()->acceptsSender(d->sender.address))
            continue;
        TakeValueDatagram(m_links, d->data, m_refusals, d->sender.address);
    }
    m_refusals.flushAll();
    m_log.AddLogText("收包线程终止");
}

} // namespace dcs::veldix
