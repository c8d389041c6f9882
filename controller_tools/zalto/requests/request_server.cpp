// The request port's accept thread.
#include "controller_tools/zalto/requests/request_server.h"

#include "controller_tools/zalto/requests/remote_request.h"

namespace dcs::zalto {

// Runs the request port on a thread of its own, from construction to destruction. Each connection
// goes through the peer check, one receive and the close before its bytes are delivered, so
// connections are served strictly one after another.
TcpListener listenForRequests(std::uint16_t port) { return TcpListener::listen(port, 0, kOneShotBacklog); }

RequestServer::RequestServer(TcpListener listener, PeerFilter peers, Log& log, Deliver deliver,
                             std::chrono::milliseconds receiveTimeout)
    : m_listener(std::move(listener)), m_peers(std::move(peers)), m_log(log), m_deliver(std::move(deliver)),
      m_receiveTimeout(receiveTimeout)
{
    // Started in the body, when all members the thread uses are initialised.
    m_thread = std::thread([this] { run(); });
}

RequestServer::~RequestServer()
{
    // The flag is set before the shutdown, so a thread woken from accept finds it and leaves its
    // loop; the join then keeps the members alive until it has ended.
    m_stop = true;
    m_listener.shutdown();
    if (m_thread.joinable())
        m_thread.join();
}

void RequestServer::run()
{
    while (!m_stop) {
        std::optional<TcpStream> connection;
        try {
            // The limited wait lets the loop look at the stop flag again.
            connection = m_listener.accept(std::chrono::milliseconds(500));
        } catch (const NetError&) {
            // A failed accept drops that request.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        if (connection && !m_stop)
            serve(std::move(*connection));
    }
}

void RequestServer::serve(TcpStream connection)
{
    const Endpoint peer = connection.peer();
    if (!m_peers.allowed(peer.address)) {
        // insert reports true only for a new address; the set is used on this thread alone and
        // needs no lock.
        if (m_refusedLogged.insert(peer.address).second)
            m_log.message("Zalto: requests from " + peer.addressText() + " are refused (not an allowed peer)");
        return; // closed unread
    }
    Bytes received;
    try {
        if (auto bytes = connection.receiveSome(kRequestReceiveLimit, m_receiveTimeout))
            received = std::move(*bytes);
    } catch (const NetError&) {
        // A failed receive counts as nothing received.
    }
    connection.close();
    // Also reached after a timeout or a failed receive, then with empty bytes.
    m_deliver(std::move(received));
}

} // namespace dcs::zalto
