// The three sockets the link owns for its whole life: UDP 6401 on any address (the controllers'
// value datagrams), an unbound UDP socket with broadcast enabled (the input datagrams to the
// controllers), and the reply listener on TCP 7906 of the own address (with the backlog of one-shot
// connections) whose acceptor logs the controllers' reply lines. Only the controller host, the peer address and loopback may
// deliver reply lines; any other peer is closed unread and logged once.
#pragma once

#include "platform/net/net.h"
#include "simulator/addresses/address_book.h"
#include "simulator/commands/worker_threads.h"
#include "simulator/veldix/core/controller_addresses.h"
#include "simulator/veldix/core/message_log.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dcs::veldix {

struct ProgramPorts {
    std::uint16_t receive = 6401;   // the controllers' value datagrams
    std::uint16_t reply = 7906;     // the controllers' reply lines
    std::uint16_t inputBase = 6600; // + station: a controller's input datagrams
};

// The lines of one received reply block that go to the log: a block whose first byte is zero is
// ignored; otherwise its pieces between zero bytes, without "BEGIN", "END" and those of spaces
// only. GBK as received.
std::vector<std::string> ReplyBlockLines(std::string_view block);

class ProgramSockets {
public:
    static constexpr std::size_t kReplyBlockBytes = 1000;

    ProgramSockets(MessageLog& log, const simulator::AddressBook& addresses, ProgramPorts ports = {})
        : m_log(log), m_addresses(addresses), m_ports(ports)
    {
    }
    ~ProgramSockets() { Close(); }
    ProgramSockets(const ProgramSockets&) = delete;
    ProgramSockets& operator=(const ProgramSockets&) = delete;

    // Opens the three sockets (steps in this order: receive, send, reply listener on `own`) and
    // starts the acceptor; the system's error text when one fails (nothing stays open then).
    std::optional<std::string> Open(const OwnAddress& own);
    // Ends the acceptor and the reply readers, then closes the sockets.
    void Close();

    UdpSocket& receiveSocket() { return m_receive; }
    UdpSocket& sendSocket() { return m_send; }
    const ProgramPorts& ports() const { return m_ports; }
    std::uint16_t receivePort() const { return m_receive.isOpen() ? m_receive.localPort() : 0; }
    std::uint16_t replyPort() const { return m_reply.isOpen() ? m_reply.localPort() : 0; }

private:
    void ReplyAcceptThread();
    void ReadReplies(TcpStream stream);
    bool acceptedPeer(std::uint32_t peer) const;

    MessageLog& m_log;
    const simulator::AddressBook& m_addresses;
    ProgramPorts m_ports;
    UdpSocket m_receive;
    UdpSocket m_send;
    TcpListener m_reply;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    simulator::WorkerThreads m_readers;
    std::mutex m_refusedMutex;
    std::set<std::uint32_t> m_refused;
};

} // namespace dcs::veldix
