// What the point information dialog shows of the point under a value display or a switch: the
// point's record of its kind, looked up by station and point number together.
#pragma once

#include "pointdb/point_database.h"

#include <cstdint>
#include <string>

namespace dcs::station::ui {

struct PointInfo {
    int group = 0;              // 0 analog, 1 digital
    std::string pointName;
    std::string description;
    std::string dataType;       // "数据类型"
    std::int32_t station = 0;
    std::int32_t card = 0;
    std::int32_t alarmGroup = 0;
    std::string alarmLevel;
    double highLimit = 0, highHighLimit = 0, lowLimit = 0, lowLowLimit = 0;
    std::int32_t alarmValue = 0;
};

// The name of an alarm level: 0 "普通", 1 "次急", 2 "紧急", 3 "特急", any other level empty.
std::string AlarmLevelName(std::int32_t level);

// A value display (switch false: kinds 0 AI, 1 TC, 2 RT, 3 AO, 6 AM) or a switch (kinds 4 DI,
// 5 DO, 7 DM) bound to (kind, station, number) and showing `pointName`. A point that is not found,
// or a kind the object does not show, leaves only the name (and the kind's type name).
PointInfo LookUpPointInfo(const PointDatabase& db, bool switchObject, int kind, std::int32_t station,
                          std::int32_t number, const std::string& pointName);

} // namespace dcs::station::ui
