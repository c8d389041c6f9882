// The process-wide address values of Nexlo, read by the worker threads while the main thread may
// replace them: the controller, broadcast, communication, peer and first local addresses, the
// local address table, and the network prefix with the network-A and network-B octets. The values
// are one immutable snapshot; a change builds a new snapshot and swaps it in whole, so a reader
// sees either the old values or the new ones, never a mix.
#pragma once

#include "simulator/addresses/address_text.h"
#include "simulator/addresses/local_addresses.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dcs::simulator {

// The peer address: "127.0.0.255" when the broadcast address is "127.0.0.255", else the
// controller address.
std::string peerAddressFor(const std::string& controllerAddress, const std::string& broadcastAddress);

struct ControllerAddresses {
    std::string controllerAddress;    // destination of command frames
    std::string broadcastAddress;     // destination of the input datagrams
    std::string communicationAddress; // where the reply listener is bound
    std::string peerAddress;          // the sender the receivers accept
    std::string firstLocalAddress;
    LocalAddressTable localAddresses;
    std::string databaseNetwork;      // the network text of the point database's header, when it has one
    std::string networkPrefix;        // a dotted prefix ending in "."
    int networkA = 0;                 // third octet of network A
    int networkB = 0;                 // network A's octet plus 1

    // Whether a datagram from `sender` (host byte order) is taken: from the peer address only.
    // With the peer address "127.0.0.255" (broadcasting on this computer) no sender carries that
    // address, so then this computer's own addresses and loopback are taken.
    bool acceptsSender(std::uint32_t sender) const;

    // The network prefix and octets from a dotted text (the broadcast address or a station's
    // address): the text up to its last dot, the third field of that prefix, and that plus one.
    void setNetworkFrom(const std::string& addressText);

    // The network prefix and octets of the broadcast address. A broadcast address whose third field
    // is 255 reaches more than one network (the loopback's 127.255.255.255, a x.y.255.255) and names
    // no network A (nor a network B of octet 256): then they are those of the point database's
    // network text, when one was read.
    void setNetworkFromBroadcast();
};

class AddressBook {
public:
    AddressBook() : m_current(std::make_shared<const ControllerAddresses>()) {}

    std::shared_ptr<const ControllerAddresses> snapshot() const;
    void replace(ControllerAddresses values);
    // A copy of the current values changed by `change`, swapped in whole.
    template <class F>
    void update(F&& change)
    {
        std::lock_guard lock(m_writeMutex);
        ControllerAddresses next = *snapshot();
        change(next);
        store(std::make_shared<const ControllerAddresses>(std::move(next)));
    }

    void setNetworkFrom(const std::string& addressText)
    {
        update([&addressText](ControllerAddresses& a) { a.setNetworkFrom(addressText); });
    }

    // The point database's network text kept, then the networks of the broadcast address.
    void setNetworkFromBroadcast(const std::string& databaseNetwork)
    {
        update([&databaseNetwork](ControllerAddresses& a) {
            a.databaseNetwork = databaseNetwork;
            a.setNetworkFromBroadcast();
        });
    }

private:
    void store(std::shared_ptr<const ControllerAddresses> next);

    mutable std::mutex m_readMutex;  // guards the pointer only
    std::mutex m_writeMutex;         // one change at a time
    std::shared_ptr<const ControllerAddresses> m_current;
};

} // namespace dcs::simulator
