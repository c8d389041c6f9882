// The controller addresses that Dovo reads at start-up from "Zalto.txt" in the program folder
// (text, one value a line under its key: "IP Address:", the virtual-controller address, "bcAddr:",
// the broadcast address, "ComAddr:", the communication-host address).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::diagram {

// The broadcast address that makes the peer address the broadcast address itself.
inline constexpr std::string_view kLoopbackBroadcast = "127.0.0.255";

struct ControllerAddresses {
    std::string host; // line 1: the virtual-controller address
    std::string peer; // "127.0.0.255" when line 3 is exactly that, else the host address
    friend bool operator==(const ControllerAddresses&, const ControllerAddresses&) = default;
};

// The lines of a text with only their line ends (LF, CR LF) taken off: a last line without a line
// end keeps all its characters.
std::vector<std::string> TextLines(std::string_view text);

ControllerAddresses ParseControllerAddresses(std::string_view text);
// "Zalto.txt" of the program folder (found without regard to case); nothing when it cannot be read.
std::optional<ControllerAddresses> ReadControllerAddresses();
std::filesystem::path ControllerAddressFile();

} // namespace dcs::diagram
