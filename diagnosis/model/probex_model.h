// The self-diagnosis display's model, without widgets: the stations, cards and points of the point
// database, the state record of every controller station (copied from the station and network
// state area on "NSGetData"), the states of the operator and engineer stations, the points' live
// values, and the derivations of every display tick.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"
#include "protocol/network_state_area.h"
#include "protocol/station_state_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace dcs::diagnosis {

using protocol::CardStateEntry;
using protocol::StationStateRecord;

inline constexpr std::int32_t kMaxStation = 100;
inline constexpr std::int32_t kMaxCardCount = static_cast<std::int32_t>(protocol::kStationCardEntries);

// The network octets an operator station's two network cards show before the first state copy.
inline constexpr std::int32_t kInitialNic1Net = 212;
inline constexpr std::int32_t kInitialNic2Net = 213;

// The bits of a card's flags.
inline constexpr std::int32_t kCardCanBGood = 0x01;
inline constexpr std::int32_t kCardCanBActive = 0x02;
inline constexpr std::int32_t kCardCanAGood = 0x04;
inline constexpr std::int32_t kCardCanAActive = 0x08;
inline constexpr std::int32_t kCardMatches = 0x10;

// The key word of a card, compared with the card pairs of the state area.
inline std::int32_t CardKey(const CCardProp& card) { return card.m_word1; }

// The run-time members of an operator or engineer station.
struct OperatorStationRuntime {
    std::int32_t Online = 0;
    std::int32_t Nic1State = 0;
    std::int32_t Nic1Net = kInitialNic1Net;
    std::int32_t Nic2State = 0;
    std::int32_t Nic2Net = kInitialNic2Net;
    bool operator==(const OperatorStationRuntime&) const = default;
};

// The live value of an I/O point: `value` for AI RT TC AO, `intValue` for DI DO; `bad` for AI RT
// TC DI.
struct PointRuntime {
    double value = 0;
    std::int32_t intValue = 0;
    bool bad = false;
};

// The I/O point kinds the display shows, in the order of the point database's lists.
enum class IoPointKind : std::uint8_t { AI, RT, TC, AO, DI, DO };
inline constexpr std::size_t kIoPointKinds = 6;

// The live-value areas a display tick reads, by IoPointKind; an empty view is an area that is not
// there (its points keep their values).
using PointAreaViews = std::array<ByteView, kIoPointKinds>;

class ProbexModel {
public:
    ProbexModel();

    // The loading of the view's first update: the point database of `programFolder`, the network
    // numbers, the station-number table, the station records and the run-time members at their
    // initial values. A missing, unreadable or damaged database leaves the model empty; the
    // reader's own account of one that is there (a damaged one's file and offset) goes to `log`.
    // What the user is told is the caller's (pointDatabaseFailureText of the result).
    LoadResult Load(const std::filesystem::path& programFolder, Log& log);
    // Called after each chunk of the point database read (a test changes the file there).
    ChunkReadHook databaseChunkRead;
    // Empties the lists and the tables.
    void Clear();

    // "NSGetData": the station and network state area into the station records and the operator
    // stations, walked in station-number-table order. What the walk does not reach keeps its values.
    void OnNSGetData(ByteView area);

    // The live values of the AI RT TC AO DI DO points from their areas.
    void RefreshPointValues(const PointAreaViews& areas);
    // The tick's derivations after the live values: the stations' record copies, the cards' flags,
    // the silent stations.
    void TickDerivations();
    // One display tick's model steps.
    void Tick(const PointAreaViews& areas)
    {
        RefreshPointValues(areas);
        TickDerivations();
    }

    const PointDatabase& Database() const { return m_db; }
    std::int32_t NetA() const { return m_netA; }
    std::int32_t NetB() const { return m_netB; }
    const protocol::NetworkStateHeader& Header() const { return m_header; }
    // The process stations' numbers in node-list order (at most the header's count).
    const std::vector<std::int32_t>& StationNumbers() const { return m_stationNumbers; }
    // The record of station n (1..100); an out-of-range number reads as an empty record.
    const StationStateRecord& Station(std::int32_t n) const;
    // Per process station of the node list: its record as the last tick copied it.
    const std::vector<StationStateRecord>& StationCopies() const { return m_stationCopies; }
    // Per operator or engineer station of its list.
    const std::vector<OperatorStationRuntime>& OperatorStations() const { return m_operators; }
    // Per card of the card list.
    const std::vector<std::int32_t>& CardFlags() const { return m_cardFlags; }
    // Per point of the kind's list.
    const std::vector<PointRuntime>& Points(IoPointKind kind) const
    {
        return m_points[static_cast<std::size_t>(kind)];
    }

private:
    static bool inRange(std::int32_t n) { return n >= 1 && n <= kMaxStation; }
    StationStateRecord& record(std::int32_t n) { return m_table[static_cast<std::size_t>(n - 1)]; }
    void copyOperatorStations(ByteView area, std::size_t offset);

    PointDatabase m_db;
    std::int32_t m_netA = 0;
    std::int32_t m_netB = 0;
    protocol::NetworkStateHeader m_header;
    std::vector<std::int32_t> m_stationNumbers;
    std::array<StationStateRecord, kMaxStation> m_table{};
    std::vector<StationStateRecord> m_stationCopies;
    std::vector<OperatorStationRuntime> m_operators;
    std::vector<std::int32_t> m_cardFlags;
    std::array<std::vector<PointRuntime>, kIoPointKinds> m_points;
};

} // namespace dcs::diagnosis
