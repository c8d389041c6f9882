// Reading ".\Gateway.ini".
#include "gateways/qv_xdb/core/gateway_settings.h"

#include "gateways/qv_xdb/core/number_text.h"
#include "platform/paths/paths.h"
#include "platform/profile/profile_file.h"

namespace dcs::qvxdb {

namespace {

constexpr std::size_t kAddressBuffer = 18;
constexpr std::size_t kNumberBuffer = 8;
constexpr std::size_t kPathBuffer = 255;

std::int32_t number(const profile::ProfileFile& ini, const char* section, const char* key, const char* fallback)
{
    return leadingInt(ini.String(section, key, fallback, kNumberBuffer));
}

// The settings of a read file.
GatewaySettings settingsOf(const profile::ProfileFile& ini)
{
    GatewaySettings s;
    static constexpr std::array<std::array<const char*, 4>, kServerSlots> kSlotKeys = {{
        {"IP", kDefaultAddress, "PORT", "6688"},
        {"IP2", "-1", "PORT2", "555555"},
        {"IP3", "-1", "PORT3", "555555"},
    }};
    for (std::size_t i = 0; i < kServerSlots; ++i) {
        const auto& k = kSlotKeys[i];
        s.servers[i].address = ini.String("GWServSock", k[0], k[1], kAddressBuffer);
        s.servers[i].port = number(ini, "GWServSock", k[2], k[3]);
    }
    s.databasePath = ini.String("Database", "Directory", ".\\Project\\database\\RDB_E.rdb", kPathBuffer);
    s.bcToOsTimer = number(ini, "Broadcast", "BCtoOSTimer", "2000");
    s.bcToPsTimer = number(ini, "Broadcast", "BCtoPSTimer", "500");
    return s;
}

} // namespace

GatewaySettings ReadGatewaySettings(const std::filesystem::path& programFolder)
{
    return settingsOf(profile::ProfileFile::Read(resolvePath(programFolder, kSettingsFile)));
}

GatewaySettings ParseGatewaySettings(ByteView bytes) { return settingsOf(profile::ProfileFile::Parse(bytes)); }

} // namespace dcs::qvxdb
