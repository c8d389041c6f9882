// The point information of a value display or a switch.
#include "station/ui/point_info.h"

namespace dcs::station::ui {

namespace {

// Fills a PointInfo for one point. The switch flag and the kind pick a list, FindOn scans it for
// the first record with both the station and the number, and the templates copy the fields that
// several record types share before each case adds its own. What is not set keeps its default, so
// a point without a record still returns the bound name and the type label.
template <class T>
const T* FindOn(const CTypedObList<T>& list, std::int32_t station, std::int32_t number)
{
    for (const auto& p : list)
        if (p && p->m_station == station && p->m_pointNumber == number)
            return p.get();
    return nullptr;
}

// Replaces the name passed in with the record's tag, so the bound name shows only when no record
// was found.
template <class T>
void Common(PointInfo& info, const T& p)
{
    info.pointName = p.m_tag;
    info.description = p.m_description;
    info.station = p.m_station;
}

template <class T>
void Limits(PointInfo& info, const T& p)
{
    info.highLimit = p.m_highLimit;
    info.highHighLimit = p.m_highHighLimit;
    info.lowLimit = p.m_lowLimit;
    info.lowLowLimit = p.m_lowLowLimit;
}

// Stands for the outputs, AO and DO, where no level is read; an unknown level number gives an
// empty text instead.
constexpr const char* kNoLevel = "--";

} // namespace

std::string AlarmLevelName(std::int32_t level)
{
    switch (level) {
    case 0: return "普通";
    case 1: return "次急";
    case 2: return "紧急";
    case 3: return "特急";
    default: return {};
    }
}

PointInfo LookUpPointInfo(const PointDatabase& db, bool switchObject, int kind, std::int32_t station,
                          std::int32_t number, const std::string& pointName)
{
    PointInfo info;
    info.group = switchObject ? 1 : 0;
    info.pointName = pointName;
    // Generic because the AI, TC and RT lists hold different record types with the same fields.
    // The type name is set before the lookup, so it remains when nothing is found.
    auto analog = [&](const auto& list, const char* type) {
        info.dataType = type;
        if (const auto* p = FindOn(list, station, number)) {
            Common(info, *p);
            info.card = p->m_cardNumber;
            info.alarmGroup = p->m_alarmGroup;
            info.alarmLevel = AlarmLevelName(p->m_alarmLevel);
            Limits(info, *p);
            info.alarmValue = -1;
        }
    };
    if (!switchObject) {
        switch (kind) {
        case 0: analog(db.listDataAI, "模入量"); break;
        case 1: analog(db.listDataTC, "热电偶"); break;
        case 2: analog(db.listDataRT, "热电阻"); break;
        case 3:
            info.dataType = "模出量";
            // No alarm group or limits are taken for an AO point; they stay 0.
            if (const auto* p = FindOn(db.listDataAO, station, number)) {
                Common(info, *p);
                info.card = p->m_cardNumber;
                info.alarmLevel = kNoLevel;
                info.alarmValue = -1;
            }
            break;
        case 6:
            info.dataType = "数值量";
            // The card number stays 0 for this kind.
            if (const auto* p = FindOn(db.listDataAM, station, number)) {
                Common(info, *p);
                info.alarmGroup = p->m_alarmGroup;
                info.alarmLevel = AlarmLevelName(p->m_alarmLevel);
                Limits(info, *p);
                info.alarmValue = -1;
            }
            break;
        // A kind that belongs to switches, such as 4, ends here with an empty type name and no
        // lookup.
        default: break;
        }
        return info;
    }
    switch (kind) {
    case 4:
        info.dataType = "开入量";
        if (const auto* p = FindOn(db.listDataDI, station, number)) {
            Common(info, *p);
            info.card = p->m_cardNumber;
            info.alarmGroup = p->m_alarmGroup;
            info.alarmLevel = AlarmLevelName(p->m_alarmLevel);
            info.alarmValue = p->m_alarmValue;
        }
        break;
    case 5:
        info.dataType = "开出量";
        if (const auto* p = FindOn(db.listDataDO, station, number)) {
            Common(info, *p);
            info.card = p->m_cardNumber;
            info.alarmGroup = p->m_alarmGroup;
            info.alarmLevel = kNoLevel;
        }
        break;
    case 7:
        info.dataType = "逻辑量";
        if (const auto* p = FindOn(db.listDataDM, station, number)) {
            Common(info, *p);
            info.alarmGroup = p->m_alarmGroup;
            info.alarmLevel = AlarmLevelName(p->m_alarmLevel);
            info.alarmValue = p->m_alarmValue;
        }
        break;
    default: break;
    }
    return info;
}

} // namespace dcs::station::ui
