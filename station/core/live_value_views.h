// The eighteen live-value areas as an operator station views them, read-only: "SharedMapping1".."9"
// (200000 bytes), "NSShareMapping" (50000), "DeviceName" (50000) and the seven other block areas
// (200000); a station may view fewer bytes of the status and block areas (PelmonB). An area that
// does not exist is created zero-filled at its full size first, so that a later reader of the full
// size finds it whole; an area whose view fails (too small, not to be had) reads as zeros of the
// view's size, so that every reader sees a view of the size it asked for.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"

#include <array>
#include <string>

namespace dcs::station {

// The bytes a station views of the status area and of each block area.
struct LiveValueViewSizes {
    std::size_t networkState = protocol::kNetworkStateAreaSize;
    std::array<std::size_t, protocol::kBlockAreaCount> blockAreas = protocol::kBlockAreaSizes;
};

class LiveValueViews {
public:
    // Opens (or creates) every area; `failed` counts the views that read as zeros.
    void Open(const LiveValueViewSizes& sizes = {});
    void Close();

    ByteView PointArea(std::size_t kind) const { return m_pointViews[kind]; }
    ByteView NetworkState() const { return m_networkView; }
    ByteView BlockArea(std::size_t kind) const { return m_blockViews[kind]; }
    // Whether the area was mapped (false: it reads as zeros).
    bool PointAreaMapped(std::size_t kind) const { return m_points[kind].isOpen(); }
    bool NetworkStateMapped() const { return m_network.isOpen(); }
    bool BlockAreaMapped(std::size_t kind) const { return m_blocks[kind].isOpen(); }
    std::size_t failed() const { return m_failed; }

private:
    ByteView open(SharedMemory& area, const char* name, std::size_t fullSize, std::size_t viewSize);

    std::array<SharedMemory, protocol::kPointAreaCount> m_points;
    SharedMemory m_network;
    std::array<SharedMemory, protocol::kBlockAreaCount> m_blocks;
    std::array<ByteView, protocol::kPointAreaCount> m_pointViews{};
    ByteView m_networkView;
    std::array<ByteView, protocol::kBlockAreaCount> m_blockViews{};
    std::size_t m_failed = 0;
};

} // namespace dcs::station
