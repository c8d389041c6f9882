// Dovo's process-wide state that several parts of the editor read.
#pragma once

#include "diagram/blocks/io/io_net_copies.h"

#include <string>

namespace dcs::diagram {

// 1 while the station is opened read-only because another instance configures it: this instance
// then neither changes nor releases that station's lock, and editing is ignored.
extern int g_readOnly;
// Online debugging of the current station is on.
extern int g_debugRunning;
// "显示模块号": blocks show their computation sequence number (on at start).
extern int g_showBlockNumbers;
// "显示或隐藏IO点名": terminals show the tags of their points (off at start).
extern int g_showPointNames;
// The virtual-controller address of "Zalto.txt"; every command frame's main copy goes there.
extern std::string g_controllerHostAddress;
// The one sender whose monitoring datagrams are accepted: "127.0.0.255" or the host address.
extern std::string g_peerAddress;
// The network input registries of all stations' diagrams: g_networkAiRegistry (.ai) and
// g_networkDiRegistry (.di), consulted by the station-to-station output blocks' dialogs.
extern NetInputCopies g_networkRegistries;

} // namespace dcs::diagram
