// libBrimlo.so, a stand-in for the serial driver library: BrimloBegin starts a thread that hands
// every block fed to its feed socket (see feed_socket.h; brimlo_feed sends them) to the sink;
// BrimloStop ends the thread. The live-value views are not used.
#include "feed_socket.h"
#include "gateways/qv_xdb/server/brimlo_api.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Receives register blocks as datagrams and passes them to a callback on a worker thread. Begin
// binds the socket and starts the thread, run decodes and delivers until the stop flag is set, and
// Stop joins the thread before it releases the socket. The mutex serialises Begin and Stop; the
// flag is atomic because run reads it without the lock.
std::mutex g_mutex;
std::thread g_thread;
std::atomic<bool> g_stop{false};
int g_socket = -1;
std::string g_path;

void run(BrimloBlockSink sink, void* context, int fd)
{
    std::vector<unsigned char> buffer(4 + 2 * 10000);
    while (!g_stop) {
        pollfd p{fd, POLLIN, 0};
        // The 100 ms timeout lets the loop see the stop flag even when no block comes.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        // Drops failed receives as well as datagrams too short to hold the code.
        if (n < 4)
            continue;
        const auto code = static_cast<int32_t>(static_cast<uint32_t>(buffer[0]) | (static_cast<uint32_t>(buffer[1]) << 8) |
                                               (static_cast<uint32_t>(buffer[2]) << 16) |
                                               (static_cast<uint32_t>(buffer[3]) << 24));
        // An 8-byte datagram gives two registers; an odd last byte is ignored.
        std::vector<uint16_t> registers(static_cast<std::size_t>(n - 4) / 2);
        for (std::size_t i = 0; i < registers.size(); ++i)
            registers[i] = static_cast<uint16_t>(buffer[4 + 2 * i] | (buffer[5 + 2 * i] << 8));
        sink(context, code, registers.data(), static_cast<int32_t>(registers.size()));
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int BrimloBegin(BrimloBlockSink sink, void* context,
                                                                  const uint8_t* const* /*views*/,
                                                                  int32_t /*viewCount*/, int32_t /*viewSize*/)
{
    std::lock_guard lock(g_mutex);
    if (g_thread.joinable() || !sink)
        return 0;
    g_path = brimlo::feedSocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating zero, which the copy below includes.
    if (g_path.size() >= sizeof address.sun_path)
        return 0;
    std::memcpy(address.sun_path, g_path.c_str(), g_path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    ::unlink(g_path.c_str());
    // Bind fails if the path exists, hence the unlink before it.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return 0;
    }
    g_socket = fd;
    g_stop = false;
    g_thread = std::thread(run, sink, context, fd);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int BrimloStop()
{
    std::lock_guard lock(g_mutex);
    if (!g_thread.joinable())
        return 0;
    g_stop = true;
    // After the join the sink is not called again, so the caller may then release its context.
    g_thread.join();
    ::close(g_socket);
    ::unlink(g_path.c_str());
    g_socket = -1;
    return 1;
}
