// Where the history data files lie: the folders under "\HisData" and the names formed from the
// local time of the history station.
//
// | family          | folder            | name           | a new file every |
// |-----------------|-------------------|----------------|------------------|
// | NormalAnalog    | "\HisData\Normal" | "A%y%m%d%H.rec"| hour             |
// | NormalDigital   | "\HisData\Normal" | "D%y%m%d%H.rec"| hour             |
// | Alarm           | "\HisData\Alarm"  | "%Y%m.am"      | month            |
// | Hour            | "\HisData\Hour"   | "h%y%m.rec"    | month            |
// | Day             | "\HisData\Day"    | "%Y.rec"       | year             |
// | Recall          | "\HisData\Memory" | "%Y%m%d.mem"   | day              |
//
// Paths are formed from a base folder taken once at start (the program folder); nothing here
// changes the process's current folder.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace dcs::history {

enum class HistoryFileFamily { NormalAnalog, NormalDigital, Alarm, Hour, Day, Recall };

inline constexpr std::array<HistoryFileFamily, 6> kHistoryFileFamilies = {
    HistoryFileFamily::NormalAnalog, HistoryFileFamily::NormalDigital, HistoryFileFamily::Alarm,
    HistoryFileFamily::Hour,         HistoryFileFamily::Day,           HistoryFileFamily::Recall,
};

// The calendar fields of a stored time (int32 seconds since 1970 UTC) in the local time zone.
std::tm localCalendar(std::int32_t time);

class HistoryFolders {
public:
    explicit HistoryFolders(std::filesystem::path programFolder) : m_base(std::move(programFolder)) {}

    const std::filesystem::path& base() const { return m_base; }
    // The family's folder below the base (existing folders found without regard to case).
    std::filesystem::path folder(HistoryFileFamily family) const;
    // The file that holds the family's units of this moment: in that folder, by its exact name.
    std::filesystem::path file(HistoryFileFamily family, std::int32_t time) const;

    // The family's file name for the moment, in local time ("A24010512.rec").
    static std::string fileName(HistoryFileFamily family, std::int32_t time);
    // "\HisData\Normal" and so on.
    static const char* folderName(HistoryFileFamily family);

private:
    std::filesystem::path m_base;
};

} // namespace dcs::history
