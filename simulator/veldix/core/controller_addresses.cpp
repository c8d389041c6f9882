// The link's addresses.
#include "simulator/veldix/core/controller_addresses.h"
#include "platform/file/file.h"
#include "simulator/addresses/address_text.h"
#include "simulator/addresses/controller_address_file.h"
#include "simulator/addresses/local_addresses.h"

#include <system_error>

namespace dcs::veldix {

using simulator::AddressBook;
using simulator::ControllerAddresses;

namespace {

// Only the dialog's preset when the file gives no complete pair; a Cancel at start-up stores
// kLocalBroadcastAddress instead.
constexpr const char* kDefaultBroadcast = "127.0.0.1";

bool runDialog(const AddressDialogRun& run, AddressDialog& dlg)
{
    // A runner's true is taken as it stands: it must have let OnOK accept the controls if they
    // were edited, because callers use the dialog's numbers afterwards.
    if (run)
        return run(dlg);
    // OnOK returns a message on refusal, so no message means accepted; a refusal counts as Cancel.
    return !dlg.OnOK();
}

std::array<std::uint8_t, 4> octetsOf(const simulator::IpAddressControl& c)
{
    std::array<std::uint8_t, 4> o{};
    // OnOK checks allFilled before calling this, so the 0 for an empty field never stands in for a
    // missing entry there.
    for (std::size_t i = 0; i < 4; ++i)
        o[i] = c.fields[i].value_or(0);
    return o;
}

// Sets the address values from the dialog's numbers and writes the file; the peer follows.
void takeDialog(ControllerAddresses& a, const AddressDialog& dlg, const std::filesystem::path& programFolder)
{
    // Both callers run this inside book.update, and communicationAddress must already be set
    // because it goes into the file.
    a.controllerAddress = simulator::FormatIpAddress(dlg.controller);
    a.broadcastAddress = simulator::FormatIpAddress(dlg.broadcast);
    // A file that cannot be written leaves the addresses in use but not stored.
    simulator::writeControllerAddressFile(programFolder, a.controllerAddress, a.broadcastAddress,
                                          a.communicationAddress);
    // Derived last, since it needs both new addresses.
    a.peerAddress = simulator::peerAddressFor(a.controllerAddress, a.broadcastAddress);
}

} // namespace

std::optional<OwnAddress> FindOwnAddress(const simulator::LocalAddressSource& source, Log& log)
{
    const auto table = simulator::EnumerateLocalAddresses(source, log);
    if (!table)
        return std::nullopt;
    return OwnAddress{table->first(), table->firstAddress};
}

AddressFileKeys readAddressFileKeys(std::string_view text)
{
    // A text with LF line ends only becomes one single line, which has no next line, so neither
    // key is found.
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (const char c : text) {
        if (c == '\n')
            continue;
        if (c == '\r') {
            // The moved-from string has unspecified contents, so it is cleared before the next
            // line is gathered.
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            continue;
        }
        line += c;
        open = true;
    }
    // Without this test a text ending in CR LF would gain an empty last line, and a key on the
    // true last line would then get an empty value instead of none.
    if (open)
        lines.push_back(std::move(line));

    AddressFileKeys keys;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool hasNext = i + 1 < lines.size();
        // The value is the whole next line, untrimmed; when a key occurs again, the later one
        // wins.
        if (lines[i].find("IP Address:") != std::string::npos && hasNext)
            keys.controllerAddress = lines[i + 1];
        if (lines[i].find("bcAddr:") != std::string::npos && hasNext)
            keys.broadcastAddress = lines[i + 1];
    }
    return keys;
}

void AddressDialog::OnInitDialog(const std::string& own)
{
    // The numbers must be set before this call, because the controls are filled from them.
    controllerControl.set(controller);
    broadcastControl.set(broadcast);
    ownAddress = own;
    localBroadcast = false;
}

void AddressDialog::OnLocalBroadcast(bool ticked, const std::string& ownNow, const std::string& controllerAddress,
                                     const std::string& broadcastAddress)
{
    localBroadcast = ticked;
    if (ticked) {
        ownAddress = ownNow;
        controller = simulator::addressOctets(ownNow);
        broadcast = simulator::addressOctets(simulator::kLocalBroadcastAddress);
        controllerControl.set(controller);
        broadcastControl.set(broadcast);
    } else {
        // Only the controls go back; the numbers keep the ticked values until OnOK reads the
        // controls.
        controllerControl.set(simulator::addressOctets(controllerAddress));
        broadcastControl.set(simulator::addressOctets(broadcastAddress));
    }
    controllerControl.enabled = !ticked;
    broadcastControl.enabled = !ticked;
}

std::optional<std::string> AddressDialog::OnOK()
{
    // The broadcast is checked first, so when both controls are incomplete its message is the one
    // returned.
    if (!broadcastControl.allFilled())
        return std::string(kBadBroadcastText);
    broadcast = octetsOf(broadcastControl);
    if (!controllerControl.allFilled())
        return std::string(kBadControllerText);
    controller = octetsOf(controllerControl);
    return std::nullopt;
}

void LoadControllerAddresses(AddressBook& book, const std::filesystem::path& programFolder, const OwnAddress& own,
                             const AddressDialogRun& run)
{
    AddressFileKeys keys;
    const auto path = simulator::controllerAddressFilePath(programFolder);
    std::error_code ec;
    // With the error code, a path that cannot be examined does not throw and counts as no file.
    if (std::filesystem::exists(path, ec)) {
        try {
            const Bytes data = readFile(path);
            keys = readAddressFileKeys(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        } catch (const FileError&) {
            // Read as no file: the local defaults.
        }
    }
    AddressDialog dlg;
    // One key alone is ignored, so a stored address is never paired with a default one.
    const bool both = keys.controllerAddress && keys.broadcastAddress;
    dlg.controller = simulator::addressOctets(both ? *keys.controllerAddress : own.text);
    dlg.broadcast = simulator::addressOctets(both ? *keys.broadcastAddress : kDefaultBroadcast);
    dlg.OnInitDialog(own.text);
    // The dialog runs before book.update, so the book is changed only once the answer is known.
    const bool ok = runDialog(run, dlg);
    book.update([&](ControllerAddresses& a) {
        // The own address is set on OK and on Cancel alike, and before takeDialog, which writes it
        // into the file.
        a.communicationAddress = own.text;
        a.firstLocalAddress = own.text;
        a.localAddresses.entries = {own.text};
        a.localAddresses.firstAddress = own.value;
        if (ok) {
            takeDialog(a, dlg, programFolder);
            return;
        }
        a.controllerAddress = own.text;
        a.broadcastAddress = simulator::kLocalBroadcastAddress;
        a.peerAddress = simulator::peerAddressFor(a.controllerAddress, a.broadcastAddress);
    });
}

bool OnConfigAddresses(AddressBook& book, const std::filesystem::path& programFolder, const AddressDialogRun& run)
{
    // The dialog works on copies from this snapshot, so Cancel can return without touching the
    // book or the file.
    const auto current = book.snapshot();
    AddressDialog dlg;
    dlg.controller = simulator::addressOctets(current->controllerAddress);
    dlg.broadcast = simulator::addressOctets(current->broadcastAddress);
    dlg.OnInitDialog(current->communicationAddress);
    if (!runDialog(run, dlg))
        return false;
    book.update([&](ControllerAddresses& a) { takeDialog(a, dlg, programFolder); });
    return true;
}

} // namespace dcs::veldix
