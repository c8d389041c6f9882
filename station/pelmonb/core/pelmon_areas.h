// The shared memories PelmonB maps at its start: the nine point areas (200000 bytes each), the
// first 5000 bytes of the status area "NSShareMapping", 50000 bytes of each of the eight block
// areas, all read-only, and "GraphName" (100 bytes, read and write), where the operator-action
// handlers leave a picture name or "报警确认" for other programs. An area that does not exist is
// created at its full size (the status area at 50000 bytes), so that the writer and the other
// readers, which open the full size, never find it short.
#pragma once

#include "platform/log/log.h"
#include "platform/shm/shm.h"
#include "station/core/live_value_views.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dcs::station::pelmonb {

inline constexpr std::size_t kNetworkStateView = 5000;
inline constexpr std::size_t kBlockAreaView = 50000;
inline constexpr const char* kGraphNameArea = "GraphName";
inline constexpr std::size_t kGraphNameSize = 100;
inline constexpr const char* kCannotOpenSharedMemory = "打开共享内存失败！";
inline constexpr const char* kCannotMapView = "印射文件失败！";

// The bytes PelmonB views of the status and block areas.
LiveValueViewSizes PelmonViewSizes();

// Writes a text (UTF-8) into a "GraphName" area as GBK, cut after whole characters to one byte
// less than the area, and a terminating zero; the rest of the area is cleared.
void WriteGraphName(std::span<std::uint8_t> area, std::string_view text);

struct PelmonAreas {
    LiveValueViews views;
    SharedMemory graphName;

    // Opens every area; a status area that cannot be had shows "打开共享内存失败！" (it could not
    // be created) or "印射文件失败！" (it exists but cannot be viewed). Other failures leave the
    // area unmapped: the scan skips it, the action handlers write no picture name.
    void Open(Log& log);
    // `WriteGraphName` into the open area; false when it is not open.
    bool WriteGraphName(std::string_view text);
};

} // namespace dcs::station::pelmonb
