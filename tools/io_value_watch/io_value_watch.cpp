// io_value_watch <seconds> [port]: prints the IO value datagrams that the controller processes
// send (UDP 2666 by default) for a while, one line per datagram with its point values.
#include "platform/net/net.h"
#include "platform/text/number_text.h"
#include "protocol/io_value_datagram.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

namespace {

using namespace dcs::protocol;

// Listens on a UDP port for a given number of seconds and prints a line for each datagram, either
// its decoded point values or the reason it was refused. main checks both numbers before it opens
// the socket, then receives in short waits until the time is over. The packet form of describe
// builds the line and calls the record form for each point. This table is indexed by the numeric
// value of IoRecordKind, so its order must follow that enum.
const char* const kKinds[] = {"AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM"};

// " AI 1=0.00"
std::string describe(IoRecordKind kind, std::int32_t pointId, const char* value)
{
    // The kind indexes the table unchecked, so it must lie between 0 and 8.
    return std::string(" ") + kKinds[static_cast<int>(kind)] + " " + std::to_string(pointId) + "=" + value;
}

// "station 1: AI 1=0.00 AO 41=0.00 ..."; faceplate block records are counted only.
std::string describe(const IoValuePacket& packet)
{
    std::string out = "station " + std::to_string(packet.station) + ":";
    int blocks = 0;
    for (const IoRecord& record : packet.records) {
        // Large enough for any finite float in "%.2f": a sign, 39 digits, the point, two decimals
        // and the terminator make 44 characters.
        char value[48];
        if (const auto* a = std::get_if<AnalogIoRecord>(&record)) {
            std::snprintf(value, sizeof value, "%.2f", static_cast<double>(a->value));
            out += describe(a->kind, a->pointId, value);
        } else if (const auto* d = std::get_if<DigitalIoRecord>(&record)) {
            std::snprintf(value, sizeof value, "%d", d->value);
            out += describe(d->kind, d->pointId, value);
        } else if (const auto* t = std::get_if<TmIoRecord>(&record)) {
            std::snprintf(value, sizeof value, "%d", t->value);
            // The kind is passed as a constant here, unlike the analog and digital records, which
            // bring their own.
            out += describe(IoRecordKind::TM, t->pointId, value);
        } else {
            ++blocks;
        }
    }
    if (blocks)
        out += " (+" + std::to_string(blocks) + " block records)";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: io_value_watch <seconds> [port]\n";
        return 2;
    }
    const std::string portText = argc > 2 ? argv[2] : std::to_string(kIoValuePort);
    const auto seconds = dcs::ParseWholeInteger(argv[1], 0, INT_MAX);
    // The upper limit makes the later cast to 16 bits lossless.
    const auto port = dcs::ParseWholeInteger(portText, 0, 65535);
    if (!seconds || !port) {
        // If both numbers are bad, only the seconds are reported; the port is named when the
        // seconds were accepted.
        std::cerr << "io_value_watch: "
                  << (seconds ? "the port " + dcs::IntegerRefusal(portText, dcs::NumberFault::OutOfRange, 0, 65535)
                              : "the seconds " + dcs::IntegerRefusal(argv[1], dcs::NumberFault::OutOfRange, 0, INT_MAX))
                  << "\n";
        return 2;
    }
    try {
        auto socket = dcs::UdpSocket::bindShared(static_cast<std::uint16_t>(*port));
        // A steady clock keeps the running time right when the system time is changed. With 0
        // seconds the loop is not entered.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(*seconds);
        while (std::chrono::steady_clock::now() < end) {
            // The short wait lets the loop look at the end time even when nothing arrives, so a
            // silent network delays the exit by about 200 ms at most.
            auto d = socket.receive(65536, std::chrono::milliseconds(200));
            if (!d)
                continue;
            const auto packet = decodeIoValuePacket(d->data);
            if (packet)
                std::cout << describe(*packet) << std::endl;
            else
                std::cout << "datagram of " << d->data.size() << " bytes refused: " << packet.error().message()
                          << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << "io_value_watch: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
