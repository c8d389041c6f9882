// Test helper: owns window class argv[1] and posts every message it gets back to class argv[2],
// until a "quit" message comes (or 20 s pass).
#include "platform/ipc/window_socket.h"

#include <cstdio>

#include <poll.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        dcs::ipc::WindowClass own(argv[1]);
        for (int waited = 0; waited < 20000; waited += 100) {
            pollfd p{own.fd(), POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            while (auto m = own.receive()) {
                if (m->name == "quit")
                    return 0;
                if (!dcs::ipc::postMessage(argv[2], *m))
                    return 3;
            }
        }
        return 4;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
