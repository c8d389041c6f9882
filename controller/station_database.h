// The station database ("RDB_<n>.rdb", read from its private copy) and the point tables built
// from it. Little-endian; a text is an int32 byte count L and L bytes (GBK), no terminator.
//
//   header: int32 station number, 4 int32, 2 int32, text, text, int32 card count C,
//           C cards (6 int32 and a text);
//   then nine sections in database order (AI RT TC AO DI DO AM DM TM), each an int32 count n
//   and n entries: the kind's fixed record fields (point_records.h), then its tail of int32
//   fields and texts as the tail pattern below gives ('i' int32, 'T' text).
#pragma once

#include "controller/point_records.h"
#include "controller/point_states.h"
#include "platform/bytes/bytes.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::controller {

// Tails of the entries after the fixed record fields.
inline constexpr std::string_view kAnalogEntryTail = "iTTTiii"; // AI, RT, TC
inline constexpr std::string_view kAoEntryTail = "iTTTi";
inline constexpr std::string_view kDiEntryTail = "iTTiiTTii";
inline constexpr std::string_view kDoEntryTail = "iTTiTT";
inline constexpr std::string_view kAmEntryTail = "iTTTiii";
inline constexpr std::string_view kDmEntryTail = "iTTiTTii";
inline constexpr std::string_view kTmEntryTail = "iTTi";
// Fixed bytes of a card entry in front of its text.
inline constexpr std::size_t kCardFixedSize = 24;

template <class Record, class State>
struct PointTable {
    std::vector<Record> records;
    std::vector<State> states;

    std::int32_t count() const { return static_cast<std::int32_t>(records.size()); }
    // Index of the first point with this identifier, or -1.
    std::int32_t find(std::int32_t pointId) const
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].pointId == pointId)
                return static_cast<std::int32_t>(i);
        return -1;
    }
};

struct PointTables {
    // Station number of the database header: names the shared memories, filters input datagrams.
    std::int32_t stationNumber = 0;
    PointTable<AiPointRecord, AiPointState> ai;
    PointTable<RtPointRecord, RtPointState> rt;
    PointTable<TcPointRecord, TcPointState> tc;
    PointTable<AoPointRecord, AoPointState> ao;
    PointTable<DiPointRecord, DiPointState> di;
    PointTable<DoPointRecord, DoPointState> dout;
    PointTable<AmPointRecord, AmPointState> am;
    PointTable<DmPointRecord, DmPointState> dm;
    PointTable<TmPointRecord, TmPointState> tm;

    std::int32_t count(PointKind kind) const;
};

// Builds the point tables from the bytes of a station database; `fileName` names it in errors.
// The lines "Total AO is %d" ... "Total TM is %d" go to `trace`. Throws LoadError (exit status 2)
// with the offset of the first field that does not fit.
PointTables readStationDatabase(ByteView data, const std::string& fileName, std::ostream& trace);

// Reads the database copy. Creates the (empty) trace file "ReadIO.DEBUG" in the working folder
// first; a failure is appended to it before the LoadError leaves.
PointTables loadStationDatabase(const std::filesystem::path& databaseCopy,
                                const std::filesystem::path& workingFolder, std::ostream& trace);

} // namespace dcs::controller
