// The channel table of a card: the points of its station and number in the list its kind chooses,
// with their names, descriptions, addresses, quality and current values.
#pragma once

#include "diagnosis/model/probex_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dcs::diagnosis {

// The table holds this many rows; a card with more points shows its first ones.
inline constexpr std::size_t kChannelRows = 16;

// The point kind codes of a row.
enum class ChannelKind : std::int32_t { AI = 0, TC = 1, RT = 2, AO = 3, DI = 4, DO = 5 };

struct ChannelRow {
    std::int32_t station = 0;
    std::int32_t cardNo = 0;
    std::string name;
    std::int32_t address = 0;
    std::string description;
    std::int32_t bad = 0;       // 0 good, 1 bad
    std::int32_t valueKind = 0; // 0 real, 1 integer
    double realValue = 0;
    std::int32_t intValue = 0;
    ChannelKind kind = ChannelKind::AI;
    std::int32_t pointNumber = 0;
};

// The rows of a card (at most kChannelRows); none for a card kind outside 1..6.
std::vector<ChannelRow> CollectChannels(const ProbexModel& model, std::int32_t station, std::int32_t cardNo,
                                        std::int32_t cardType);

// A row's value as the table shows it: "%5.2f" or "%d", "超时" while the station is silent.
std::string ChannelValueText(const ChannelRow& row, bool stationOnline);

} // namespace dcs::diagnosis
