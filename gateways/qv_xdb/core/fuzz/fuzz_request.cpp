// Fuzz entry for the point server's requests: any bytes a client sends (up to one receive) are
// answered without a crash, with a reply of 0, 1, 2 or 4 bytes or the close; a register block of
// any code and length maps without reading past its registers. The table holds every way a name
// is looked up: short whole tags, whole tags longer than the 8 bytes a write request holds, an
// 8-byte name that begins one tag only, one that begins two (and one that is a whole tag and
// begins another as well), and a tag that two lists share; the export lists name points the same
// ways.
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
        table.assign({{pointName("AM1"), 1, PointKind::AM, 0},
                      {pointName("DM1"), 2, PointKind::DM, 0},
                      {pointName("AI1"), 3, PointKind::AI, 0},
                      {pointName("LAB10CP001"), 4, PointKind::AM, 1}, // alone behind "LAB10CP0"
                      {pointName("LAB10AP001"), 5, PointKind::AM, 2}, // "LAB10AP0" begins both
                      {pointName("LAB10AP002"), 6, PointKind::DM, 1},
                      {pointName("LAB10AA1"), 7, PointKind::DM, 2}, // a whole tag that begins another
                      {pointName("LAB10AA1X"), 8, PointKind::AM, 3},
                      {pointName("TWICE"), 9, PointKind::AI, 1}, // in two lists
                      {pointName("TWICE"), 10, PointKind::AM, 4}},
                     "");
        table.SortPointTable();
        for (auto& list : exports) {
            list.am = {{"LAB10CP0", 100.0, 0.0, 1}, {"LAB10AP0", 100.0, 0.0, 0}, {"AM1", 100.0, 0.0, 1},
                       {"DM1", 1.0, 0.0, 0}, {"LAB10AA1", 1.0, 0.0, 0}};
            list.dm = {{"DM1", 1}, {"LAB10AP0", 0}, {"AM1", 0}, {"LAB10CP0", 1}};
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
