// Opening PelmonB's shared memories and writing "GraphName".
#include "station/pelmonb/core/pelmon_areas.h"

#include "platform/text/text.h"
#include "protocol/network_state_area.h"

#include <algorithm>
#include <cstring>

namespace dcs::station::pelmonb {

LiveValueViewSizes PelmonViewSizes()
{
    LiveValueViewSizes sizes;
    sizes.networkState = kNetworkStateView;
    sizes.blockAreas.fill(kBlockAreaView);
    return sizes;
}

void WriteGraphName(std::span<std::uint8_t> area, std::string_view text)
{
    // An empty span has to leave here, because area.size() - 1 below would wrap round to a huge
    // length.
    if (area.empty())
        return;
    const std::string gbk = utf8ToGbk(text);
    // One byte is held back, so a 100-byte area takes at most 99 bytes of text and the fill below
    // writes at least one zero.
    const std::string_view cut = gbkWholePrefix(gbk, area.size() - 1);
    std::memcpy(area.data(), cut.data(), cut.size());
    std::fill(area.begin() + static_cast<std::ptrdiff_t>(cut.size()), area.end(), std::uint8_t{0});
}

void PelmonAreas::Open(Log& log)
{
    views.Open(PelmonViewSizes());
    if (!views.NetworkStateMapped())
        log.Show(Message{SharedMemory::exists(protocol::kNetworkStateAreaName) ? kCannotMapView
                                                                               : kCannotOpenSharedMemory,
                         "", MessageKind::Warning});
    try {
        graphName = SharedMemory::createOrOpen(kGraphNameArea, kGraphNameSize);
    } catch (const ShmError& e) {
        // Leaves the member closed, the state that the member WriteGraphName tests before it
        // touches the bytes.
        graphName.close();
        log.message(std::string("\"") + kGraphNameArea + "\": " + e.what());
    }
}

bool PelmonAreas::WriteGraphName(std::string_view text)
{
    if (!graphName.isOpen())
        return false;
    // The smaller size keeps the write within kGraphNameSize and within a shorter mapping. The
    // name is qualified because the member hides the free function.
    pelmonb::WriteGraphName(graphName.bytes().first(std::min(graphName.size(), kGraphNameSize)), text);
    return true;
}

} // namespace dcs::station::pelmonb
