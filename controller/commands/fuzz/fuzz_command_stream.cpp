// Fuzz entry for the command port's byte stream: the first byte picks the chunk size, the rest is
// cut into frames as a connection would receive it and executed against a small station with
// points and blocks of several kinds, made afresh for every input so that a saved input replays
// alone. The station has its run-file and database copies on disk (written afresh too), so that
// MSF and MDF payloads are applied to them. Nothing may crash or read outside a frame.
#include "controller/commands/command_processor.h"
#include "controller/commands/frame_assembler.h"
#include "controller/commands/tests/command_fixture.h"
#include "controller/load/station_database.h"
#include "controller/testing/point_tables_fixture.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/station_database_fixture.h"
#include "controller/testing/temp_folder.h"

#include <cstdint>
#include <memory>
#include <sstream>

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
    b.add({TypeCode::DTF, 7, {}, {}});              // DTF
    b.add({TypeCode::DEVICEEX, 8, {}, {}});         // DEVICEEX
    const dcs::Bytes runFile = b.bytes();
    // The station database's points (every point kind), and further ones of the tables alone.
    static const fixture::StationDatabaseFixture database = fixture::stationDatabase();
    std::ostringstream trace;
    dcs::controller::PointTables p = dcs::controller::readStationDatabase(database.bytes, "n_RDB_1.rdb", trace);
    p.stationNumber = 1;
    fixture::addAi(p, 1, 0);
    fixture::addAo(p, 2, 0);
    fixture::addDo(p, 3, 0);
    auto station = std::make_unique<fixture::CommandStation>(runFile, std::move(p), 1);
    static const fixture::TempFolder folder("fuzz_command_stream");
    station->tables->settings.runFileCopy = folder.write("n_ps_1.fbd", runFile);
    station->tables->settings.databaseCopy = folder.write("n_RDB_1.rdb", database.bytes);
    return station;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto station = makeStation();
    const std::size_t chunk = 1 + data[0] % 64;
    dcs::controller::FrameAssembler frames;
    for (std::size_t at = 1; at < size && !frames.failed(); at += chunk) {
        const std::size_t n = std::min(chunk, size - at);
        for (auto& f : frames.add(dcs::ByteView(data + at, n)))
            station->queue.append({std::move(f), 1});
    }
    std::lock_guard l(station->lock);
    station->scan->run();
    return 0;
}
