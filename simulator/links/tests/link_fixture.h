// A small project for the tests of the link tables and the exchange: DCS points with their station
// and start value, simulator point tables of ten analog ("SA0".."SA9") and ten digital points
// ("SD0".."SD9"), and relations booked as the open check books them.
#pragma once

#include "simulator/links/start_check.h"
#include "simulator/testing/fake_simulator_host.h"

#include <memory>
#include <string>
#include <vector>

namespace dcs::simulator::testing {

struct LinkFixture {
    static std::vector<std::optional<std::string>> names(const char* prefix)
    {
        std::vector<std::optional<std::string>> v;
        for (int i = 0; i < 10; ++i)
            v.emplace_back(prefix + std::to_string(i));
        return v;
    }

    Bytes analogBytes = pointTableBytes(names("SA"));
    Bytes digitalBytes = pointTableBytes(names("SD"));
    SimulatorTables sim{SimulatorPointTable(analogBytes, 10), SimulatorPointTable(digitalBytes, 10)};
    DcsPointLists points;
    RelationTable table;
    std::vector<std::int32_t> stations;

    template <class T>
    T* point(CTypedObList<T>& list, std::int32_t number, std::int32_t station, const std::string& tag = {})
    {
        auto p = std::make_shared<T>();
        p->m_pointNumber = number;
        p->m_station = station;
        p->m_tag = tag.empty() ? "P" + std::to_string(number) : tag;
        list.AddTail(p);
        return p.get();
    }

    // A relation with its marks booked: the DCS input's has-input mark and the simulator point's
    // count of fed inputs; or the simulator point's written mark and the AO or DO link count.
    CRelationshipItem& relate(char kind, std::int32_t number, char type, std::int32_t index,
                              const std::string& simName = {})
    {
        auto item = std::make_shared<CRelationshipItem>();
        item->m_strDcsName = "P" + std::to_string(number);
        item->m_cDcsKind = kind;
        item->m_nDcsNumber = number;
        item->m_cDirection = isDcsOutputKind(kind) ? kToSimulator : kToDcs;
        item->m_strSimName = simName.empty() ? (type == kSimDigital ? "SD" : "SA") + std::to_string(index) : simName;
        item->m_cSimType = type;
        item->m_nSimIndex = index;
        const bool bookable = index >= 0 && index < static_cast<std::int32_t>(kSimulatorPointSlots);
        const auto slot = static_cast<std::size_t>(index);
        if (item->m_cDirection == kToDcs) {
            if (InputLinkMark* m = points.findInput(kind, number))
                m->bHasInput = 1;
            if (bookable)
                ++(type == kSimDigital ? table.m_simDigitalOutputCount : table.m_simAnalogOutputCount)[slot];
        } else {
            if (bookable)
                (type == kSimDigital ? table.m_simDigitalHasInput : table.m_simAnalogHasInput)[slot] = 1;
            if (OutputLinkMarks* m = points.findOutput(kind, number)) {
                m->bHasOutput = 1;
                ++m->nOutputLinks;
            }
        }
        table.m_listRelation.AddTail(item);
        return *item;
    }

    StartCheck check(const std::filesystem::path& logFile, Log& log)
    {
        return StartCheck{table, points, sim, stations, logFile, log, {}};
    }
};

} // namespace dcs::simulator::testing
