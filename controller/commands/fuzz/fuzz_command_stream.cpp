// Fuzz entry for the command port's byte stream: the first byte picks the chunk size, the rest is
// cut into frames as a connection would receive it and executed against a small station with
// points and blocks of several kinds. The station is built once and given back as built before
// every input (its tables, flags, scan and logs), so that a saved input replays alone. It has its
// run-file and database copies on disk (in memory where /dev/shm exists; written again whenever
// an input changed them), so that MSF and MDF payloads are applied to them. Nothing may crash or
// read outside a frame.
#include "controller/commands/command_processor.h"
#include "controller/commands/frame_assembler.h"
#include "controller/commands/tests/command_fixture.h"
#include "controller/load/station_database.h"
#include "controller/testing/point_tables_fixture.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/station_database_fixture.h"
#include "controller/testing/tables_snapshot.h"
#include "controller/testing/temp_folder.h"
#include "platform/file/file.h"

#include <cstdint>
#include <memory>
#include <sstream>

using dcs::runfile::TypeCode;

namespace {

struct Station {
    std::unique_ptr<fixture::CommandStation> station;
    std::unique_ptr<fixture::TablesSnapshot> tables;
    dcs::Bytes runFile;
    dcs::Bytes database;
};

Station makeStation()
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
    Station s;
    s.runFile = b.bytes();
    // The station database's points (every point kind), and further ones of the tables alone.
    s.database = fixture::stationDatabase().bytes;
    std::ostringstream trace;
    dcs::controller::PointTables p = dcs::controller::readStationDatabase(s.database, "n_RDB_1.rdb", trace);
    p.stationNumber = 1;
    fixture::addAi(p, 1, 0);
    fixture::addAo(p, 2, 0);
    fixture::addDo(p, 3, 0);
    s.station = std::make_unique<fixture::CommandStation>(s.runFile, std::move(p), 1);
    static const fixture::TempFolder folder("fuzz_command_stream",
                                            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "");
    s.station->tables->settings.runFileCopy = folder.path / "n_ps_1.fbd";
    s.station->tables->settings.databaseCopy = folder.path / "n_RDB_1.rdb";
    s.tables = std::make_unique<fixture::TablesSnapshot>(*s.station->tables);
    return s;
}

// A file as built, written again only when an input has changed it.
void restoreFile(const std::filesystem::path& file, const dcs::Bytes& bytes)
{
    try {
        if (dcs::readFile(file) == bytes)
            return;
    } catch (const dcs::FileError&) {
    }
    dcs::writeFileAtomic(file, bytes);
}

// The station as built: tables, flags, a scan that has not run, empty logs, its files on disk.
fixture::CommandStation& freshStation()
{
    static Station s = makeStation();
    fixture::CommandStation& c = *s.station;
    s.tables->restore(*c.tables);
    const dcs::controller::ControllerFlags fresh;
    for (auto [to, from] : {std::pair{&c.flags.run, &fresh.run}, {&c.flags.icLoading, &fresh.icLoading},
                            {&c.flags.snapshotLoading, &fresh.snapshotLoading}, {&c.flags.icSaving, &fresh.icSaving},
                            {&c.flags.snapshotSaving, &fresh.snapshotSaving},
                            {&c.flags.receiveEnabled, &fresh.receiveEnabled}})
        to->store(from->load());
    auto processCommands = std::move(c.scan->processCommands);
    c.scan = std::make_unique<dcs::controller::Scan>(*c.tables, c.flags, c.trace, [] { return 1700000000; });
    c.scan->processCommands = std::move(processCommands);
    for (std::ostringstream* out : {&c.trace, &c.commandTrace})
        out->str("");
    c.log.clear();
    restoreFile(c.tables->settings.runFileCopy, s.runFile);
    restoreFile(c.tables->settings.databaseCopy, s.database);
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    fixture::CommandStation& station = freshStation();
    const std::size_t chunk = 1 + data[0] % 64;
    dcs::controller::FrameAssembler frames;
    for (std::size_t at = 1; at < size && !frames.failed(); at += chunk) {
        const std::size_t n = std::min(chunk, size - at);
        for (auto& f : frames.add(dcs::ByteView(data + at, n)))
            station.queue.append({std::move(f), 1});
    }
    std::lock_guard l(station.lock);
    station.scan->run();
    return 0;
}
