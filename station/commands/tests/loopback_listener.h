// Test support: a TCP listener on a loopback address and port that takes every connection and
// keeps what each brought, with the time its bytes arrived.
#pragma once

#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dcs::station::commands::testing {

class Listener {
public:
    struct Piece {
        int connection;
        std::chrono::steady_clock::time_point at;
        Bytes bytes;
    };
    Listener(const std::string& address, std::uint16_t port)
        : m_socket(TcpListener::listen(port, *parseAddress(address))), m_thread([this] { Run(); })
    {
    }
    ~Listener()
    {
        m_stop = true;
        m_thread.join();
    }
    // All bytes so far, per connection, once `n` connections have closed.
    std::vector<Bytes> Connections(std::size_t n)
    {
        ipctest::waitFor([&] { return m_closed >= n; }, std::chrono::seconds(10));
        std::lock_guard lock(m_mutex);
        std::vector<Bytes> out(static_cast<std::size_t>(m_connections));
        for (const Piece& p : m_pieces)
            out[static_cast<std::size_t>(p.connection)].insert(out[static_cast<std::size_t>(p.connection)].end(),
                                                               p.bytes.begin(), p.bytes.end());
        return out;
    }
    std::vector<Piece> Pieces()
    {
        std::lock_guard lock(m_mutex);
        return m_pieces;
    }

private:
    void Run()
    {
        while (!m_stop) {
            auto c = m_socket.accept(std::chrono::milliseconds(50));
            if (!c)
                continue;
            const int id = m_connections++;
            for (;;) {
                auto r = c->receiveAvailable(4096, std::chrono::milliseconds(100));
                if (r.state == TcpStream::Received::State::Data) {
                    std::lock_guard lock(m_mutex);
                    m_pieces.push_back({id, std::chrono::steady_clock::now(), std::move(r.data)});
                } else if (r.state != TcpStream::Received::State::Timeout || m_stop) {
                    break;
                }
            }
            ++m_closed;
        }
    }
    TcpListener m_socket;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<std::size_t> m_closed{0};
    std::mutex m_mutex;
    std::vector<Piece> m_pieces;
    std::thread m_thread;
};

// A listener on a loopback address and port whose queue of connections not yet accepted is full:
// the system drops every further connection request, as a peer that drops packets does, so that a
// connect to it is never answered and gives up only at its time-out.
class DroppingListener {
public:
    DroppingListener(const std::string& address, std::uint16_t port)
        : m_socket(TcpListener::listen(port, *parseAddress(address), 0))
    {
        // The first connects complete and are never accepted.
        for (int i = 0; i < 3; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(*parseAddress(address));
            ::connect(filler, reinterpret_cast<sockaddr*>(&to), sizeof to);
            m_fillers.push_back(filler);
        }
        // The queue is full once the first is connected.
        pollfd first{m_fillers.front(), POLLOUT, 0};
        ::poll(&first, 1, 10000);
    }
    ~DroppingListener()
    {
        for (const int filler : m_fillers)
            ::close(filler);
    }
    DroppingListener(const DroppingListener&) = delete;
    DroppingListener& operator=(const DroppingListener&) = delete;

private:
    TcpListener m_socket;
    std::vector<int> m_fillers;
};

} // namespace dcs::station::commands::testing
