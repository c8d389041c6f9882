// The reply line listener on TCP port 7906 of the communication address: the controllers connect
// and send NUL-terminated lines ("BEGIN", lines, "END"); every line for the operator goes into the
// message list. Only the controller address and loopback are heard: a connection from any other
// host is closed unread, so that no outside host can put lines before the operator.
#pragma once

#include "platform/net/net.h"
#include "simulator/addresses/address_book.h"
#include "simulator/commands/worker_threads.h"
#include "simulator/messages/comm_message_ring.h"

#include <atomic>
#include <string_view>
#include <thread>

namespace dcs::simulator {

constexpr std::uint16_t kReplyPort = 7906;

// The lines of one received block: its pieces between NUL bytes, without the empty ones, "BEGIN",
// "END", blank ones and the error words ("WRITESNPERROR", "READSNPERROR", "WRITEINIERROR",
// "READINIERROR"), which are taken without being shown. GBK as received.
std::vector<std::string> ReplyLinesOf(std::string_view block);

class ReplyListener {
public:
    static constexpr std::size_t kBlockSize = 1000;

    ReplyListener(CommMessageRing& ring, const AddressBook& addresses) : m_ring(ring), m_addresses(addresses) {}
    ~ReplyListener() { Stop(); }
    ReplyListener(const ReplyListener&) = delete;
    ReplyListener& operator=(const ReplyListener&) = delete;

    // Listens on the communication address (all addresses when it is empty) at `port` and starts
    // accepting. False, with the system's text in the message list, when the port cannot be had.
    bool Start(std::uint16_t port = kReplyPort);
    void Stop();
    std::uint16_t port() const { return m_listener.isOpen() ? m_listener.localPort() : 0; }

private:
    void CommandLineListenThread();
    void ReadConnection(TcpStream stream);
    bool heard(std::uint32_t peer) const;

    CommMessageRing& m_ring;
    const AddressBook& m_addresses;
    TcpListener m_listener;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptThread;
    WorkerThreads m_connections;
};

} // namespace dcs::simulator
