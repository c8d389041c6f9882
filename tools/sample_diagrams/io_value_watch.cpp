// io_value_watch <seconds> [port]: prints the IO value datagrams that the controller processes
// send (UDP 2666 by default) for a while, one line per datagram with its point values.
#include "platform/bytes/bytes.h"
#include "platform/net/net.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Indexed by the kind number of a record, so the order is fixed by the datagram format. Describe's
// limit of 8 is the last index here and has to change together with the table.
const char* const kKinds[] = {"AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM"};

// "station 1: AI 1=0.00 AO 41=0.00 ..."; records of other kinds are counted only.
std::string Describe(dcs::ByteView d)
{
    dcs::ByteReader r(d);
    // Datagrams that do not start with this number give an empty string, which main skips without
    // printing.
    if (r.u16() != 7678)
        return {};
    std::string out = "station " + std::to_string(r.u16()) + ":";
    r.u16();
    const int count = r.u16();
    int others = 0;
    for (int k = 0; k < count; ++k) {
        const int kind = r.u16();
        const int size = r.u16();
        // Takes the whole record out of r at once. Bytes that are not read from rec are thereby
        // skipped: an AI record of 14 bytes uses 12, and r still stands at the next record.
        dcs::ByteReader rec(r.bytes(static_cast<std::size_t>(size)));
        // Ten bytes are the least a value record needs: 4 for the id, 4 for the flags and 2 for a
        // 16-bit value.
        if (kind > 8 || size < 10) {
            ++others;
            continue;
        }
        const int id = rec.i32();
        rec.i32(); // status flags
        char value[48];
        // DI, DO and DM carry a 16-bit integer, the other named kinds a 32-bit float.
        if (kind == 4 || kind == 5 || kind == 7)
            std::snprintf(value, sizeof value, "%d", rec.i16());
        else
            std::snprintf(value, sizeof value, "%.2f", static_cast<double>(rec.f32()));
        out += std::string(" ") + kKinds[kind] + " " + std::to_string(id) + "=" + value;
    }
    if (others)
        out += " (+" + std::to_string(others) + " block records)";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: io_value_watch <seconds> [port]\n";
        return 2;
    }
    const auto seconds = std::chrono::seconds(std::stoi(argv[1]));
    const auto port = static_cast<std::uint16_t>(argc > 2 ? std::stoi(argv[2]) : 2666);
    try {
        auto socket = dcs::UdpSocket::bind(port, 0, true);
        const auto end = std::chrono::steady_clock::now() + seconds;
        while (std::chrono::steady_clock::now() < end) {
            // The short timeout brings the loop back to its end check even when nothing arrives,
            // so the program overruns by about 200 ms at most.
            auto d = socket.receive(65536, std::chrono::milliseconds(200));
            if (!d)
                continue;
            // Caught per datagram, so that a truncated one is reported and the watch goes on.
            try {
                const std::string line = Describe(d->data);
                if (!line.empty())
                    std::cout << line << std::endl;
            } catch (const dcs::ByteError&) {
                std::cout << "short datagram of " << d->data.size() << " bytes" << std::endl;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "io_value_watch: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
