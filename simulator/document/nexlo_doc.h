// Nexlo's relation document: one relation table with the DCS point lists it refers to, the
// station lists, the link bookkeeping, the findings of the last open check, the list rows and
// colours of the views, and the ready flag that the exchange and the instructor commands wait
// for. New table, opening with or without the check, and saving.
#pragma once

#include "platform/log/log.h"
#include "simulator/addresses/address_book.h"
#include "simulator/host/simulator_point_table.h"
#include "simulator/points/find_point.h"
#include "simulator/points/open_check.h"
#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"
#include "simulator/stations/station_state.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator {

// What the document uses of the program around it.
struct DocumentServices {
    Log* log = nullptr;
    AddressBook* addresses = nullptr;
    // The application's current point database path, and setting it.
    std::function<std::filesystem::path()> databasePath;
    std::function<void(const std::filesystem::path&)> setDatabasePath;
    // The frame's "重新设定KR7700数据库文件": false when the user cancels.
    std::function<bool()> chooseDatabaseAgain;
    // The simulator host's point tables as mapped now.
    std::function<SimulatorTables()> simulatorTables;
    // The check choice dialog: the check's choices, or nothing for no check (also on Cancel).
    std::function<std::optional<CheckOptions>()> runCheckTypeDialog;
    // The station monitoring (stopped while the document is rebuilt).
    std::function<void()> stopStationMonitor;
    std::function<void()> startStationMonitor;
    // The station monitor's state tables, which the document sets up for its station list.
    StationStateTable* stationStates = nullptr;
};

class CNexloDoc : public RelationTable, public DcsPointLists {
public:
    // Row kinds of m_firstRow and m_lastRow.
    enum RowKind { RowAI, RowDI, RowRT, RowTC, RowAO, RowDO, RowSimAnalog, RowSimDigital, kRowKinds };

    explicit CNexloDoc(DocumentServices services);

    // An empty table for the current point database.
    bool OnNewDocument();
    // Opens a relation table file and, unless the user declines, checks it. A file that cannot be
    // read, or a cancelled choice of the database, leaves the document as it was.
    bool OnOpenDocument(const std::filesystem::path& file);
    // Fills the saved link lists and writes the file (replaced whole). Refused with a message when
    // the links of a kind do not fit the file, or the file cannot be written.
    bool OnSaveDocument(const std::filesystem::path& file);
    // Empties the lists of points, relations, findings and stations.
    void DeleteContents();

    void ResetRowPositions();
    void ReadPointDatabase();
    // The document's side of the station monitor: stopped while the document is rebuilt, then
    // started again with the states of the stations of its list set up afresh.
    void StopStationMonitor();
    void StartStationMonitor();
    void InitStationStates();
    void ReleaseVanishedSimulatorLinks();
    bool FindPoint(const std::string& name, char side, char& kind, CObject*& record, std::int32_t& number) const;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    std::vector<CRelationEntry> m_listCheck;
    StationLists m_stations;
    std::array<std::int32_t, kRowKinds> m_firstRow{};
    std::array<std::int32_t, kRowKinds> m_lastRow{};
    COLORREF m_crInvalid = RGB(200, 200, 200);
    // 1 when the document is complete and consistent.
    std::atomic<std::int32_t> m_bReady{1};

private:
    void message(const std::string& text) const;
    StreamLog m_ownLog;          // when the services give no log
    AddressBook m_ownAddresses;  // when they give no address values
    DocumentServices m_services;
    bool m_bModified = false;
};

} // namespace dcs::simulator
