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
// The text of a line whose point has returned to normal.
inline constexpr std::string_view kRestoredText = "恢复";
// The tag of an empty line of the displayed list.
inline constexpr std::string_view kEmptyAlarmTag = "--";

// `text` replaced by the text of each limit bit of an analog status word (0x04 high, 0x08 low,
// 0x10 high-high, 0x20 low-low), the later bit winning.
inline std::string_view LimitAlarmText(std::int32_t status, std::string_view text)
{
    if (status & 0x04)
        text = kHighText;
    if (status & 0x08)
        text = kLowText;
    if (status & 0x10)
        text = kHighHighText;
    if (status & 0x20)
        text = kLowLowText;
    return text;
}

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
    // Filled by the alarm-list objects from the point's record.
    std::int32_t station = 0;
    std::int32_t card = 0;      // 0 for AM and DM
    std::int32_t priority = 0;  // 0 普通, 1 次急, 2 紧急, 3 特急
    double crossedLimit = 0;    // the limit the status bits name (analog)
    double highLimit = 0, lowLimit = 0, highHighLimit = 0, lowLowLimit = 0;
    std::int32_t alarmValue = 0; // the state that raises the alarm (digital)
    std::int32_t restored = 0;   // 1 while the line shows "恢复"
};

struct NewAlarmTable {
    static constexpr std::size_t kEntries = 100;
    // The count stops here: later alarms of the same refresh overwrite the entry at this index.
    static constexpr std::int32_t kMaxCount = 99;
    std::int32_t count = 0;
    std::array<AlarmEntry, kEntries> entries{};
};

// The station-wide list of the last alarms the alarm-list objects showed (`DisplayedAlarmList`):
// index 99 the newest, index 0 the oldest; shared by every alarm-list object of every picture.
struct DisplayedAlarmList {
    static constexpr std::size_t kEntries = 100;
    std::array<AlarmEntry, kEntries> entries{};
    // Every entry empty: tag "--" (kind 0, number 0).
    void Clear()
    {
        entries.fill(AlarmEntry{});
        for (AlarmEntry& e : entries)
            e.name = kEmptyAlarmTag;
    }
};

} // namespace dcs::station
