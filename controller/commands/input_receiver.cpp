// Receiving, joining and applying the input value datagrams.
#include "controller/commands/input_receiver.h"

#include "platform/log/log.h"
#include "protocol/input_datagram.h"

namespace dcs::controller {

namespace {
// Bounds how long serve() goes without looking at its stop conditions when no datagram comes.
constexpr std::chrono::milliseconds kDatagramWait{500};
// The kinds of refusal whose lines are limited apart.
constexpr std::string_view kOversizeKind = "oversize";
constexpr std::string_view kRefusedKind = "refused";
} // namespace

// The points, the lock and the log are kept by reference, the log also inside the refusal
// callback, so they must outlive the receiver.
InputReceiver::InputReceiver(PointTables& points, std::mutex& lock, std::optional<std::uint32_t> simulatorHost,
                             Log& log)
    : m_points(points), m_lock(lock), m_host(simulatorHost), m_log(log),
      m_refusals([&log](const std::string& line) { log.message(line); })
{
}

bool InputReceiver::open(std::uint16_t port)
{
    try {
        m_socket = UdpSocket::bind(port);
        return true;
    } catch (const NetError& e) {
        m_log.message(std::string("Error Bind Receive Socket! ") + e.what());
        return false;
    }
}

// Returns when `enabled` is cleared and can then be called again; after stop() it cannot, since
// m_stopping is never reset.
void InputReceiver::serve(const std::atomic<std::int32_t>& enabled)
{
    while (!m_stopping && enabled.load() != 0) {
        // One byte more than a piece: a longer datagram is recognised and counts as nothing.
        auto d = m_socket.receive(protocol::kInputPieceSize + 1, kDatagramWait);
        // Runs on every turn, also after a wait without a datagram, so held-back refusal lines do
        // not depend on further traffic.
        m_refusals.flush();
        if (!d)
            continue;
        if (m_host && d->sender.address == *m_host) {
            const auto result = m_assembler.add(d->data);
            if (result == protocol::InputAssembler::Result::Dropped) {
                // One line per packet: its further pieces are dropped silently, up to its short last one.
                if (!m_dropping)
                    m_refusals.refuse(kOversizeKind, d->sender.address,
                                      "input packet longer than " + std::to_string(protocol::kInputPacketLimit) +
                                          " bytes dropped");
                // A full piece means that more of the same packet follows; a short one was its
                // last, so the next oversize packet gets its own line.
                m_dropping = d->data.size() >= protocol::kInputPieceSize;
                counted();
                continue;
            }
            // An ignored datagram is no part of a packet and leaves the dropping state as it was.
            if (result != protocol::InputAssembler::Result::Ignored)
                m_dropping = false;
            if (result == protocol::InputAssembler::Result::Complete) {
                const auto packet = protocol::decodeIoInputPacket(m_assembler.packet());
                if (!packet) {
                    m_refusals.refuse(kRefusedKind, d->sender.address,
                                      "input packet of " + std::to_string(m_assembler.packet().size()) +
                                          " bytes dropped: " + packet.error().message());
                } else {
                    // Only the writing of the values holds the controller lock; receiving, joining
                    // and decoding run without it.
                    std::lock_guard l(m_lock);
                    applyIoPacket(m_points, *packet);
                }
            }
        }
        // Counted after the values are applied, so a thread that waitForDatagrams() releases finds
        // them in the tables. Datagrams from other senders count too.
        counted();
    }
    m_refusals.flushAll();
}

void InputReceiver::stop()
{
    // Set before the shutdown, so that a receive ended by it finds the loop condition already
    // false.
    m_stopping = true;
    if (m_socket.isOpen())
        m_socket.shutdown();
}

void InputReceiver::counted()
{
    {
        std::lock_guard l(m_countMutex);
        ++m_datagrams;
    }
    m_countChanged.notify_all();
}

bool InputReceiver::waitForDatagrams(std::uint64_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock l(m_countMutex);
    // The predicate is checked before waiting, so a count already reached returns true at once;
    // false means the timeout passed first.
    return m_countChanged.wait_for(l, timeout, [&] { return m_datagrams >= count; });
}

} // namespace dcs::controller
