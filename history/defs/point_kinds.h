// The three numberings of point kinds that the history programs meet, and the statistic codes.
//
// | kind | HistoryPointKind (definitions, | LivePointKind (live-value      | StationListKind (point lists of |
// |      | history files, requests)       | sections, alarm file)          | the station database, reports)  |
// |------|--------------------------------|--------------------------------|---------------------------------|
// | AI   | 0                              | 0 (section 1)                  | 0                               |
// | RT   | 1                              | 2 (section 3)                  | 1                               |
// | TC   | 2                              | 1 (section 2)                  | 2                               |
// | AO   | 3                              | 3 (section 4)                  | 3                               |
// | DI   | 4                              | 4 (section 5)                  | 4                               |
// | DO   | 5                              | 5 (section 6)                  | 5                               |
// | AM   | 6                              | 6 (section 7)                  | 6                               |
// | DM   | 7                              | 7 (section 8)                  | 7                               |
// | TM   | none (never recorded)          | 8 (section 9)                  | 8                               |
//
// A code read from a file or a request becomes a kind only through the `...FromCode` functions,
// which refuse codes outside the numbering.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dcs::history {

enum class HistoryPointKind : std::int32_t { AI = 0, RT = 1, TC = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7 };
enum class LivePointKind : std::int32_t { AI = 0, TC = 1, RT = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7, TM = 8 };
enum class StationListKind : std::int32_t { AI = 0, RT = 1, TC = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7, TM = 8 };

// Statistic codes of hour and day records: 0 to 4 for analog kinds, 0 and 5 to 7 for digital kinds.
enum class StatisticCode : std::int32_t {
    Current = 0,     // "当时值"
    Average = 1,     // "平均值"
    Maximum = 2,     // "最大值"
    Minimum = 3,     // "最小值"
    Sum = 4,         // "累计值"
    Changes = 5,     // "跳变次数"
    ChangesTo1 = 6,  // "置 1 次数"
    ChangesTo0 = 7,  // "置 0 次数"
};

inline constexpr int kHistoryPointKindCount = 8;

constexpr std::int32_t codeOf(HistoryPointKind k) { return static_cast<std::int32_t>(k); }
constexpr std::int32_t codeOf(LivePointKind k) { return static_cast<std::int32_t>(k); }
constexpr std::int32_t codeOf(StationListKind k) { return static_cast<std::int32_t>(k); }
constexpr std::int32_t codeOf(StatisticCode c) { return static_cast<std::int32_t>(c); }

std::optional<HistoryPointKind> historyKindFromCode(std::int32_t code);
std::optional<LivePointKind> liveKindFromCode(std::int32_t code);
std::optional<StationListKind> stationListKindFromCode(std::int32_t code);
std::optional<StatisticCode> statisticCodeFromCode(std::int32_t code);

// DI, DO and DM are digital; AI, RT, TC, AO and AM analog.
constexpr bool isDigital(HistoryPointKind k)
{
    return k == HistoryPointKind::DI || k == HistoryPointKind::DO || k == HistoryPointKind::DM;
}
constexpr bool isAnalog(HistoryPointKind k) { return !isDigital(k); }

// Between the numberings. TM has no history kind.
LivePointKind toLiveKind(HistoryPointKind k);
std::optional<HistoryPointKind> toHistoryKind(LivePointKind k);
constexpr StationListKind toStationListKind(HistoryPointKind k) { return static_cast<StationListKind>(codeOf(k)); }
std::optional<HistoryPointKind> toHistoryKind(StationListKind k);

// The live-value section of a kind: "SharedMapping" followed by 1 (AI) to 9 (TM).
constexpr int liveSectionNumber(LivePointKind k) { return codeOf(k) + 1; }

// The label of a kind in the point browser: "模入量", "热电阻", "热电偶", "模出量", "开入量", "开出量",
// "数值量", "逻辑量".
std::string_view historyKindLabel(HistoryPointKind k);

// The text of a statistic code ("当时值" ... "置 0 次数").
std::string_view statisticText(StatisticCode c);
// Whether a definition of the kind may carry the code: "当时值" for every kind, 1 to 4 for the
// analog kinds, 5 to 7 for the digital kinds.
bool statisticAllowed(HistoryPointKind k, StatisticCode c);

// The order of the eight sections of an hour or day block: AI, RT, TC, AO, AM, DI, DO, DM.
inline constexpr HistoryPointKind kStatisticsSectionOrder[kHistoryPointKindCount] = {
    HistoryPointKind::AI, HistoryPointKind::RT, HistoryPointKind::TC, HistoryPointKind::AO,
    HistoryPointKind::AM, HistoryPointKind::DI, HistoryPointKind::DO, HistoryPointKind::DM,
};

} // namespace dcs::history
