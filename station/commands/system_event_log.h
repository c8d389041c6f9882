// The system-event log of the operator commands: the event line of every command (press, keypad
// value, release, double click) in the day's file "\HisData\SysEvent\%Y%m%d.evt" (GBK, appended,
// opened by full path), and the event message to the history station ("HRP", the line's byte
// length zero-filled to three digits, the line; one message per connection to TCP 2700).
#pragma once

#include "platform/bytes/bytes.h"
#include "station/commands/command_link.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dcs::station::commands {

inline constexpr std::uint16_t kHistoryEventPort = 2700;
inline constexpr const char* kHistoryEventPrefix = "HRP";
inline constexpr const char* kButtonPiece = "按钮:";
inline constexpr const char* kSpacedButtonPiece = " 按钮:";
inline constexpr const char* kReleaseMark = "弹起";

// The pieces of one event line (UTF-8), in the order they are written.
struct EventLineParts {
    int page = 0;
    int pageBlock = 0;
    std::int32_t station = 0;
    std::string kindName;                  // block kind or keypad target name
    std::string command;                   // after "命令字:"
    std::optional<std::string> typedValue; // " 值:" and the text as typed
    std::optional<std::string> window;     // " 窗口:" and the window's name
    const char* buttonPiece = nullptr;     // kButtonPiece or kSpacedButtonPiece; null: no button part
    std::string caption;
    bool release = false;                  // "弹起"
    std::string operatorName;
};

// The name of a command block kind 0..7; empty outside.
std::string BlockKindName(int kind);
// The line (UTF-8) with its "\r\n", the time part from the local time of `when`.
std::string SystemEventLine(std::chrono::system_clock::time_point when, const EventLineParts& parts);
// The day's file below the program folder.
std::filesystem::path SystemEventFile(const std::filesystem::path& programFolder,
                                      std::chrono::system_clock::time_point when);
// Appends the line in GBK to the day's file (folders made when missing); false when it cannot be
// written (nothing half-written is left behind the file's end).
bool AppendSystemEventLine(const std::filesystem::path& file, const std::string& lineUtf8);

// The byte length as the history station reads it: "%d", with "00" in front below 10 and "0"
// below 100.
std::string HistoryLengthText(std::size_t length);
// What follows "HRP" in the event message: the length text and the line, in GBK.
std::string HistoryEventText(const std::string& lineUtf8);
// Sends "HRP" + text (bytes as given) to the history station on its port over one connection of
// the link (at the station a CTimeoutSocket with one second); silent when it cannot. False when
// nothing went out.
bool SendEventToHistoryStation(const std::string& text, const std::string& historyStationAddress, CommandLink& link,
                               std::uint16_t port = kHistoryEventPort);
bool SendEventToHistoryStation(const std::string& text, const std::string& historyStationAddress);

} // namespace dcs::station::commands
