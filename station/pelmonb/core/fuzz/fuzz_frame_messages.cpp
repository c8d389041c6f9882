// Fuzz target: copy-data messages to PelmonB's main frame from other programs. The first byte picks
// the tag ("LR77", "MR77", "NR77" or another), the rest is the message's data.
#include "station/core/testing/area_images.h"
#include "station/pelmonb/core/frame_messages.h"

#include <array>
#include <memory>

namespace {

dcs::station::pelmonb::PelmonStation& station()
{
    static const auto s = [] {
        auto made = std::make_unique<dcs::station::pelmonb::PelmonStation>();
        dcs::PointDatabase& db = made->state.database;
        for (std::int32_t n : {0, 1, 5, 0x3030}) {
            using dcs::station::test::AddPoint;
            AddPoint(db.listDataAI, n), AddPoint(db.listDataTC, n), AddPoint(db.listDataRT, n);
            AddPoint(db.listDataAO, n), AddPoint(db.listDataDI, n), AddPoint(db.listDataDO, n);
            AddPoint(db.listDataAM, n), AddPoint(db.listDataDM, n), AddPoint(db.listDataTM, n);
        }
        made->state.points.Load(db);
        made->IndexPoints();
        return made;
    }();
    return *s;
}

struct NoLog : dcs::Log {
    void Show(const dcs::Message&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::station::pelmonb;
    if (size == 0)
        return 0;
    constexpr std::array<std::uint32_t, 4> tags = {kPointUpdateTag, kAcknowledgeTag, kShowPictureTag,
                                                   dcs::ipc::copyDataTag("XR77")};
    NoLog log;
    OnCopyData(station(), tags[data[0] % tags.size()], dcs::ByteView(data + 1, size - 1), FrameHooks{}, log);
    return 0;
}
