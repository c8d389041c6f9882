// The alarms that arose in one display refresh (`NewAlarmTable`), read by the alarm-list objects,
// which move them into their own list and fill the rest of each entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dcs::station {

// The texts of a new alarm.
inline constexpr std::string_view kAlarmText = "报警";
inline constexpr std::string_view kForcedText = "强制";
inline constexpr std::string_view kHighText = "上限越限";
inline constexpr std::string_view kLowText = "下限越限";
inline constexpr std::string_view kHighHighText = "上上限越限";
inline constexpr std::string_view kLowLowText = "下下限越限";
inline constexpr std::string_view kBadText = "坏值";

struct AlarmEntry {
    std::int32_t digital = 0; // 0 for AI TC RT AM, 1 for DI DM
    std::int32_t pointNumber = 0;
    // Filled by the alarm-list objects.
    std::int32_t group = 0;
    std::int32_t level = 0;
    std::string name;
    std::string description;
    std::int32_t status = 0;
    std::string_view alarmText; // one of the texts above
    double analogValue = 0;
    double digitalValue = 0;
    std::int32_t alarmTime = 0;
    std::int32_t pointKind = 0; // live-value kind order
    std::int32_t bad = 0;       // raised with a bad-value bit (written by PelmonB's scan)
    std::int32_t forced = 0;
};

struct NewAlarmTable {
    static constexpr std::size_t kEntries = 100;
    // The count stops here: later alarms of the same refresh overwrite the entry at this index.
    static constexpr std::int32_t kMaxCount = 99;
    std::int32_t count = 0;
    std::array<AlarmEntry, kEntries> entries{};
};

} // namespace dcs::station
