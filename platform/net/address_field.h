// Fields of dotted IPv4 address texts, the one parser every program uses: the station tables'
// network octets and address numbers, Nexlo's networks, the controllers' addresses.
#pragma once

#include <string>
#include <string_view>

namespace dcs {

// The integer value of the part of `text` that follows its n-th dot (n = 0: the text's start),
// read as a decimal number up to the first character that is not a digit (0 when there is
// none, or when the text has fewer than n dots; at most 2^31 - 1). n = 2 gives the third octet,
// n = 3 the fourth.
int AddressField(std::string_view text, int n);

// "%d.%d.%d.%d" of four numbers, in argument order.
std::string FormatIpAddress(int a, int b, int c, int d);

} // namespace dcs
