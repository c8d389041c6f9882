// The sample project's history definitions.
#include "sample_plant/project/sample_history.h"

#include "history/defs/point_kinds.h"
#include "history/defs/record_styles.h"
#include "history/editor/station_points.h"

#include <memory>

namespace dcs::sample {

using namespace history;

namespace {

// The recorded points: pressures, flows, level and power of both stations, the feed-water valve's
// command, the computed flows, and the feed pump's running signal and its start and stop outputs.
constexpr const char* kRecordedPoints[] = {"LAB10CP001", "LAB10CF001",     "HAD10CL001",     "HFE10CP001",
                                           "MKA10CE001", "LAB10AA101",     "LAB10CF901",     "HFE10CF901",
                                           "LAB10AP001XB01", "LAB10AP001XA01", "LAB10AP001XA02"};

// Dead band of a normal record, in per cent of the range, as the sample records them.
constexpr double kDeadBand = 0.001;

} // namespace

HistoryDefinitions SampleHistoryDefinitions(const PointDatabase& db)
{
    HistoryDefinitions defs;
    defs.m_strHisStationIP = "127.0.0.1";
    for (const char* tag : kRecordedPoints) {
        const StationPointLookup point = LookupStationPoint(db, tag);
        const auto kind = historyKindFromCode(point.kind);
        if (!kind)
            continue;
        auto normal = std::make_shared<CNomalStyle>(kDeadBand);
        normal->m_strName = tag;
        normal->m_strDesc = point.desc;
        normal->m_nType = codeOf(*kind);
        defs.m_NormalList.AddTail(normal);
        const StatisticCode code = isDigital(*kind) ? StatisticCode::Changes : StatisticCode::Average;
        auto hour = std::make_shared<CHourStyle>();
        auto day = std::make_shared<CDayStyle>();
        hour->m_strName = day->m_strName = tag;
        hour->m_strDesc = day->m_strDesc = point.desc;
        hour->m_nType = day->m_nType = codeOf(*kind);
        hour->m_nCalcType = day->m_nCalcType = codeOf(code);
        defs.m_HourList.AddTail(hour);
        defs.m_DayList.AddTail(day);
    }
    defs.m_nNormalCount = static_cast<std::int32_t>(defs.m_NormalList.GetCount());
    defs.m_nHourCount = static_cast<std::int32_t>(defs.m_HourList.GetCount());
    defs.m_nDayCount = static_cast<std::int32_t>(defs.m_DayList.GetCount());
    return defs;
}

void WriteSampleHistoryDefinitions(const std::filesystem::path& programFolder, const HistoryDefinitions& defs)
{
    WriteHistoryDefinitions(defs, historyDefinitionsPath(programFolder));
}

} // namespace dcs::sample
