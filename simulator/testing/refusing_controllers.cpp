// Refused datagrams from two loopback controllers, and the check of the lines they leave.
#include "simulator/testing/refusing_controllers.h"

#include "platform/net/net.h"

#include <algorithm>

namespace dcs::simulator::testing {

namespace {

// Sends datagrams from several loopback addresses and checks the log lines a receiver leaves about
// them. fromController is the one place that forms the sender ending, so both checks compare
// against the same text.
std::string fromController(std::string_view address) { return " from " + std::string(address); }

} // namespace

bool SendFromEachController(std::uint16_t port, ByteView datagram)
{
    for (const std::string_view address : kRefusingControllers) {
        // Binding to the controller's own address makes it the sender the receiver sees; port 0
        // lets the system choose a free port.
        UdpSocket controller = UdpSocket::bind(0, parseAddress(std::string(address)).value_or(0));
        // Three sends leave repeats after the first, which the receiver can hold back and count.
        for (int i = 0; i < 3; ++i)
            if (!controller.sendTo({kLoopback, port}, datagram))
                return false;
    }
    return true;
}

bool EachControllerCounted(const std::vector<std::string>& lines, std::string_view said)
{
    const std::string counted = std::string(said) + " … and ";
    return std::all_of(kRefusingControllers.begin(), kRefusingControllers.end(), [&](std::string_view address) {
        const std::string end = " more like it" + fromController(address);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.starts_with(counted) && l.ends_with(end); });
    });
}

std::string RefusalLineFaults(const std::vector<std::string>& lines, std::string_view said)
{
    // Two passes: first each controller's plain line must be present, at any position, then each
    // line that starts with `said` must end with a known sender. Counting lines pass the second
    // test too, as they end the same way.
    std::string faults;
    for (const std::string_view address : kRefusingControllers)
        if (std::find(lines.begin(), lines.end(), std::string(said) + fromController(address)) == lines.end())
            faults += "no first line from " + std::string(address) + "\n";
    for (const std::string& line : lines) {
        if (!line.starts_with(said))
            continue;
        if (std::none_of(kRefusingControllers.begin(), kRefusingControllers.end(),
                         [&](std::string_view address) { return line.ends_with(fromController(address)); }))
            faults += "no sender named: " + line + "\n";
    }
    return faults;
}

} // namespace dcs::simulator::testing
