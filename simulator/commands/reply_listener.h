// The reply line listener on TCP port 7906 of the communication address: the controllers connect
// and send NUL-terminated lines ("BEGIN", lines, "END"); every line for the operator goes into the
// message list, also one whose bytes come in two reads. Only the controller address and loopback
// are heard: a connection from any other host is closed unread, so that no outside host can put
// lines before the operator. Connections are served by a bounded reply port (reply_port.h).
#pragma once

#include "simulator/addresses/address_book.h"
#include "simulator/commands/reply_port.h"
#include "simulator/messages/comm_message_ring.h"

#include <cstdint>

namespace dcs::simulator {

constexpr std::uint16_t kReplyPort = 7906;

// Nexlo's lines: the error words ("WRITESNPERROR", "READSNPERROR", "WRITEINIERROR",
// "READINIERROR") are taken without being shown.
inline constexpr ReplyLineRules kNexloReplyRules{.hideErrorWords = true};

class ReplyListener {
public:
    ReplyListener(CommMessageRing& ring, const AddressBook& addresses,
                  ReplyPortLimits limits = ReplyPortLimits::fromSettings());
    ~ReplyListener() { Stop(); }
    ReplyListener(const ReplyListener&) = delete;
    ReplyListener& operator=(const ReplyListener&) = delete;

    // Listens on the communication address (all addresses when it is empty) at `port` and starts
    // accepting. False, with the system's text in the message list, when the port cannot be had.
    bool Start(std::uint16_t port = kReplyPort);
    void Stop() { m_port.stop(); }
    std::uint16_t port() const { return m_port.port(); }

private:
    bool heard(std::uint32_t peer) const;

    CommMessageRing& m_ring;
    const AddressBook& m_addresses;
    ReplyPort m_port;
};

} // namespace dcs::simulator
