// The run records of the signal sources (STEP .. RANDOM), the timers and the totaliser (TIMER,
// TIMEREX, TOTAL), the delay and pulse blocks (DELAYON, DELAYOFF, PCM, PULSE), the time arithmetic
// and condition blocks (TIMEMATH, TIMECOND) and the system time blocks (SYSTIME, SYSTIMESEC).
#pragma once

#include "runfile/constants_records.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// STEP: after `stepTime` seconds of enabling the output goes from `startValue` to `stepValue`.
struct StepRecord {
    // Fills bytes 0 to 191 in the file, so the fields of the block itself begin at 192.
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{}; // enable
    // At 196 in the file but at 200 in memory, as the int32 in front ends at 196 and a double
    // needs an 8-byte boundary.
    double stepTime = 0;
    double stepValue = 0;
    double startValue = 0;

    // The order of the calls is the file order, and both sets of offsets are worked out from it,
    // so a new member has to be listed here at its declared place. S is deduced, so one list
    // serves const and mutable records.
    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("stepTime", s.stepTime);
        f("stepValue", s.stepValue); f("startValue", s.startValue);
    }
};
// 192 for the head plus 4 for the enable gives 196, and each double adds 8. Because memory has a
// gap of 4 bytes there, the file bytes can't be copied over the struct in one piece.
DCS_FILE_AT(StepRecord::stepTime, 196); DCS_FILE_AT(StepRecord::stepValue, 204);
DCS_FILE_AT(StepRecord::startValue, 212); DCS_MEMORY_AT(StepRecord::stepTime, 200);
// 192 + 4 + 3 * 8 = 220, counted without the alignment gap; sizeof is larger.
static_assert(packedSizeOf<StepRecord>() == 220);

// Has the same length and field types as StepRecord, so neither tells the two apart; only the kind
// does. The start value comes last in both.
struct RampRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    double startTime = 0;
    double rampRate = 0; // output change per second
    double startValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("startTime", s.startTime);
        f("rampRate", s.rampRate); f("startValue", s.startValue);
    }
};
DCS_FILE_AT(RampRecord::startTime, 196); DCS_FILE_AT(RampRecord::rampRate, 204);
DCS_FILE_AT(RampRecord::startValue, 212);
// One int32 and three doubles after the head: 192 + 4 + 24 = 220.
static_assert(packedSizeOf<RampRecord>() == 220);

struct SinsigRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    double amplitude = 0;
    // An angular rate: one cycle per second is about 6.283 here, not 1.
    double frequency = 0; // rad/s
    double phase = 0;     // rad
    double startTime = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("amplitude", s.amplitude);
        f("frequency", s.frequency); f("phase", s.phase); f("startTime", s.startTime);
    }
};
DCS_FILE_AT(SinsigRecord::amplitude, 196); DCS_FILE_AT(SinsigRecord::frequency, 204);
DCS_FILE_AT(SinsigRecord::phase, 212); DCS_FILE_AT(SinsigRecord::startTime, 220);
// The fourth double makes this record 8 bytes longer than STEP's: 192 + 4 + 32 = 228.
static_assert(packedSizeOf<SinsigRecord>() == 228);

// SQUEWAVE and HACKLE: `width` seconds per half period or per tooth.
struct WaveRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    double peak = 0;
    double trough = 0;
    // With a width of 5 a SQUEWAVE repeats after 10 seconds, since it needs two half periods, but
    // a HACKLE after 5.
    double width = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("peak", s.peak); f("trough", s.trough);
        f("width", s.width);
    }
};
DCS_FILE_AT(WaveRecord::peak, 196); DCS_FILE_AT(WaveRecord::trough, 204); DCS_FILE_AT(WaveRecord::width, 212);
// Holds for both kinds, since SquewaveRecord and HackleRecord are two names for one type.
// Overloads and template specialisations can't tell them apart, so code that must do so needs the
// type code.
static_assert(packedSizeOf<WaveRecord>() == 220);
using SquewaveRecord = WaveRecord;
using HackleRecord = WaveRecord;

// REFRACT and RECT: ten break points.
struct PointListRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    // Pairs by index with pointOutputs. A default record holds ten zeros, which are not
    // increasing, so the times have to be filled before they mean anything.
    std::array<double, 10> pointTimes{}; // seconds, increasing
    std::array<double, 10> pointOutputs{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("pointTimes", s.pointTimes);
        f("pointOutputs", s.pointOutputs);
    }
};
// The ten times take 80 bytes, so the outputs begin at 196 + 80 = 276 and end at 356, the length
// of the record.
DCS_FILE_AT(PointListRecord::pointTimes, 196); DCS_FILE_AT(PointListRecord::pointOutputs, 276);
static_assert(packedSizeOf<PointListRecord>() == 356);
using RefractRecord = PointListRecord;
using RectRecord = PointListRecord;

