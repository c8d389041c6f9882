// Address parsing and the sources of allowed peers.
#include "platform/peers/peer_filter.h"

#include <arpa/inet.h>
#include <charconv>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace dcs {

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

// The first three octets of a base address written "a.b.c." or "a.b.c.d", as an address with a
// last octet of 0.
std::optional<std::uint32_t> baseNetwork(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.back() == '.')
        return parseDottedAddress(std::string(text) + "0");
    if (const auto a = parseDottedAddress(text))
        return *a & 0xFFFFFF00u;
    return std::nullopt;
}

} // namespace

// Takes exactly four decimal numbers with single dots between them, and blanks only around the
// whole. Each number is shifted in from the right, so the first ends up in the top byte.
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
        // The digit limit refuses forms such as "0001" whose value alone would pass. from_chars
        // accepts no sign or leading blank for an unsigned number, so those end here with no
        // digits.
        if (ec != std::errc() || digits == 0 || digits > 3 || value > 255)
            return std::nullopt;
        address = (address << 8) | value;
        text.remove_prefix(digits);
    }
    // Anything after the fourth number, such as a fifth field, makes the whole text invalid.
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
        // Separators that follow each other, as in "a, b", leave empty words between them, which
        // are skipped without a message.
        if (!word.empty()) {
            if (const auto a = parseDottedAddress(word))
                filter.allow(*a);
            else
                log.message("peer setting: \"" + std::string(word) + "\" is no IPv4 address");
        }
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
}

void allowAddressLines(PeerFilter& filter, std::string_view text)
{
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", at);
        const std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
        // Lines that are not an address are passed over silently, among them the empty one between
        // the \r and \n of a line end.
        if (const auto a = parseDottedAddress(line))
            filter.allow(*a);
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
}

void allowStationAddresses(PeerFilter& filter, std::string_view baseAddress,
                           const std::vector<std::string>& stationAddresses)
{
    // Stays empty when the base text cannot be parsed; the stations' own addresses are allowed
    // even so.
    const auto base = baseNetwork(baseAddress);
    for (const auto& text : stationAddresses) {
        const auto a = parseDottedAddress(text);
        if (!a)
            continue;
        const std::uint32_t third = (*a >> 8) & 255;
        filter.allow(*a);
        // Each address also admits its twin with the third octet one higher. An octet of 255 has
        // no twin.
        if (third < 255)
            filter.allow(withThirdOctet(*a, third + 1));
        if (base) {
            const std::uint32_t onBase = *base | (*a & 255);
            const std::uint32_t baseThird = (*base >> 8) & 255;
            filter.allow(onBase);
            if (baseThird < 255)
                filter.allow(withThirdOctet(onBase, baseThird + 1));
        }
    }
}

void allowLocalAddresses(PeerFilter& filter)
{
    ifaddrs* list = nullptr;
    // Without the list nothing is added, and the caller is not told.
    if (::getifaddrs(&list) != 0)
        return;
    // Takes IPv4 addresses of interfaces that are down as well, unlike localIPv4Addresses. An
    // entry may have no address, hence the null test.
    for (const ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET)
            filter.allow(ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr));
    ::freeifaddrs(list);
}

} // namespace dcs
