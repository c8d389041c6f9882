// Graphic's program-wide values.
#include "graphic_editor/doc/graphic_globals.h"

#include "graphic_editor/doc/project_paths.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "pointdb/point_database.h"

namespace dcs::graphics {

std::string g_lastPictureFile;
std::int32_t g_currentLevel = 0;
std::string g_currentParentName;
std::vector<std::int32_t> g_stationNumbers;

void LoadProjectPoints(Log& log)
{
    const LoadResult r =
        loadPointDatabaseFile(g_pointDatabase, resolvePath(g_workingFolder, "Project\\Database\\Rdb_e.rdb"));
    // The user reads what went wrong with the file in Chinese; the reader's own account of it goes
    // to standard error.
    if (!r.ok() && r.status != LoadResult::Status::NotFound) {
        const std::string text = pointDatabaseFailureText(r);
        if (r.message != text)
            StreamLog().message(r.message);
        log.Show(Message{text, "", MessageKind::Error});
    }
    g_stationNumbers.clear();
    g_stationNumbers.reserve(g_pointDatabase.listNodeProp.GetCount());
    for (const auto& node : g_pointDatabase.listNodeProp)
        if (node)
            g_stationNumbers.push_back(node->m_station);
}

} // namespace dcs::graphics
