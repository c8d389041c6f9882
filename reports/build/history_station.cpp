// The history station's address and this computer's.
#include "reports/build/history_station.h"

#include "history/defs/history_definitions.h"
#include "platform/archive/archive.h"
#include "platform/file/file.h"
#include "reports/model/report_forms.h"

#include <algorithm>
#include <cstdio>

namespace dcs::reports {

// Finds the history station's address in the definitions file and compares it with this
// computer's, which decides whether a report reads the history files itself or asks the service.
// The addresses read here are passed on by the caller: TakesLocalPath compares their last numbers,
// and replyPeers turns the station's address into the list of accepted peers. Nothing is cached,
// so a changed file counts at the next call.
std::optional<std::string> readHistoryStationAddress(const std::filesystem::path& programFolder)
{
    const std::filesystem::path file = history::historyDefinitionsPath(programFolder);
    try {
        const Bytes data = readFile(file);
        CArchive ar(data, nullptr, file.string());
        (void)ar.ReadInt(); // the file marker
        return ar.ReadString();
    } catch (const FileError&) {
        return std::nullopt;
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}

std::string dottedAddress(std::uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFFu, (address >> 16) & 0xFFu,
                  (address >> 8) & 0xFFu, address & 0xFFu);
    return text;
}

namespace {

// The whole 127.x.x.x block counts, not just 127.0.0.1.
bool isLoopback(std::uint32_t address) { return (address >> 24) == 127; }

} // namespace

std::optional<std::string> thisComputerAddress()
{
    const auto addresses = localIPv4Addresses();
    if (!addresses)
        return std::nullopt;
    for (const std::uint32_t a : *addresses)
        if (!isLoopback(a))
            return dottedAddress(a);
    return std::nullopt;
}

bool TakesLocalPath(const std::optional<std::string>& localAddress, const std::string& historyStationAddress)
{
    return localAddress && GetStationNumber(*localAddress, 3) == GetStationNumber(historyStationAddress, 3);
}

std::vector<std::uint32_t> replyPeers(const std::string& historyStationAddress,
                                      const std::optional<std::vector<std::uint32_t>>& localAddresses)
{
    const auto station = parseAddress(historyStationAddress);
    if (!station)
        return {};
    std::vector<std::uint32_t> peers{*station};
    const bool thisComputer =
        localAddresses && std::find(localAddresses->begin(), localAddresses->end(), *station) != localAddresses->end();
    // The second condition keeps the loopback address from being listed twice when the station's
    // address is already that one.
    if (thisComputer && *station != kLoopback)
        peers.push_back(kLoopback);
    return peers;
}

} // namespace dcs::reports
