// The relation document: new table, opening, saving.
#include "simulator/document/nexlo_doc.h"
#include "platform/file/file.h"
#include "simulator/points/read_point_database.h"

#include <system_error>

namespace dcs::simulator {

namespace {

// Builds the relation document for a new table or from a file, and saves it. Both builds hold the
// ready flag at 0 while they empty the document, stop the station monitor, read the point database
// and reset links and rows; restarting the monitor and setting the flag come last. Opening first
// parses into a separate table and settles the database, so a failure there leaves the current
// table in place.
bool fileExists(const std::filesystem::path& p)
{
    // The error_code overload does not throw: a path that cannot be queried counts as absent, as
    // an empty one does.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

// Holds the ready flag at 0 while the document is rebuilt; gives the old value back when the
// rebuild is given up.
class NotReady {
public:
    // The exchange sets 0 and keeps the old value in one step. A document at 1 whose file fails to
    // load thus goes back to 1 in the destructor; one at 0 stays at 0.
    explicit NotReady(std::atomic<std::int32_t>& ready) : m_ready(ready), m_before(ready.exchange(0)) {}
    ~NotReady()
    {
        if (!m_done)
            m_ready = m_before;
    }
    void done()
    {
        m_ready = 1;
        m_done = true;
    }

private:
    std::atomic<std::int32_t>& m_ready;
    std::int32_t m_before;
    bool m_done = false;
};

} // namespace

CNexloDoc::CNexloDoc(DocumentServices services) : m_services(std::move(services))
{
    // From here on log and addresses are used without a null check; the callbacks and
    // stationStates may stay empty and are tested at each use.
    if (!m_services.log)
        m_services.log = &m_ownLog;
    if (!m_services.addresses)
        m_services.addresses = &m_ownAddresses;
    ResetRowPositions();
}

void CNexloDoc::message(const std::string& text) const { m_services.log->message(text); }

void CNexloDoc::DeleteContents()
{
    RemoveAllPoints();
    m_stations.clear();
    m_listRelation.RemoveAll();
    m_listCheck.clear();
}

void CNexloDoc::ResetRowPositions()
{
    // First above last stands for an empty range: 1000000 and -1 hold until real rows are
    // recorded.
    m_firstRow.fill(1000000);
    m_lastRow.fill(-1);
}

void CNexloDoc::ReadPointDatabase()
{
    simulator::ReadPointDatabase(m_services.databasePath ? m_services.databasePath() : std::filesystem::path(), *this,
                                 m_stations, *m_services.addresses, *m_services.log);
}

void CNexloDoc::ReleaseVanishedSimulatorLinks()
{
    simulator::ReleaseVanishedSimulatorLinks(*this, *this,
                                             m_services.simulatorTables ? m_services.simulatorTables() : SimulatorTables{});
}

void CNexloDoc::StopStationMonitor() { call(m_services.stopStationMonitor); }

void CNexloDoc::StartStationMonitor()
{
    InitStationStates();
    call(m_services.startStationMonitor);
}

void CNexloDoc::InitStationStates()
{
    if (!m_services.stationStates)
        return;
    std::vector<StationAddress> stations;
    // The result follows the order of g_stationNumbers. The first non-null record with the number
    // gives the address; a number without a record is left out.
    for (const std::int32_t n : m_stations.g_stationNumbers)
        for (const auto& record : m_stations.g_listStation)
            if (record && record->m_station == n) {
                stations.push_back({n, record->m_address});
                break;
            }
    m_services.stationStates->InitStationStates(stations);
}

bool CNexloDoc::FindPoint(const std::string& name, char side, char& kind, CObject*& record, std::int32_t& number) const
{
    return simulator::FindPoint(*this, m_services.simulatorTables ? m_services.simulatorTables() : SimulatorTables{},
                                name, side, kind, record, number);
}

bool CNexloDoc::OnNewDocument()
{
    NotReady ready(m_bReady);
    DeleteContents();
    m_bModified = false;
    StopStationMonitor();
    ReadPointDatabase();
    ClearPointLinks();
    ResetRowPositions();
    ClearSimulatorLinks();
    StartStationMonitor();
    ready.done();
    return true;
}

bool CNexloDoc::OnOpenDocument(const std::filesystem::path& file)
{
    NotReady ready(m_bReady);
    RelationTable loaded;
    // The move into this document further down replaces its colours too, so the current ones are
    // carried along.
    loaded.m_colors = m_colors;
    try {
        const Bytes data = readFile(file);
        loadRelationTable(loaded, data, file.string());
    } catch (const std::exception& e) {
        message(e.what());
        return false;
    }

    // The point database: the table's own when it exists, else the current one, else a new choice.
    const std::filesystem::path tableDatabase(loaded.m_strDatabasePath);
    if (fileExists(tableDatabase)) {
        if (m_services.setDatabasePath)
            m_services.setDatabasePath(tableDatabase);
    } else {
        const auto current = m_services.databasePath ? m_services.databasePath() : std::filesystem::path();
        if (!fileExists(current)) {
            message(current.string());
            // Giving up here keeps the old contents. ReadPointDatabase() asks for the path again
            // later, so it does not depend on `current`.
            if (!m_services.chooseDatabaseAgain || !m_services.chooseDatabaseAgain())
                return false;
        }
    }

    // The check choice is asked before the document is emptied: while its dialog is open the
    // views still show a whole document.
    const std::optional<CheckOptions> check =
        m_services.runCheckTypeDialog ? m_services.runCheckTypeDialog() : std::nullopt;
    // No path returns false from here on, as the old contents are gone.
    DeleteContents();
    static_cast<RelationTable&>(*this) = std::move(loaded);
    m_bModified = false;

    StopStationMonitor();
    ReadPointDatabase();
    ClearPointLinks();
    ResetRowPositions();
    const SimulatorTables sim = m_services.simulatorTables ? m_services.simulatorTables() : SimulatorTables{};
    // The choice is also empty when there is no dialog hook; then the link marks are rebuilt
    // without a check.
    if (check)
        CheckRelations(*this, *this, sim, *check, file.string(), m_listCheck);
    else
        RebuildLinkMarks(*this, *this, sim);
    StartStationMonitor();
    ready.done();
    return true;
}

bool CNexloDoc::OnSaveDocument(const std::filesystem::path& file)
{
    // Runs before the write, so a refused table leaves the file on disk untouched.
    if (const auto refused = FillSavedLinkLists(*this, *this)) {
        message(*refused);
        return false;
    }
    const auto databasePath = m_services.databasePath ? m_services.databasePath() : std::filesystem::path();
    try {
        writeFileAtomic(file, storeRelationTable(*this, databasePath.string()));
    } catch (const std::exception& e) {
        message(e.what());
        return false;
    }
    m_bModified = false;
    return true;
}

} // namespace dcs::simulator
