// Uploads arbitrary run-file bytes into a small compiled plant: refused or read, never a crash.
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/compiler/upload.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace dcs;
using namespace dcs::diagram;

// Drops the messages an upload shows, so refused inputs produce no output.
struct Quiet : Log {
    void Show(const Message&) override {}
};

} // namespace

// Builds a new document for each input, so nothing one upload changes can reach the next. AI feeds
// PID feeds AO, while the network input stays unwired, which gives the records both connected and
// unconnected blocks to meet.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& ai = b.Place<CIoAi>(1, 100, -100);          // 1
    auto& pid = b.Place<CControlPid>(1, 250, -200, 70, 190); // 2
    auto& ao = b.Place<CIoAo>(1, 400, -100);          // 3
    auto& net = b.Place<CIoNetAi>(1, 100, -300, 80, 20); // 4
    net.m_sourceStation = 50;
    b.Wire(ai, 1, pid, 1);
    b.Wire(pid, 1, ao, 1);
    Quiet quiet;
    UploadRunRecords(doc, dcs::ByteView(data, size), "/nonexistent", quiet);
    return 0;
}
