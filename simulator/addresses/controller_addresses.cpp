// Setting the controller addresses from "Zalto.txt" and the address dialog.
#include "simulator/addresses/controller_addresses.h"
#include "platform/file/file.h"
#include "simulator/addresses/address_text.h"
#include "simulator/addresses/controller_address_file.h"

#include <system_error>

namespace dcs::simulator {

namespace {

// Builds the controller addresses from the address file, the local address table and the dialog's
// outcome, at start-up and again on the frame's command. Both functions fill the dialog's octets
// first, then call OnInitDialog, then runDialog, and read the dialog's data only when that returns
// true. The peer address is worked out last, because it depends on the final controller and
// broadcast addresses.
constexpr const char* kDefaultBroadcast = "127.0.0.1";

bool runDialog(const AddressDialogRunner& run, CBroadcastAddressDlg& dlg)
{
    if (run)
        return run(dlg);
    // OnOK returns nothing on success, so the negation gives true for an accepted dialog.
    return !dlg.OnOK();
}

} // namespace

ControllerAddresses ReadControllerAddresses(const std::filesystem::path& programFolder,
                                            const LocalAddressTable& local, const AddressDialogRunner& run)
{
    ControllerAddressFileValues file;
    // Set before the file is tried, so a missing or unreadable file still leaves a communication
    // address for the dialog and for Cancel.
    file.communicationAddress = local.first();
    const auto path = controllerAddressFilePath(programFolder);
    // With an error code, exists reports a failed query as false instead of throwing, and start-up
    // goes on as without a file.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            const Bytes data = readFile(path);
            file = parseControllerAddressFile(
                std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), local);
        } catch (const FileError&) {
            // Read as no file.
        }
    }

    CBroadcastAddressDlg dlg;
    // One address without the other is not used; the dialog then opens with both defaults.
    if (file.controllerAddress && file.broadcastAddress) {
        dlg.m_controller = addressOctets(*file.controllerAddress);
        dlg.m_broadcast = addressOctets(*file.broadcastAddress);
    } else {
        dlg.m_controller = addressOctets(local.first());
        dlg.m_broadcast = addressOctets(kDefaultBroadcast);
    }
    dlg.OnInitDialog(local, file.communicationAddress);

    ControllerAddresses a;
    a.localAddresses = local;
    a.firstLocalAddress = local.first();
    if (runDialog(run, dlg)) {
        a.controllerAddress = FormatIpAddress(dlg.m_controller);
        a.broadcastAddress = FormatIpAddress(dlg.m_broadcast);
        a.communicationAddress = dlg.m_communicationAddress;
        // The result is not looked at: when the file cannot be written, the chosen addresses still
        // apply to this run.
        writeControllerAddressFile(programFolder, a.controllerAddress, a.broadcastAddress, a.communicationAddress);
    } else {
        a.controllerAddress = local.first();
        a.broadcastAddress = kDefaultBroadcast;
        // Taken from the file's values and not from the dialog, whose selection may have changed
        // before Cancel.
        a.communicationAddress = file.communicationAddress;
    }
    a.peerAddress = peerAddressFor(a.controllerAddress, a.broadcastAddress);
    return a;
}

bool ConfigureNetworkAddresses(AddressBook& book, const std::filesystem::path& programFolder,
                               const LocalAddressTable& local, const AddressDialogRunner& run)
{
    const auto current = book.snapshot();
    CBroadcastAddressDlg dlg;
    dlg.m_controller = addressOctets(current->controllerAddress);
    dlg.m_broadcast = addressOctets(current->broadcastAddress);
    dlg.OnInitDialog(local, current->communicationAddress);
    // Leaving here keeps both the book and the file untouched.
    if (!runDialog(run, dlg))
        return false;
    book.update([&](ControllerAddresses& a) {
        a.controllerAddress = FormatIpAddress(dlg.m_controller);
        a.broadcastAddress = FormatIpAddress(dlg.m_broadcast);
        a.communicationAddress = dlg.m_communicationAddress;
        a.localAddresses = local;
        a.firstLocalAddress = local.first();
        writeControllerAddressFile(programFolder, a.controllerAddress, a.broadcastAddress, a.communicationAddress);
        // Needs the two addresses assigned above, as does the network taken from the broadcast
        // address below.
        a.peerAddress = peerAddressFor(a.controllerAddress, a.broadcastAddress);
        a.setNetworkFromBroadcast();
    });
    return true;
}

} // namespace dcs::simulator
