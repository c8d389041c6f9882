// The rules of the station database browse dialog: the station list ("09", "外部数据"), which
// point kinds may be chosen in each mode, the point list of the chosen station and kind (only SOE
// points in SOE mode), and the choice remembered for the next opening.
#pragma once

#include "history/editor/parvek_doc.h"

#include <array>
#include <string>
#include <vector>

namespace dcs::history {

enum class BrowseMode : int { AllKinds = 0, DigitalKinds = 1, SoePoints = 2 };

class PointBrowseModel {
public:
    static constexpr std::int32_t kExternalStation = 50; // stations from 50 up: "外部数据"

    struct StationEntry {
        std::int32_t station = 0;
        std::string text;
    };

    // The initial step. `presetStation` is taken when the remembered station does not exist;
    // `presetName` (when not empty) is selected in place of the remembered name.
    PointBrowseModel(const PointDatabase& db, PointBrowseMemory& memory, BrowseMode mode,
                     std::int32_t presetStation = 0, const std::string& presetName = {});

    BrowseMode Mode() const { return m_mode; }
    std::string Title() const;
    // The label of a kind's radio button ("SOE点" for DI in SOE mode).
    std::string KindLabel(int kind) const;

    const std::vector<StationEntry>& Stations() const { return m_stations; }
    int StationIndex() const { return m_stationIndex; }
    std::int32_t Station() const { return m_station; }
    int Kind() const { return m_kind; }
    bool KindEnabled(int kind) const;

    const std::vector<StationPointEntry>& Points() const { return m_points; }
    int PointIndex() const { return m_pointIndex; }
    // The selected point's name, description and number (empty, 0 when none).
    std::string Name() const;
    std::string Description() const;
    std::int32_t Number() const;

    void OnStationChange(int entry);
    void OnKindChange(int kind);
    void OnPointChange(int row);
    // OK: remembers station, kind and name for the next opening.
    void OnOK();

private:
    void SetKindsForStation(bool external, bool resetKind);
    void Refill();

    const PointDatabase& m_db;
    PointBrowseMemory& m_memory;
    BrowseMode m_mode;
    std::vector<StationEntry> m_stations;
    int m_stationIndex = -1;
    std::int32_t m_station = 0;
    int m_kind = 0;
    std::array<bool, kHistoryPointKindCount> m_enabled{};
    std::vector<StationPointEntry> m_points;
    int m_pointIndex = -1;
};

// The station list's text for a station: "外部数据" from 50 up, else two digits ("09").
std::string StationEntryText(std::int32_t station);

} // namespace dcs::history
