// Test support: a stand-in for a controller's command port that serves its connections side by
// side, as the controller does (a thread for each connection, its whole frames taken into one
// queue as the thread reads them), and holds back the reading of its first connection until
// another connection has given a frame, or `holdBack` has passed, as a busy controller's thread
// may lag. Frames sent on two connections are then taken in the wrong order; frames on one
// connection are taken in the order sent.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/net/net.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dcs::diagram::test {

class SideBySidePeer {
public:
    struct Taken {
        int connection = 0; // 0 for the first connection made
        Bytes frame;
    };
    SideBySidePeer(const std::string& address, std::uint16_t port,
                   std::chrono::milliseconds holdBack = std::chrono::seconds(3));
    ~SideBySidePeer();
    SideBySidePeer(const SideBySidePeer&) = delete;
    SideBySidePeer& operator=(const SideBySidePeer&) = delete;

    // The frames taken, in the order taken, once `count` are there (or `timeout` has passed).
    std::vector<Taken> Frames(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // The connections made so far.
    int Connections();

private:
    void AcceptLoop();
    void Serve(TcpStream stream, int id);

    TcpListener m_listener;
    std::chrono::milliseconds m_holdBack;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    int m_connections = 0;
    std::vector<Taken> m_taken;
    std::vector<std::thread> m_servers; // joined before the accept thread ends
    std::thread m_accept;
};

} // namespace dcs::diagram::test
