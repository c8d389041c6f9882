// The settings file ".\Gateway.ini" of qv_xdb: three server slots, the point database's path and
// the periods of the launcher hand-over and of the broadcast.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"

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
// characters, numbers at 7, the path at 254. A number is its digits with an optional sign, ended
// by the end of the value or a blank; a value that is no such number ("66OO", "7a", "nan", an
// empty value) is said on `log` with the file, key and value, and the default is used.
GatewaySettings ReadGatewaySettings(const std::filesystem::path& programFolder, Log& log);
// The same from the file's bytes.
GatewaySettings ParseGatewaySettings(ByteView bytes, Log& log);

} // namespace dcs::qvxdb