struct RandomRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    // The upper limit stands before the lower one in the file; swapping the two members would keep
    // the length of 212, and only the offset checks below would notice.
    double upperLimit = 0;
    double lowerLimit = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("upperLimit", s.upperLimit);
        f("lowerLimit", s.lowerLimit);
    }
};
DCS_FILE_AT(RandomRecord::upperLimit, 196); DCS_FILE_AT(RandomRecord::lowerLimit, 204);
static_assert(packedSizeOf<RandomRecord>() == 212);

// TIMER: inputs SET and RS.
struct TimerRecord {
    RunRecordHead head;
    std::array<std::int32_t, 2> diConstants{};
    // An int32 of milliseconds reaches about 24.8 days. TIMEREX counts in seconds, so a value
    // moved between the two records has to be scaled by 1000.
    std::int32_t timeMs = 0;    // timing time, milliseconds
    std::int32_t timerMode = 0; // 0 timing, 1 single pulse, 2 delayed set, 3 delayed reset, 4 delayed set with hold

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("timeMs", s.timeMs); f("timerMode", s.timerMode);
    }
};
// Everything after the head is int32, so there are no gaps and these offsets hold in memory as
// well.
DCS_FILE_AT(TimerRecord::timeMs, 200); DCS_FILE_AT(TimerRecord::timerMode, 204);
static_assert(packedSizeOf<TimerRecord>() == 208);

// TIMEREX: inputs PV, SET and RS; the time in seconds.
struct TimerExRecord {
    RunRecordHead head;
    // Starts at 192, already a multiple of 8, so the double needs no gap and the int32 fields
    // after it stand at the same offsets in file and memory.
    std::array<double, 1> aiConstants{};
    std::array<std::int32_t, 2> diConstants{};
    // Whole seconds only: 1.5 seconds, which TIMER holds as 1500, has no exact value here.
    std::int32_t timeSeconds = 0;
    std::int32_t timerMode = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("timeSeconds", s.timeSeconds); f("timerMode", s.timerMode);
    }
};
DCS_FILE_AT(TimerExRecord::timeSeconds, 208); DCS_FILE_AT(TimerExRecord::timerMode, 212);
static_assert(packedSizeOf<TimerExRecord>() == 216);

// TOTAL: inputs AI and SET.
struct TotalRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    std::array<std::int32_t, 1> diConstants{};
    // The single int32 before it ends at 204, so this double is at 204 in the file and at 208 in
    // memory; the fields after it stay 4 bytes apart in the same way.
    double initialTotal = 0;
    double conversionFactor = 0;
    std::int32_t calcMode = 0; // 0 sum, 1 average, 2 largest, 3 smallest, 4 trapezoid sum

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("initialTotal", s.initialTotal); f("conversionFactor", s.conversionFactor); f("calcMode", s.calcMode);
    }
};
DCS_FILE_AT(TotalRecord::initialTotal, 204); DCS_FILE_AT(TotalRecord::conversionFactor, 212);
DCS_FILE_AT(TotalRecord::calcMode, 220); DCS_MEMORY_AT(TotalRecord::initialTotal, 208);
// 192 + 8 + 4 + 2 * 8 + 4 = 224.
static_assert(packedSizeOf<TotalRecord>() == 224);

// DELAYON, DELAYOFF, PCM and PULSE.
struct DelayTimeRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    double delayTime = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("delayTime", s.delayTime);
    }
};
DCS_FILE_AT(DelayTimeRecord::delayTime, 196);
// One int32 and one double after the head, 192 + 4 + 8 = 204, for all four kinds that share the
// struct.
static_assert(packedSizeOf<DelayTimeRecord>() == 204);

// TIMEMATH: inputs TI1 and TI2.
struct TimeMathRecord {
    RunRecordHead head;
    std::array<double, 2> aiConstants{};
    std::int32_t operation = 0; // 0..4

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("operation", s.operation);
    }
};
DCS_FILE_AT(TimeMathRecord::operation, 208);
// The int32 at the end leaves the struct padded to 216 in memory, which is why the packed size is
// compared and not sizeof.
static_assert(packedSizeOf<TimeMathRecord>() == 212);

// TIMECOND: input TI.
struct TimeCondRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    // First of eight int32 fields that run without a gap from 200 to 232, so each offset is the
    // same in file and memory.
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t valueType = 0;  // 0 moment, 1 interval
    std::int32_t comparison = 0; // 0 >, 1 <, 2 ==, 3 !=, 4 >=, 5 <=

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("year", s.year); f("month", s.month);
        f("day", s.day); f("hour", s.hour); f("minute", s.minute); f("second", s.second);
        f("valueType", s.valueType); f("comparison", s.comparison);
    }
};
DCS_FILE_AT(TimeCondRecord::year, 200); DCS_FILE_AT(TimeCondRecord::comparison, 228);
static_assert(packedSizeOf<TimeCondRecord>() == 232);

// SYSTIME and SYSTIMESEC: outputs only.
using SysTimeRecord = HeadOnlyRecord;
// With no field of its own the record is just the head, so this also pins the 192 bytes on which
// the offsets above are built.
static_assert(packedSizeOf<SysTimeRecord>() == 192);

} // namespace dcs::runfile
