// Conversions between the point kind numberings, and the texts of kinds and statistic codes.
#include "history/defs/point_kinds.h"

namespace dcs::history {

namespace {

// The code as an enumerator when it lies in 0..last.
template <class E>
std::optional<E> fromCode(std::int32_t code, std::int32_t last)
{
    // An enum with a fixed underlying type can hold any int32, so a cast alone would let through
    // values that no enumerator names. The check keeps them out of the switches below.
    if (code < 0 || code > last)
        return std::nullopt;
    return static_cast<E>(code);
}

} // namespace

// The last valid code differs by numbering: 8 is refused here, while the live and station list
// numberings read it as TM.
std::optional<HistoryPointKind> historyKindFromCode(std::int32_t code) { return fromCode<HistoryPointKind>(code, 7); }
std::optional<LivePointKind> liveKindFromCode(std::int32_t code) { return fromCode<LivePointKind>(code, 8); }
std::optional<StationListKind> stationListKindFromCode(std::int32_t code) { return fromCode<StationListKind>(code, 8); }
std::optional<StatisticCode> statisticCodeFromCode(std::int32_t code) { return fromCode<StatisticCode>(code, 7); }

LivePointKind toLiveKind(HistoryPointKind k)
{
    // Mapped name by name because RT and TC trade numbers: history RT is 1 and live RT is 2, so a
    // cast would turn one into the other. The remaining kinds have equal numbers.
    switch (k) {
    case HistoryPointKind::AI: return LivePointKind::AI;
    case HistoryPointKind::RT: return LivePointKind::RT;
    case HistoryPointKind::TC: return LivePointKind::TC;
    case HistoryPointKind::AO: return LivePointKind::AO;
    case HistoryPointKind::DI: return LivePointKind::DI;
    case HistoryPointKind::DO: return LivePointKind::DO;
    case HistoryPointKind::AM: return LivePointKind::AM;
    case HistoryPointKind::DM: return LivePointKind::DM;
    }
    // The cases cover all eight kinds, so only a value outside the enumeration gets here, and it
    // becomes AI.
    return LivePointKind::AI;
}

std::optional<HistoryPointKind> toHistoryKind(LivePointKind k)
{
    switch (k) {
    case LivePointKind::AI: return HistoryPointKind::AI;
    case LivePointKind::TC: return HistoryPointKind::TC;
    case LivePointKind::RT: return HistoryPointKind::RT;
    case LivePointKind::AO: return HistoryPointKind::AO;
    case LivePointKind::DI: return HistoryPointKind::DI;
    case LivePointKind::DO: return HistoryPointKind::DO;
    case LivePointKind::AM: return HistoryPointKind::AM;
    case LivePointKind::DM: return HistoryPointKind::DM;
    case LivePointKind::TM: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<HistoryPointKind> toHistoryKind(StationListKind k)
{
    // TM has to leave before the cast, which would otherwise yield a history kind of 8 that has no
    // enumerator. For 0 to 7 both enumerations use the same numbers, RT and TC included.
    if (k == StationListKind::TM)
        return std::nullopt;
    return static_cast<HistoryPointKind>(codeOf(k));
}

std::string_view historyKindLabel(HistoryPointKind k)
{
    switch (k) {
    case HistoryPointKind::AI: return "模入量";
    case HistoryPointKind::RT: return "热电阻";
    case HistoryPointKind::TC: return "热电偶";
    case HistoryPointKind::AO: return "模出量";
    case HistoryPointKind::DI: return "开入量";
    case HistoryPointKind::DO: return "开出量";
    case HistoryPointKind::AM: return "数值量";
    case HistoryPointKind::DM: return "逻辑量";
    }
    // Only a value outside the enumeration gets an empty text. The other views point at string
    // literals and stay valid for the whole run.
    return {};
}

std::string_view statisticText(StatisticCode c)
{
    switch (c) {
    case StatisticCode::Current: return "当时值";
    case StatisticCode::Average: return "平均值";
    case StatisticCode::Maximum: return "最大值";
    case StatisticCode::Minimum: return "最小值";
    case StatisticCode::Sum: return "累计值";
    case StatisticCode::Changes: return "跳变次数";
    case StatisticCode::ChangesTo1: return "置 1 次数";
    case StatisticCode::ChangesTo0: return "置 0 次数";
    }
    return {};
}

bool statisticAllowed(HistoryPointKind k, StatisticCode c)
{
    // Current is settled first because it suits both groups of kinds, yet its number 0 would count
    // as an analog code below.
    if (c == StatisticCode::Current)
        return true;
    // Relies on the numeric order of the codes, with the digital ones from Changes (5) upwards. DI
    // with Average (1) compares true with false and is refused; AM with Sum (4) compares false
    // with false and is allowed. A new analog code above 5 would break this split.
    const bool digitalCode = codeOf(c) >= codeOf(StatisticCode::Changes);
    return isDigital(k) == digitalCode;
}

} // namespace dcs::history
