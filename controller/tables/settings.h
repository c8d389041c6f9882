// Process-wide settings of the controller process, filled once at start-up (load/settings_reader.h)
// from the command line ("test  <station>"), the program folder and the controller address file
// Zalto.txt, and read by every part of the running controller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dcs::controller {

inline constexpr std::int32_t kStationStatusPort = 2672;
inline constexpr std::int32_t kControllerStatusPort = 3333;
inline constexpr std::int32_t kIoValuePort = 2666;
inline constexpr std::int32_t kBlockMonitorPort = 2667;
inline constexpr std::int32_t kNexloPort = 6401;

struct ControllerSettings {
    std::string stationText;
    std::int32_t stationNumber = 0;
    std::filesystem::path programFolder;
    std::filesystem::path runFile;          // PROJECT\Fbd\ps_<n>.fbd
    std::filesystem::path stationDatabase;  // PROJECT\DataBase\RDB_<n>.rdb
    std::filesystem::path runFileCopy;      // PROJECT\Fbd\n_ps_<n>.fbd
    std::filesystem::path databaseCopy;     // PROJECT\DataBase\n_RDB_<n>.rdb
    std::filesystem::path workingFolder;    // ZALTO
    std::int32_t stationStatusPort = kStationStatusPort;
    std::int32_t controllerStatusPort = kControllerStatusPort;
    std::int32_t ioValuePort = kIoValuePort;
    std::int32_t blockMonitorPort = kBlockMonitorPort;
    std::int32_t nexloPort = kNexloPort;
    std::int32_t commandPort = 0; // 6300 + station
    std::int32_t inputPort = 0;   // 6600 + station
    // Line 3 of Zalto.txt: destination of every datagram; line 5: the simulator host.
    std::string outputDestinationAddress;
    std::string simulatorHostAddress;
    // Every line of Zalto.txt as start-up read it (the command port allows their addresses).
    std::vector<std::string> addressFileLines;
};

} // namespace dcs::controller
