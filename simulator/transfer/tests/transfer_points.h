// The point sides of the transfer tests: DCS points AI 10 "FW_FLOW", 11 "T1", RT 20 "RT20", TC 30
// "TC30", DI 40 "PUMP_RUN", AO 50 "VALVE", DO 60 "PUMP_CMD" (described "描述" + tag), and the
// simulator's analog points 1 "SIM_A1", 2 "SIM_A2", 3 "泵出口压力" and digital points 1 "SIM_D1",
// 2 "SIM_D2".
#pragma once

#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"
#include "simulator/testing/fake_simulator_host.h"

#include <memory>

namespace dcs::simulator {

struct TransferPoints {
    DcsPointLists points;
    RelationTable table;
    Bytes analog = testing::pointTableBytes({std::nullopt, "SIM_A1", "SIM_A2", "泵出口压力"});
    Bytes digital = testing::pointTableBytes({std::nullopt, "SIM_D1", "SIM_D2"});
    NexloAI* ai10 = nullptr;
    NexloAO* ao50 = nullptr;

    TransferPoints()
    {
        ai10 = add<NexloAI>(points.m_listAI, 10, "FW_FLOW");
        add<NexloAI>(points.m_listAI, 11, "T1");
        add<NexloRT>(points.m_listRT, 20, "RT20");
        add<NexloTC>(points.m_listTC, 30, "TC30");
        add<NexloDI>(points.m_listDI, 40, "PUMP_RUN");
        ao50 = add<NexloAO>(points.m_listAO, 50, "VALVE");
        add<NexloDO>(points.m_listDO, 60, "PUMP_CMD");
    }
    SimulatorTables tables() const { return {SimulatorPointTable(analog, 4), SimulatorPointTable(digital, 3)}; }

    template <class T, class List>
    static T* add(List& list, std::int32_t number, const char* tag)
    {
        auto p = std::make_shared<T>();
        p->m_pointNumber = number;
        p->m_tag = tag;
        p->m_description = std::string("描述") + tag;
        T* raw = p.get();
        list.AddTail(std::move(p));
        return raw;
    }
};

} // namespace dcs::simulator
