// Fuzz entry for the command port's byte stream: the first byte picks the chunk size, the rest is
// cut into frames as a connection would receive it and executed against a small station with
// points and blocks of several kinds. Nothing may crash or read outside a frame.
#include "controller/commands/command_processor.h"
#include "controller/commands/frame_assembler.h"
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/point_tables_fixture.h"
#include "controller/testing/run_file_builder.h"

#include <cstdint>
#include <memory>

using dcs::runfile::TypeCode;

namespace {

std::unique_ptr<fixture::CommandStation> makeStation()
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::STEP, 1, {}, {0, 1, 2, 3}});    // STEP
    b.add({TypeCode::ADD, 2, {{1, 1}}, {}});        // ADD
    b.add({TypeCode::ANMS, 3, {}, {}});             // ANMS
    b.add({TypeCode::DSETPOINT, 4, {}, {1, 0, 2}});      // DSETPOINT
    b.add({TypeCode::CTF1, 5, {}, {}});             // CTF1
    b.add({TypeCode::DEVICE, 6, {}, {}});             // DEVICE
    dcs::controller::PointTables p;
    p.stationNumber = 1;
    fixture::addAi(p, 1, 0);
    fixture::addAo(p, 2, 0);
    fixture::addDo(p, 3, 0);
    return std::make_unique<fixture::CommandStation>(b.bytes(), std::move(p), 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static auto station = makeStation();
    const std::size_t chunk = 1 + data[0] % 64;
    dcs::controller::FrameAssembler frames;
    for (std::size_t at = 1; at < size && !frames.failed(); at += chunk) {
        const std::size_t n = std::min(chunk, size - at);
        for (auto& f : frames.add(dcs::ByteView(data + at, n)))
            station->queue.append({std::move(f), 1});
    }
    std::lock_guard l(station->lock);
    station->scan->run();
    station->logText.str("");
    station->commandTrace.str("");
    return 0;
}
