// State files (initial conditions and snapshots) as the load reads them: decode, then restore into
// a small station with points and blocks of several kinds, built once and given back as built
// before every input, so that a saved input replays alone.
#include "controller/load/run_file_loader.h"
#include "platform/file/file.h"
#include "controller/state/state_files.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/tables_snapshot.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

using dcs::runfile::TypeCode;

namespace {

std::unique_ptr<dcs::controller::ControllerTables> station()
{
    auto tables = std::make_unique<dcs::controller::ControllerTables>();
    dcs::controller::ControllerTables& s = *tables;
    fixture::RunFileBuilder b;
    b.add({TypeCode::ADD, 10, {}, {1, 2, 0, 0, 1, 1, 1, 1}}).add({TypeCode::DEVICE, 11, {}, {}}).add({TypeCode::STEPCTL, 12, {}, {}}).add({TypeCode::ADD, 13, {{10, 1}}, {}});
    std::ostringstream trace;
    s.blocks = dcs::controller::readControlProgram(b.bytes(), "ps_1.fbd", trace);
    s.index = dcs::controller::BlockIdIndex(s.blocks);
    for (std::int32_t id : {1, 2, 2}) {
        dcs::controller::AiPointRecord r;
        r.pointId = id;
        s.points.ai.records.push_back(r);
        s.points.ai.states.emplace_back();
        dcs::controller::DmPointRecord d;
        d.pointId = id;
        s.points.dm.records.push_back(d);
        s.points.dm.states.emplace_back();
    }
    return tables;
}

// The station as built.
dcs::controller::ControllerTables& freshStation()
{
    static const auto tables = station();
    static fixture::TablesSnapshot built(*tables);
    built.restore(*tables);
    return *tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto image = dcs::controller::decodeStateFile(dcs::ByteView(data, size));
        dcs::controller::restoreState(freshStation(), image);
    } catch (const dcs::controller::StateFileError&) {
    }
    return 0;
}
