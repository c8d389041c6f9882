// Fuzz entry for the point server's requests: any bytes a client sends (up to one receive) are
// answered without a crash, with a reply of 0, 1, 2 or 4 bytes or the close; a register block of
// any code and length maps without reading past its registers.
#include "gateways/qv_xdb/core/point_service.h"

#include <cstdlib>

namespace {

using namespace dcs;
using namespace dcs::qvxdb;

struct Quiet : Log {
    void Show(const Message&) override {}
};

struct Served {
    PointTable table;
    LiveValueViews views; // not mapped: reads of known points reply as unknown
    WriteLists writes{[](const protocol::LauncherWriteList&) {}, [] { return 0; }};
    Quiet quiet;
    Broadcaster broadcast{quiet};
    ExportLists exports;
    PointService service{table, views, writes, broadcast, exports, quiet};
    Served()
    {
        table.assign({{pointName("AM1"), 1, PointKind::AM, 0}, {pointName("DM1"), 2, PointKind::DM, 0},
                      {pointName("AI1"), 3, PointKind::AI, 0}},
                     "");
        table.SortPointTable();
        for (auto& list : exports) {
            list.am = {{"AM1", 100.0, 0.0, 1}, {"DM1", 1.0, 0.0, 0}};
            list.dm = {{"DM1", 1}, {"AM1", 0}};
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Served served;
    const ByteView request(data, std::min<std::size_t>(size, kMaxRequest));
    Bytes reply;
    const int n = served.service.HandleRequest(request, reply);
    if (n != kCloseConnection && (n < 0 || static_cast<std::size_t>(n) != reply.size() || n > 4))
        std::abort();
    if (size >= 4) {
        std::vector<std::uint16_t> registers((size - 4) / 2);
        for (std::size_t i = 0; i < registers.size(); ++i)
            registers[i] = static_cast<std::uint16_t>(data[4 + 2 * i] | (data[5 + 2 * i] << 8));
        served.service.OnRegisterBlock(loadLE<std::int32_t>(data), registers);
    }
    served.broadcast.ResetBroadcast();
    return 0;
}
