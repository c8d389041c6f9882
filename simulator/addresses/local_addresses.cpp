// This computer's addresses.
#include "simulator/addresses/local_addresses.h"
#include "platform/net/net.h"
#include "simulator/addresses/address_text.h"

#include <algorithm>

namespace dcs::simulator {

// Builds the table of this computer's addresses from a replaceable source. EnumerateLocalAddresses
// first drops loopback addresses, then reports an empty result, then turns what is left into texts
// in the source's order.
bool LocalAddressTable::contains(const std::string& address) const
{
    return std::find(entries.begin(), entries.end(), address) != entries.end();
}

LocalAddressSource systemAddressSource()
{
    return [] { return localIPv4Addresses(); };
}

std::optional<LocalAddressTable> EnumerateLocalAddresses(const LocalAddressSource& source, Log& log)
{
    // An empty source function counts as a source without addresses and ends in the same message.
    auto addresses = source ? source() : std::nullopt;
    if (addresses) {
        std::vector<std::uint32_t> outside;
        for (auto a : *addresses)
            if ((a >> 24) != 127)
                outside.push_back(a);
        // With loopback addresses alone, outside is empty and the original list stays in use.
        if (!outside.empty())
            addresses = std::move(outside);
    }
    if (!addresses || addresses->empty()) {
        log.message("在获取主信息时出错!");
        return std::nullopt;
    }
    LocalAddressTable t;
    for (auto a : *addresses) {
        if (t.entries.size() == LocalAddressTable::kMaxEntries)
            break;
        std::string text = dottedAddress(a);
        text.resize(std::min(text.size(), LocalAddressTable::kMaxText));
        t.entries.push_back(std::move(text));
    }
    // Read after the filtering, so the number and entries[0] are the same address.
    t.firstAddress = addresses->front();
    return t;
}

} // namespace dcs::simulator
