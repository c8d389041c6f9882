// The settings file ".\Gateway.ini" of qv_xdb: three server slots, the point database's path and
// the periods of the launcher hand-over and of the broadcast.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace dcs::qvxdb {

inline constexpr const char* kSettingsFile = ".\\Gateway.ini";
// A port that marks a server slot as not in use.
inline constexpr std::int32_t kSlotUnused = 555555;
inline constexpr std::size_t kServerSlots = 3;
// The first slot's address when the file names none: only this host reaches a server that nobody
// configured.
inline constexpr const char* kDefaultAddress = "127.0.0.1";

struct ServerSlot {
    std::string address;
    std::int32_t port = kSlotUnused;
    bool inUse() const { return port != kSlotUnused; }
};

struct GatewaySettings {
    std::array<ServerSlot, kServerSlots> servers;
    std::string databasePath;
    std::int32_t bcToOsTimer = 2000;
    std::int32_t bcToPsTimer = 500;
};

// Reads the file from the program folder (defaults for whatever is missing): addresses cut at 17
// characters, numbers at 7, the path at 254.
GatewaySettings ReadGatewaySettings(const std::filesystem::path& programFolder);
// The same from the file's bytes.
GatewaySettings ParseGatewaySettings(ByteView bytes);

} // namespace dcs::qvxdb
