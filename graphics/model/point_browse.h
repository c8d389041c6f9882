// The rules of the point browse dialog: the stations it offers and how it names them, the points
// of one kind and station, and which kind buttons a caller's filters leave enabled.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "pointdb/point_database.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dcs::graphics {

// The kind buttons' texts in kind order.
inline constexpr std::array<const char*, point_kind::kCount> kPointKindTexts{
    "模入量", "热电偶", "热电阻", "模出量", "开入量", "开出量", "数值量", "逻辑量", "时间量"};

// The station numbers of the process-station records, in list order.
std::vector<int> StationNumbersOf(const PointDatabase& db);
// A station as the lists show it: its number, or "外部数据" for station 50.
std::string StationText(int station);
// The station of a list text ("外部数据" is 50), or nothing for a text that is neither.
std::optional<int> StationOfText(const std::string& text);

// One point of a kind's list.
struct BrowsePoint {
    int station = 0;
    int number = 0;
    std::string tag;
    std::string description;
};
// The points of a kind (0..8) on a station, in list order; none for another kind.
std::vector<BrowsePoint> PointsOfKind(const PointDatabase& db, int kind, int station);
// The list text of a point: tag, one blank, description.
std::string PointEntryText(const BrowsePoint& p);

// Which kind buttons are enabled: with the outputs-only flag only "模出量" (kind 3) and "开出量"
// (kind 5), and of these only the preset one when it is one of them; else the analog filter disables the digital kinds DI, DO, DM
// and the digital filter the analog kinds AI, TC, RT, AO, AM. "时间量" stays enabled.
std::array<bool, point_kind::kCount> EnabledKinds(int kindFilter, bool outputsOnly, int kind);

} // namespace dcs::graphics
