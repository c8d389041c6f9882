// Joining the two network maps.
#include "controller_tools/zentoc/core/netmap_merge.h"

#include "controller_tools/zentoc/core/zentoc_messages.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

namespace dcs::zentoc {

// Joins two map files in memory and writes the result in one step. The file chosen for the partner
// must match the localFile that partnerMap gives: netmap.1 for station 7, netmap.2 for station 57.
bool mergeNetmapFiles(const std::filesystem::path& folder, int station, Log& log)
{
    const auto partner = resolvePath(folder, station < 50 ? "\\DPU\\netmap.1" : "\\DPU\\netmap.2");
    const auto own = resolvePath(folder, "\\DPU\\netmap.dpu");
    const auto merged = resolvePath(folder, "\\DPU\\netmap");
    try {
        Bytes joined = readFile(partner);
        const Bytes second = readFile(own);
        joined.insert(joined.end(), second.begin(), second.end());
        // Writing starts only after both reads succeeded, so a missing part cannot touch the older
        // map.
        writeFileAtomic(merged, joined);
        return true;
    } catch (const FileError&) {
        log.Show({notFoundMessage(merged.string()), {}, MessageKind::Warning});
        return false;
    }
}

} // namespace dcs::zentoc
