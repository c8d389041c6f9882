// A stand-in for a controller's command port in the online tests: listens on TCP `port` of each
// given loopback address, reads each connection to its end and writes its bytes to
// `<folder>/<address>_<n>.frame` (n counting the connections to that address from 1). Ends on SIGTERM.
//   fake_controller <folder> <port> <address>...
#include "platform/file/file.h"
#include "platform/net/net.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: fake_controller <folder> <port> <address>...\n";
        return 2;
    }
    std::signal(SIGTERM, onSignal);
    const std::filesystem::path folder = argv[1];
    const auto port = static_cast<std::uint16_t>(std::atoi(argv[2]));
    std::vector<std::pair<std::string, dcs::TcpListener>> listeners;
    std::vector<int> counts(static_cast<std::size_t>(argc), 0);
    for (int i = 3; i < argc; ++i)
        listeners.emplace_back(argv[i], dcs::TcpListener::listen(port, *dcs::parseAddress(argv[i])));
    // Tells the test that the ports are open.
    dcs::writeFileAtomic(folder / "ready", std::string_view("1"));
    while (!g_stop)
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            auto& [address, listener] = listeners[i];
            auto c = listener.accept(std::chrono::milliseconds(20));
            if (!c)
                continue;
            dcs::Bytes frame;
            while (auto part = c->receiveSome(65536, std::chrono::milliseconds(2000))) {
                if (part->empty())
                    break;
                frame.insert(frame.end(), part->begin(), part->end());
            }
            dcs::writeFileAtomic(folder / (address + "_" + std::to_string(++counts[i]) + ".frame"), frame);
        }
    return 0;
}
