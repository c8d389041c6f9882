// Where the Brimlo stand-in takes its blocks: a Unix datagram socket "Brimlo.feed" in
// $XDG_RUNTIME_DIR (else /tmp), $DCS_SHM_PREFIX in front of the name. One datagram is one block:
// int32 code, then the 16-bit registers, little-endian.
#pragma once

#include <string>

namespace brimlo {

std::string feedSocketPath();

} // namespace brimlo
