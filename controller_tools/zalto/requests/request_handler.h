// What the manager does with a received request: deletions at any time, station commands only once
// the dialog has registered its stations (after a successful dialog start).
#pragma once

#include "controller_tools/zalto/core/station_manager.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"

#include <filesystem>

namespace dcs::zalto {

class RequestHandler {
public:
    RequestHandler(std::filesystem::path programFolder, Log& log);

    // The dialog's stations; null: RUN requests do nothing.
    void registerStations(StationManager* stations) { m_stations = stations; }

    // Acts on the bytes one connection delivered.
    void handle(ByteView received);

private:
    std::filesystem::path m_programFolder;
    Log& m_log;
    StationManager* m_stations = nullptr;
};

} // namespace dcs::zalto
