// The three sockets the link owns for its whole life: UDP 6401 on any address (the controllers'
// value datagrams), an unbound UDP socket with broadcast enabled (the input datagrams to the
// controllers), and the reply listener on TCP 7906 of the own address (with the backlog of one-shot
// connections) whose connections put the controllers' reply lines into the log, served by a bounded
// reply port (simulator/commands/reply_port.h). Only the controller host, the peer address and
// loopback may deliver reply lines; any other peer is closed unread and logged once.
#pragma once

#include "platform/net/net.h"
#include "simulator/addresses/address_book.h"
#include "simulator/commands/reply_port.h"
#include "simulator/veldix/core/controller_addresses.h"
#include "simulator/veldix/core/message_log.h"

#include <optional>
#include <set>
#include <string>

namespace dcs::veldix {

struct ProgramPorts {
    std::uint16_t receive = 6401;   // the controllers' value datagrams
    std::uint16_t reply = 7906;     // the controllers' reply lines
    std::uint16_t inputBase = 6600; // + station: a controller's input datagrams
};

// The link's reply lines: a read whose first byte is zero is ignored when it begins a line, and the
// error words are shown as any other line.
inline constexpr simulator::ReplyLineRules kVeldixReplyRules{.ignoreReadBeginningWithZero = true};

class ProgramSockets {
public:
    ProgramSockets(MessageLog& log, const simulator::AddressBook& addresses, ProgramPorts ports = {},
                   simulator::ReplyPortLimits replyLimits = simulator::ReplyPortLimits::fromSettings());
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
    std::uint16_t replyPort() const { return m_reply.port(); }

private:
    // Whether a peer may deliver reply lines; the first refusal of an address is logged.
    bool ReplyPeerAccepted(const Endpoint& peer);
    bool acceptedPeer(std::uint32_t peer) const;

    MessageLog& m_log;
    const simulator::AddressBook& m_addresses;
    ProgramPorts m_ports;
    UdpSocket m_receive;
    UdpSocket m_send;
    // Addresses whose refusal has been logged (the acceptor's thread only).
    std::set<std::uint32_t> m_refused;
    simulator::ReplyPort m_reply; // last: its threads end before the members they use go
};

} // namespace dcs::veldix
