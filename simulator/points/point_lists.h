// The DCS side of Nexlo's relation document: the point and card lists read from the point
// database, the station lists, and lookups in them by kind letter, number and tag.
#pragma once

#include "pointdb/point_database.h"
#include "simulator/points/nexlo_records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dcs::simulator {

struct DcsPointLists {
    CTypedObList<NexloDO> m_listDO;
    CTypedObList<NexloDI> m_listDI;
    CTypedObList<NexloAO> m_listAO;
    CTypedObList<NexloTC> m_listTC;
    CTypedObList<NexloRT> m_listRT;
    CTypedObList<NexloAI> m_listAI;
    CDataAMList m_listAM;
    CDataDMList m_listDM;
    CDataTMList m_listTM;
    CCardPropList m_listCard;

    // Empties the ten lists.
    void RemoveAllPoints();
    // Clears the link marks of every AI, DI, RT, TC, AO and DO record.
    void ClearPointLinks();

    // The input mark of the first AI, DI, RT or TC record (by kind letter 'a', 'd', 'r', 't')
    // with this point number, or null (also for any other letter).
    InputLinkMark* findInput(char kind, std::int32_t number) const;
    // The marks of the first AO or DO record (kind letter 'A', 'D') with this number, or null.
    OutputLinkMarks* findOutput(char kind, std::int32_t number) const;
};

// The station lists, rebuilt by every reading of the point database (process-wide in the
// program; the document holds them).
struct StationLists {
    static constexpr std::size_t kMaxProcessStations = 100;

    CNodePropList g_listStation;            // the station records, in file order
    COSNodePropList g_listOperatorStation;  // the operator-station records, in file order
    std::int32_t g_nStationCount = 0;       // the station count of the file's header
    // The numbers of the process stations (station kind 2) in ascending order; the exchange
    // walks the first g_nProcessStations of them.
    std::array<std::int32_t, kMaxProcessStations> g_processStations{};
    std::uint16_t g_nProcessStations = 0;
    // The station numbers of the station records in list order (at most g_nStationCount).
    std::vector<std::int32_t> g_stationNumbers;

    void clear();
};

} // namespace dcs::simulator
