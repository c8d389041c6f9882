// Controllers on two loopback addresses that send datagrams a receiver refuses, and the check that
// each of the receiver's refusal lines names the controller it came from.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::simulator::testing {

inline constexpr std::array<std::string_view, 2> kRefusingControllers = {"127.0.0.2", "127.0.0.3"};

// Sends `datagram` three times from each of the controllers to `port` on loopback; false when a
// send fails.
bool SendFromEachController(std::uint16_t port, ByteView datagram);

// Whether `lines` hold for each controller a line of `said` with the count of the others held
// back, the controller named at its end: "<said> … and N more like it from <address>".
bool EachControllerCounted(const std::vector<std::string>& lines, std::string_view said);

// What is wrong with the lines of `said` among `lines` (empty when nothing is): each must end with
// " from " and one of the controllers, and each controller's first comes as "<said> from <address>".
std::string RefusalLineFaults(const std::vector<std::string>& lines, std::string_view said);

} // namespace dcs::simulator::testing
