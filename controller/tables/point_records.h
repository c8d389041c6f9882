// Point configuration records of the station database: per kind the fixed fields that stand in
// front of the entry's first read-past field, in file order. `visit` walks the fields in that
// order, so one walk serves reading, writing and the in-place write-back of a record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dcs::controller {

// Database order of the point kinds (station database sections; hold, force, release, modify).
enum class PointKind : int { AI = 0, RT = 1, TC = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7, TM = 8 };
inline constexpr int kPointKindCount = 9;

// The live-value code of a kind (input, IO value and Nexlo datagrams; acknowledge command): RT
// and TC swap places against the database order.
constexpr int liveValueCode(PointKind kind)
{
    switch (kind) {
    case PointKind::RT:
        return static_cast<int>(PointKind::TC);
    case PointKind::TC:
        return static_cast<int>(PointKind::RT);
    default:
        return static_cast<int>(kind);
    }
}
// The kind of a live-value code; false for a code outside 0..8.
bool kindFromLiveValueCode(int code, PointKind& kind);
std::string_view pointKindName(PointKind kind);

// Tails of the station database's entries after the fixed record fields ('i' int32, 'T' text).
inline constexpr std::string_view kAnalogEntryTail = "iTTTiii"; // AI, RT, TC
inline constexpr std::string_view kAoEntryTail = "iTTTi";
inline constexpr std::string_view kDiEntryTail = "iTTiiTTii";
inline constexpr std::string_view kDoEntryTail = "iTTiTT";
inline constexpr std::string_view kAmEntryTail = "iTTTiii";
inline constexpr std::string_view kDmEntryTail = "iTTiTTii";
inline constexpr std::string_view kTmEntryTail = "iTTi";
// Fixed bytes of a card entry in front of its text.
inline constexpr std::size_t kCardFixedSize = 24;

// AI, RT and TC entries (the RT and TC entries carry the AI-only fields without using them).
struct AnalogPointRecord {
    std::int32_t pointId = 0;
    std::array<std::int32_t, 5> unused1{};
    double initialValue = 0;
    double rangeHigh = 0;
    double rangeLow = 0;
    double sendDeadband = 0;
    std::int32_t maxSendInterval = 0;
    std::int32_t minSendInterval = 0;
    double cutoff = 0;
    double highLimit = 0;
    double lowLimit = 0;
    double highHighLimit = 0;
    double lowLowLimit = 0;
    double alarmDeadband = 0;
    std::int32_t alarmInhibit = 0;
    double rateLimit = 0;
    std::array<std::int32_t, 2> unused2{};

    template <class R, class F>
    static void visit(R& r, F&& f)
    {
        f(r.pointId); f(r.unused1); f(r.initialValue); f(r.rangeHigh); f(r.rangeLow); f(r.sendDeadband);
        f(r.maxSendInterval); f(r.minSendInterval); f(r.cutoff); f(r.highLimit); f(r.lowLimit);
        f(r.highHighLimit); f(r.lowLowLimit); f(r.alarmDeadband); f(r.alarmInhibit); f(r.rateLimit);
        f(r.unused2);
    }
};
using AiPointRecord = AnalogPointRecord;
using RtPointRecord = AnalogPointRecord;
using TcPointRecord = AnalogPointRecord;

struct AoPointRecord {
    std::int32_t pointId = 0;
    std::array<std::int32_t, 4> unused1{};
    double initialValue = 0;
    std::array<double, 3> unusedReals{};
    std::array<std::int32_t, 3> unused2{};

    template <class R, class F>
    static void visit(R& r, F&& f)
    {
        f(r.pointId); f(r.unused1); f(r.initialValue); f(r.unusedReals); f(r.unused2);
    }
};

struct DiPointRecord {
    std::int32_t pointId = 0;
    std::array<std::int32_t, 4> unused1{};
    std::int32_t initialValue = 0;
    std::int32_t maxSendInterval = 0;
    std::int32_t unused2 = 0;
    std::int32_t alarmInhibit = 0;
    std::int32_t alarmValue = 0;

    template <class R, class F>
    static void visit(R& r, F&& f)
    {
        f(r.pointId); f(r.unused1); f(r.initialValue); f(r.maxSendInterval); f(r.unused2);
        f(r.alarmInhibit); f(r.alarmValue);
    }
};

struct DoPointRecord {
    std::int32_t pointId = 0;
    std::array<std::int32_t, 4> unused1{};
    std::int32_t initialValue = 0;
    std::array<std::int32_t, 2> unused2{};

    template <class R, class F>
    static void visit(R& r, F&& f)
    {
        f(r.pointId); f(r.unused1); f(r.initialValue); f(r.unused2);
    }
};

struct AmPointRecord {
    std::int32_t pointId = 0;
    double initialValue = 0;
    double unusedReal = 0;
    std::array<std::int32_t, 2> unused1{};
    double highLimit = 0;
    double lowLimit = 0;
    double highHighLimit = 0;
    double lowLowLimit = 0;
    double alarmDeadband = 0;
    std::int32_t alarmInhibit = 0;
    double rateLimit = 0;

    template <class R, class F>
    static void visit(R& r, F&& f)
    {
        f(r.pointId); f(r.initialValue); f(r.unusedReal); f(r.unused1); f(r.highLimit); f(r.lowLimit);
        f(r.highHighLimit); f(r.lowLowLimit); f(r.alarmDeadband); f(r.alarmInhibit); f(r.rateLimit);
    }
};

struct DmPointRecord {
    std::int32_t pointId = 0;
    std::int32_t initialValue = 0;
    std::array<std::int32_t, 2> unused1{};
    std::int32_t alarmInhibit = 0;
    std::int32_t alarmValue = 0;

    template <class R, class F>
    static void visit(R& r, F&& f)
    {
        f(r.pointId); f(r.initialValue); f(r.unused1); f(r.alarmInhibit); f(r.alarmValue);
    }
};

struct TmPointRecord {
    std::int32_t pointId = 0;
    std::int32_t initialValue = 0;
    std::array<std::int32_t, 3> unused1{};

    template <class R, class F>
    static void visit(R& r, F&& f)
    {
        f(r.pointId); f(r.initialValue); f(r.unused1);
    }
};

} // namespace dcs::controller
