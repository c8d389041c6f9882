// Setting the controller addresses: at start-up from "Zalto.txt" and the address dialog, and
// again by the frame's command "配置网段地址".
#pragma once

#include "platform/log/log.h"
#include "simulator/addresses/address_book.h"
#include "simulator/addresses/broadcast_address_dlg.h"

#include <filesystem>

namespace dcs::simulator {

constexpr int kConfigureAddressesCommand = 32825;
constexpr const char* kConfigureAddressesText = "配置网段地址";

// Start-up: reads "Zalto.txt" (when there is one) and always runs the dialog, which opens with
// the file's controller and broadcast addresses when both were found, else with the first local
// address and 127.0.0.1. OK: the dialog's addresses, and the file written anew with them.
// Cancel: the first local address, "127.0.0.1" and the communication address of the file; the
// file is not written. Then the peer address. Without a runner the dialog counts as accepted as
// it opened. The network prefix is left to the reading of the point database.
ControllerAddresses ReadControllerAddresses(const std::filesystem::path& programFolder,
                                            const LocalAddressTable& local, const AddressDialogRunner& run);

// The frame's command: the dialog with the current controller and broadcast addresses; OK sets
// the controller, broadcast and communication addresses, writes "Zalto.txt" anew, sets the peer
// address and takes the network prefix and octets from the broadcast address, all swapped in at
// once. Cancel changes nothing. True after OK.
bool ConfigureNetworkAddresses(AddressBook& book, const std::filesystem::path& programFolder,
                               const LocalAddressTable& local, const AddressDialogRunner& run);

} // namespace dcs::simulator
