// brimlo_feed: hands one register block to a running Brimlo stand-in.
//
//   brimlo_feed <code> [register ...]
//
// The code is list number x 100000 + section digit x 10000 + register count; the registers are
// decimal 0..65535. Exit status 0 when the block went, 1 when no stand-in takes blocks, 2 for
// wrong arguments.
#include "feed_socket.h"

#include "platform/text/number_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: brimlo_feed <code> [register ...]\n");
        return 2;
    }
    std::vector<unsigned char> block;
    // The block code is the message's 32-bit parameter.
    const auto code = dcs::ParseWholeInteger<std::int32_t>(argv[1]);
    if (!code) {
        std::fprintf(stderr, "brimlo_feed: bad code %s\n", argv[1]);
        return 2;
    }
    for (int shift = 0; shift < 32; shift += 8)
        block.push_back(static_cast<unsigned char>((static_cast<std::uint32_t>(*code) >> shift) & 0xFF));
    for (int i = 2; i < argc; ++i) {
        const auto v = dcs::ParseWholeInteger(argv[i], 0, 65535);
        if (!v) {
            std::fprintf(stderr, "brimlo_feed: bad register %s\n", argv[i]);
            return 2;
        }
        block.push_back(static_cast<unsigned char>(*v & 0xFF));
        block.push_back(static_cast<unsigned char>(*v >> 8));
    }
    const std::string path = brimlo::feedSocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return 1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool sent = fd >= 0 && ::sendto(fd, block.data(), block.size(), 0, reinterpret_cast<sockaddr*>(&address),
                                          sizeof address) == static_cast<ssize_t>(block.size());
    if (fd >= 0)
        ::close(fd);
    if (!sent) {
        std::fprintf(stderr, "brimlo_feed: no Brimlo takes blocks at %s\n", path.c_str());
        return 1;
    }
    return 0;
}
