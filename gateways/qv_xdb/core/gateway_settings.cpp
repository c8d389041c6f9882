// Reading ".\Gateway.ini".
#include "gateways/qv_xdb/core/gateway_settings.h"

#include "platform/paths/paths.h"
#include "platform/profile/profile_file.h"
#include "platform/text/number_text.h"

#include <climits>

namespace dcs::qvxdb {

namespace {

// Turns the profile's text into complete settings. Reading from disk and parsing given bytes both
// end in settingsOf, which asks for each key with a fallback text and a buffer size, one more than
// the characters kept. Numbers take a second step that logs a malformed value and puts the
// fallback in its place, so a bad key never stops the rest from being read.
constexpr std::size_t kAddressBuffer = 18;
constexpr std::size_t kNumberBuffer = 8;
constexpr std::size_t kPathBuffer = 255;

// A number of at most 7 characters: its digits, with an optional sign, ended by the end of the
// value or a blank. Anything else is said and the default used.
std::int32_t number(const profile::ProfileFile& ini, const char* section, const char* key, const char* fallback,
                    Log& log)
{
    // The cut comes before the check, so "12345678" is read as 1234567 and nothing is logged.
    const std::string text = ini.String(section, key, fallback, kNumberBuffer);
    const NumberRead<long long> n = ReadLeadingInteger(text, INT32_MIN, INT32_MAX);
    if (n.ok())
        return static_cast<std::int32_t>(n.value);
    log.message(std::string(kSettingsFile).substr(2) + ": [" + section + "] " + key + ": " +
                IntegerRefusal(text, n.fault, INT32_MIN, INT32_MAX) + "; " + fallback + " is used");
    // This result is not checked, so a fallback passed in must itself be a whole number within
    // int32.
    return static_cast<std::int32_t>(ReadLeadingInteger(fallback, INT32_MIN, INT32_MAX).value);
}

// The settings of a read file.
GatewaySettings settingsOf(const profile::ProfileFile& ini, Log& log)
{
    if (const auto refused = ini.Refusal(std::string(kSettingsFile).substr(2)))
        log.message(*refused + ", and the defaults are used");
    GatewaySettings s;
    // Each row is address key, address fallback, port key, port fallback. The text "555555" must
    // stay equal to kSlotUnused, since it takes slots 2 and 3 out of use when their port is
    // missing or malformed.
    static constexpr std::array<std::array<const char*, 4>, kServerSlots> kSlotKeys = {{
        {"IP", kDefaultAddress, "PORT", "6688"},
        {"IP2", "-1", "PORT2", "555555"},
        {"IP3", "-1", "PORT3", "555555"},
    }};
    for (std::size_t i = 0; i < kServerSlots; ++i) {
        const auto& k = kSlotKeys[i];
        s.servers[i].address = ini.String("GWServSock", k[0], k[1], kAddressBuffer);
        s.servers[i].port = number(ini, "GWServSock", k[2], k[3], log);
    }
    s.databasePath = ini.String("Database", "Directory", ".\\Project\\database\\RDB_E.rdb", kPathBuffer);
    s.bcToOsTimer = number(ini, "Broadcast", "BCtoOSTimer", "2000", log);
    s.bcToPsTimer = number(ini, "Broadcast", "BCtoPSTimer", "500", log);
    return s;
}

} // namespace

GatewaySettings ReadGatewaySettings(const std::filesystem::path& programFolder, Log& log)
{
    return settingsOf(profile::ProfileFile::Read(resolvePath(programFolder, kSettingsFile)), log);
}

GatewaySettings ParseGatewaySettings(ByteView bytes, Log& log)
{
    return settingsOf(profile::ProfileFile::Parse(bytes), log);
}

} // namespace dcs::qvxdb
