// Dotted IPv4 address texts as Nexlo handles them: four numbers in dotted form and the network
// prefix of an address.
#pragma once

#include "platform/net/address_field.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dcs::simulator {

// The broadcast address of "本机广播": the controllers on this computer.
constexpr const char* kLocalBroadcastAddress = "127.0.0.255";

// "%d.%d.%d.%d" of four octets; the four-number form and AddressField are platform/net's.
using dcs::FormatIpAddress;
std::string FormatIpAddress(const std::array<std::uint8_t, 4>& octets);

// The four numbers of a dotted text (each field cut to a byte).
std::array<std::uint8_t, 4> addressOctets(std::string_view text);

// The text up to and including its last dot (empty when there is no dot).
std::string networkPrefixOf(std::string_view text);

// The dotted form of a host-order address.
std::string dottedAddress(std::uint32_t address);

} // namespace dcs::simulator
