// Carrying out the request table.
#include "controller_tools/zalto/requests/request_handler.h"

#include "controller_tools/zalto/requests/remote_request.h"
#include "controller_tools/zalto/requests/state_file_cleanup.h"

namespace dcs::zalto {

// Carries out decoded requests in two stages. Deletions need only the program folder and the log
// and return from the first switch; station commands pass on to the second, which needs registered
// stations. The log and the stations are not owned and must stay valid while requests are handled.
RequestHandler::RequestHandler(std::filesystem::path programFolder, Log& log)
    : m_programFolder(std::move(programFolder)), m_log(log)
{
}

void RequestHandler::handle(ByteView received)
{
    const RequestDecision d = decideRequest(decodeRemoteRequest(received));
    using A = RequestAction;
    switch (d.action) {
    case A::None:
        return;
    case A::DeleteAllInitialConditions:
        // No number means every file of that kind, whereas the next case passes the requested one.
        deleteNodeStateFiles(m_programFolder, StateFileKind::InitialCondition, std::nullopt, m_log);
        return;
    case A::DeleteInitialCondition:
        deleteNodeStateFiles(m_programFolder, StateFileKind::InitialCondition, d.value, m_log);
        return;
    case A::DeleteSnapshots:
        deleteNodeStateFiles(m_programFolder, StateFileKind::Snapshot, std::nullopt, m_log);
        return;
    default:
        break;
    }
    // Checked after the deletions, so those work before any stations are registered.
    if (!m_stations)
        return;
    switch (d.action) {
    case A::StopAll: m_stations->closeAll(StationManager::Origin::Remote); break;
    case A::StopStation: m_stations->stopStation(d.value); break;
    case A::StartAll: m_stations->startAll(); break;
    case A::StartStation: m_stations->startStation(d.value); break;
    default: break;
    }
}

} // namespace dcs::zalto
