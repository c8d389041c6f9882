// Loading PelmonB's station data.
#include "station/pelmonb/core/pelmon_station.h"

#include "station/core/block_index.h"
#include "station/core/station_startup.h"

namespace dcs::station::pelmonb {

int LoadFaceplateIndex(StationTables& tables, const std::filesystem::path& programFolder, Log& log)
{
    return LoadBlockIndex(tables, programFolder, log, kFaceplateTableEntries);
}

PelmonLoad LoadPelmonStation(PelmonStation& station, const std::filesystem::path& programFolder, Log& log, Log& lines)
{
    std::optional<OperatorTable> table = ReadOperatorTable(programFolder, log);
    if (!table)
        return PelmonLoad::NoUserTable;
    // The users are stored before the points are tried, so NoPointDatabase still leaves them
    // filled.
    station.users = std::move(table->users);
    station.currentUser = std::move(table->currentUser);
    station.CurrentUserRights = table->rights;

    const bool loaded = LoadStationPoints(station.state, programFolder, log, lines);
    // Runs after a failed load too, so the index matches the lists as that load left them.
    station.IndexPoints();
    if (!loaded)
        return PelmonLoad::NoPointDatabase;

    // The presets come first because the faceplate index is read into them. Its -1 for an unread
    // station file is not passed on: loading still ends in ScanReady.
    station.state.tables.PresetBlockTables();
    LoadFaceplateIndex(station.state.tables, programFolder, log);
    station.historyStationAddress = ReadHistoryStationAddress(programFolder, lines);
    return PelmonLoad::ScanReady;
}

} // namespace dcs::station::pelmonb
