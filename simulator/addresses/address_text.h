// Dotted IPv4 address texts as Nexlo handles them: a field by its position, four numbers in
// dotted form, and the network prefix of an address.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dcs::simulator {

// The broadcast address of "本机广播": the controllers on this computer.
constexpr const char* kLocalBroadcastAddress = "127.0.0.255";

// The integer value of the part of `text` that follows its n-th dot (n = 0: the text's start),
// read as a decimal number up to the first character that is not a digit (0 when there is
// none, or when the text has fewer than n dots). n = 2 gives the third octet, n = 3 the fourth.
int AddressField(std::string_view text, int n);

// "%d.%d.%d.%d" of four numbers.
std::string FormatIpAddress(int a, int b, int c, int d);
std::string FormatIpAddress(const std::array<std::uint8_t, 4>& octets);

// The four numbers of a dotted text (each field cut to a byte).
std::array<std::uint8_t, 4> addressOctets(std::string_view text);

// The text up to and including its last dot (empty when there is no dot).
std::string networkPrefixOf(std::string_view text);

// The dotted form of a host-order address.
std::string dottedAddress(std::uint32_t address);

} // namespace dcs::simulator
