#include "controller/commands/peer_filter.h"

#include "platform/log/log.h"
#include "controller/tables/settings.h"
#include "pointdb/point_database.h"

#include <charconv>

namespace dcs::controller {

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::uint32_t withThirdOctet(std::uint32_t a, std::uint32_t octet) { return (a & 0xFFFF00FFu) | (octet << 8); }

} // namespace

std::optional<std::uint32_t> parseDottedAddress(std::string_view text)
{
    text = trim(text);
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != '.')
                return std::nullopt;
            text.remove_prefix(1);
        }
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        const std::size_t digits = static_cast<std::size_t>(end - text.data());
        if (ec != std::errc() || digits == 0 || digits > 3 || value > 255)
            return std::nullopt;
        address = (address << 8) | value;
        text.remove_prefix(digits);
    }
    if (!text.empty())
        return std::nullopt;
    return address;
}

std::string dottedAddress(std::uint32_t a)
{
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." + std::to_string((a >> 8) & 255) +
           "." + std::to_string(a & 255);
}

void allowAddressList(PeerFilter& filter, std::string_view list, Log& log)
{
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t end = list.find_first_of(" \t,;\r\n", at);
        const std::string_view word = list.substr(at, end == std::string_view::npos ? end : end - at);
        if (!word.empty()) {
            if (const auto a = parseDottedAddress(word))
                filter.allow(*a);
            else
                log.message("command peer setting: \"" + std::string(word) + "\" is no IPv4 address");
        }
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
}

void allowOperatorStations(PeerFilter& filter, const dcs::PointDatabase& database)
{
    const auto base = parseDottedAddress(database.networkAddress);
    for (const auto& station : database.listOSNodeProp) {
        if (!station)
            continue;
        const auto a = parseDottedAddress(station->m_address);
        if (!a)
            continue;
        const std::uint32_t third = (*a >> 8) & 255;
        filter.allow(*a);
        if (third < 255)
            filter.allow(withThirdOctet(*a, third + 1));
        if (base) {
            const std::uint32_t onBase = (*base & 0xFFFFFF00u) | (*a & 255);
            const std::uint32_t baseThird = (*base >> 8) & 255;
            filter.allow(onBase);
            if (baseThird < 255)
                filter.allow(withThirdOctet(onBase, baseThird + 1));
        }
    }
}

PeerFilter commandPeerFilter(const ControllerSettings& settings, Log& log, std::string_view extraSetting)
{
    PeerFilter filter;
    filter.allowLoopback(true);
    for (const std::string& line : settings.addressFileLines)
        if (const auto a = parseDottedAddress(line))
            filter.allow(*a);
    dcs::PointDatabase database;
    const auto result = dcs::loadPointDatabaseFile(database, dcs::pointDatabasePath(settings.programFolder));
    if (result.ok())
        allowOperatorStations(filter, database);
    else
        log.message("command port: no operator stations from " + result.file.string() + ": " + result.message);
    if (!extraSetting.empty())
        allowAddressList(filter, extraSetting, log);
    return filter;
}

} // namespace dcs::controller
