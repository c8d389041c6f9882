// The messages PelmonB's main frame takes from other programs (through its window class,
// platform/ipc, same-user peers only): the registered "NSGetData" (the station and network status
// changed: copy it into the station status records), "GetData" and "Graph" (nothing), and the
// copy-data messages "LR77" (a point record changed), "MR77" (alarms acknowledged, then the
// active view redraws its blinking objects) and "NR77" (show a picture in the last-focused picture
// window). What follows on the windows is the shell's, through the hooks.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/ipc/window_message.h"
#include "platform/log/log.h"
#include "station/pelmonb/core/pelmon_station.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace dcs::station::pelmonb {

inline constexpr std::string_view kNSGetData = "NSGetData";
inline constexpr std::string_view kGetData = "GetData";
inline constexpr std::string_view kGraph = "Graph";
inline constexpr std::uint32_t kPointUpdateTag = ipc::copyDataTag("LR77");
inline constexpr std::uint32_t kAcknowledgeTag = ipc::copyDataTag("MR77");
inline constexpr std::uint32_t kShowPictureTag = ipc::copyDataTag("NR77");
// The longest picture name of an "NR77" message (GBK bytes, without its terminator).
inline constexpr std::size_t kRequestedNameMaxBytes = 99;

struct FrameHooks {
    // After "MR77": redraw the blinking objects of the active view.
    std::function<void()> refreshBlinkingObjects;
    // After "NR77": show the requested picture name in the last-focused picture window.
    std::function<void()> showRequestedPicture;
};

// `CMainFrame::OnNSGetData`: the status area's blocks into the status records of the stations of
// the list; nothing without a view.
void OnNSGetData(PelmonStation& station, ByteView statusArea);

// `CMainFrame::OnCopyData`: "LR77", "MR77", "NR77"; other tags change nothing. A packet out of
// its bounds ("LR77" above 1000 bytes or short of its kind, "MR77" above 12000 bytes or short of
// its entries or with more than 1000, "NR77" above 99 bytes) is ignored with one log line.
void OnCopyData(PelmonStation& station, std::uint32_t tag, ByteView data, const FrameHooks& hooks, Log& log);

// A message to the main frame's window; false when it is none of the frame's.
bool OnFrameMessage(PelmonStation& station, ByteView statusArea, const ipc::WindowMessage& message,
                    const FrameHooks& hooks, Log& log);

} // namespace dcs::station::pelmonb
