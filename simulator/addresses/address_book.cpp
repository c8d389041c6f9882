// The process-wide address values.
#include "simulator/addresses/address_book.h"
#include "platform/net/address_field.h"
#include "simulator/addresses/address_text.h"

namespace dcs::simulator {

// Derives the peer address and the network octets, tests senders against them, and swaps whole
// address snapshots. A reader keeps its snapshot alive through the shared pointer, so a swap never
// changes values in use.
std::string peerAddressFor(const std::string& controllerAddress, const std::string& broadcastAddress)
{
    return broadcastAddress == kLocalBroadcastAddress ? std::string(kLocalBroadcastAddress) : controllerAddress;
}

bool ControllerAddresses::acceptsSender(std::uint32_t sender) const
{
    const std::string text = dottedAddress(sender);
    if (peerAddress != kLocalBroadcastAddress)
        return text == peerAddress;
    return (sender >> 24) == 127 || localAddresses.contains(text);
}

std::shared_ptr<const ControllerAddresses> AddressBook::snapshot() const
{
    std::lock_guard lock(m_readMutex);
    return m_current;
}

void AddressBook::store(std::shared_ptr<const ControllerAddresses> next)
{
    std::lock_guard lock(m_readMutex);
    m_current = std::move(next);
}

void AddressBook::replace(ControllerAddresses values)
{
    // Without this lock an update() that had already copied the old values could store them over
    // the new ones.
    std::lock_guard lock(m_writeMutex);
    store(std::make_shared<const ControllerAddresses>(std::move(values)));
}

void ControllerAddresses::setNetworkFrom(const std::string& addressText)
{
    networkPrefix = networkPrefixOf(addressText);
    networkA = AddressField(networkPrefix, 2);
    networkB = networkA + 1;
}

void ControllerAddresses::setNetworkFromBroadcast()
{
    constexpr int kAllNetworks = 255;
    if (AddressField(broadcastAddress, 2) == kAllNetworks && !databaseNetwork.empty())
        setNetworkFrom(databaseNetwork);
    else
        setNetworkFrom(broadcastAddress);
}

} // namespace dcs::simulator
