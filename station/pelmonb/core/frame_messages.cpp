// The main frame's messages.
#include "station/pelmonb/core/frame_messages.h"

#include "platform/text/text.h"
#include "station/core/copy_data_packets.h"

#include <algorithm>
#include <string>

namespace dcs::station::pelmonb {

namespace {

// The tag is passed as text because the numeric tag would not be readable in the log.
void ignored(Log& log, std::string_view tag, std::size_t bytes)
{
    log.message("copy-data \"" + std::string(tag) + "\" of " + std::to_string(bytes) + " bytes ignored: out of its bounds");
}

} // namespace

void OnNSGetData(PelmonStation& station, ByteView statusArea) { station.state.tables.TakeNetworkState(statusArea); }

void OnCopyData(PelmonStation& station, std::uint32_t tag, ByteView data, const FrameHooks& hooks, Log& log)
{
    if (tag == kPointUpdateTag) {
        if (ApplyPointUpdate(station.state.database, data) == PacketResult::Ignored)
            ignored(log, "LR77", data.size());
    } else if (tag == kAcknowledgeTag) {
        // The redraw hook runs only when the acknowledgement was applied; a packet out of its
        // bounds leaves the picture as it is.
        if (ApplyAlarmAcknowledgement(station.state.points, data) == PacketResult::Ignored)
            ignored(log, "MR77", data.size());
        else if (hooks.refreshBlinkingObjects)
            hooks.refreshBlinkingObjects();
    } else if (tag == kShowPictureTag) {
        // The terminator is optional: without a zero byte the whole data is the name, and bytes
        // after the first zero are dropped.
        const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
        const std::string_view text(reinterpret_cast<const char*>(data.data()),
                                    static_cast<std::size_t>(end - data.begin()));
        // Measured on the GBK bytes before conversion: 99 pass, 100 are logged and dropped, and
        // the earlier requested name stays.
        if (text.size() > kRequestedNameMaxBytes) {
            ignored(log, "NR77", data.size());
            return;
        }
        // Stored before the hook is called, since the hook takes no argument and the name has to
        // be in the station by then.
        station.requestedPictureName = gbkToUtf8(text);
        if (hooks.showRequestedPicture)
            hooks.showRequestedPicture();
    }
}

bool OnFrameMessage(PelmonStation& station, ByteView statusArea, const ipc::WindowMessage& message,
                    const FrameHooks& hooks, Log& log)
{
    if (message.name == kNSGetData) {
        OnNSGetData(station, statusArea);
        return true;
    }
    // These two count as handled although they change nothing, so the caller does not take them
    // for foreign messages.
    if (message.name == kGetData || message.name == kGraph)
        return true;
    if (message.name == ipc::kCopyData) {
        // The tag arrives in lParam and is narrowed to the 32 bits that the tag constants have.
        OnCopyData(station, static_cast<std::uint32_t>(message.lParam), message.data, hooks, log);
        return true;
    }
    return false;
}

} // namespace dcs::station::pelmonb
