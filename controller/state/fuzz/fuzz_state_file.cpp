// State files (initial conditions and snapshots) as the load reads them: decode, then restore into
// a small station with points and blocks of several kinds.
#include "controller/load/run_file_loader.h"
#include "platform/file/file.h"
#include "controller/state/state_files.h"
#include "controller/testing/run_file_builder.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

using dcs::runfile::TypeCode;

namespace {

dcs::controller::ControllerTables& station()
{
    static dcs::controller::ControllerTables t = [] {
        dcs::controller::ControllerTables s;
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
        return s;
    }();
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto image = dcs::controller::decodeStateFile(dcs::ByteView(data, size));
        dcs::controller::restoreState(station(), image);
    } catch (const dcs::controller::StateFileError&) {
    }
    return 0;
}
