// mis_watch <seconds> [port] [address]: prints the management datagrams ("MIS") that Dorvane sends
// (to port 6666 by default), one line per datagram, for a while. It binds the port with address
// reuse, on `address` when given, so that it lives beside Dorvane's own socket on this host.
#include "platform/net/net.h"
#include "platform/text/number_text.h"
#include "protocol/management_info_datagram.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

using namespace dcs::protocol;

// Binds a UDP port for a given number of seconds and prints a line for each datagram: the target
// address, the area and the first records, or the reason it could not be decoded. main checks the
// numbers, parses the optional address and then receives in short waits until the time is over,
// handing each decoded datagram to describe. This table is indexed by the area number, so its
// order must match the area codes, and an area must lie between 0 and 8.
const char* const kKinds[] = {"AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM"};

// "MIS to 127.0.0.2, area 0 (AI), 2 records: 1=1.50 2=0.00"; at most the first eight records.
std::string describe(const ManagementInfoDatagram& d)
{
    char head[96];
    std::snprintf(head, sizeof head, "MIS to %d.%d.%d.%d, area %d (%s), %zu records:", d.address[0], d.address[1],
                  d.address[2], d.address[3], d.area, kKinds[d.area], d.records.size());
    std::string out = head;
    // The area belongs to the whole datagram, so one test decides for all its records whether the
    // state or the value is printed.
    const bool digital = isDigitalManagementArea(d.area);
    for (std::size_t i = 0; i < d.records.size() && i < 8; ++i) {
        char value[48];
        if (digital)
            std::snprintf(value, sizeof value, " %d=%d", d.records[i].pointNumber, d.records[i].state);
        else
            std::snprintf(value, sizeof value, " %d=%.2f", d.records[i].pointNumber, static_cast<double>(d.records[i].value));
        out += value;
    }
    // The head already gives the full count: ten records print "10 records:", eight entries and
    // then the dots.
    if (d.records.size() > 8)
        out += " ...";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: mis_watch <seconds> [port] [address]\n";
        return 2;
    }
    const char* portText = argc > 2 ? argv[2] : "6666";
    const auto seconds = dcs::ParseWholeInteger(argv[1], 0, INT_MAX);
    // The limit of 65535 makes the cast to 16 bits at the bind lossless.
    const auto port = dcs::ParseWholeInteger(portText, 0, 65535);
    // One refusal is printed even if both numbers are bad, and the seconds come first.
    if (!seconds || !port) {
        std::cerr << "mis_watch: "
                  << (seconds ? "the port " + dcs::IntegerRefusal(portText, dcs::NumberFault::OutOfRange, 0, 65535)
                              : "the seconds " + dcs::IntegerRefusal(argv[1], dcs::NumberFault::OutOfRange, 0, INT_MAX))
                  << "\n";
        return 2;
    }
    try {
        // Stays 0 when no address is given, which for a socket means every local address.
        std::uint32_t address = 0;
        if (argc > 3) {
            const auto parsed = dcs::parseAddress(argv[3]);
            if (!parsed) {
                std::cerr << "mis_watch: not an address: " << argv[3] << "\n";
                return 2;
            }
            address = *parsed;
        }
        auto socket = dcs::UdpSocket::bind(static_cast<std::uint16_t>(*port), address, true);
        // Measured on a steady clock, so a change of the system time neither shortens nor
        // lengthens the run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(*seconds);
        while (std::chrono::steady_clock::now() < end) {
            // The wait is kept short so that the end time is tested about five times a second
            // while nothing arrives.
            const auto d = socket.receive(2048, std::chrono::milliseconds(200));
            if (!d)
                continue;
            const auto decoded = decodeManagementInfo(d->data);
            // Other traffic on the port is reported with its size, and the loop goes on.
            if (decoded)
                std::cout << describe(*decoded) << std::endl;
            else
                std::cout << "not a management datagram (" << d->data.size() << " bytes): " << decoded.error().message()
                          << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << "mis_watch: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
