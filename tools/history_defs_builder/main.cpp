// history_defs_builder: writes the history definitions Project/History/Parvek.def of a program
// folder for the sample project, as Parvek would: for each point named a normal record (dead band
// 0.1 % of the range) and an hour and a day statistic (the average of an analog point, the changes
// of a digital one).
//
//   history_defs_builder <program folder> KIND:TAG ...
//
// KIND is the history kind code: 0 AI, 1 RT, 2 TC, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM.
#include "history/defs/history_definitions.h"
#include "history/defs/point_kinds.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace dcs::history;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: history_defs_builder <program folder> KIND:TAG ...\n");
        return 2;
    }
    HistoryDefinitions defs;
    defs.m_strHisStationIP = "127.0.0.1";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto colon = arg.find(':');
        const auto kind = colon == std::string::npos ? std::nullopt : historyKindFromCode(std::atoi(arg.c_str()));
        if (!kind || colon + 1 >= arg.size()) {
            std::fprintf(stderr, "history_defs_builder: not KIND:TAG: %s\n", argv[i]);
            return 2;
        }
        const std::string tag = arg.substr(colon + 1);
        auto normal = std::make_shared<CNomalStyle>(0.001);
        normal->m_strName = tag;
        normal->m_nType = codeOf(*kind);
        defs.m_NormalList.AddTail(normal);
        const StatisticCode code = isDigital(*kind) ? StatisticCode::Changes : StatisticCode::Average;
        auto hour = std::make_shared<CHourStyle>();
        auto day = std::make_shared<CDayStyle>();
        hour->m_strName = day->m_strName = tag;
        hour->m_nType = day->m_nType = codeOf(*kind);
        hour->m_nCalcType = day->m_nCalcType = codeOf(code);
        defs.m_HourList.AddTail(hour);
        defs.m_DayList.AddTail(day);
    }
    defs.m_nNormalCount = static_cast<std::int32_t>(defs.m_NormalList.GetCount());
    defs.m_nHourCount = static_cast<std::int32_t>(defs.m_HourList.GetCount());
    defs.m_nDayCount = static_cast<std::int32_t>(defs.m_DayList.GetCount());
    const auto file = historyDefinitionsPath(argv[1]);
    WriteHistoryDefinitions(defs, file);
    std::printf("history definitions: %s (%d point(s))\n", file.c_str(), argc - 2);
    return 0;
}
