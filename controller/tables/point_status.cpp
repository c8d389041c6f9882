/*
 * Turns each point's value into alarm bits, latches and an alarm time, then readies the state for
 * the next pass. The `beforeRecord` overloads route analog kinds through `evaluateLimits` and
 * digital kinds through `evaluateState`, then call `stampAlarmTime`. While alarms are not
 * inhibited, evaluation only sets alarm bits, so the clearing in `afterRecord` is what lets an
 * ended alarm disappear. The rate check and the time stamp compare against `previousValue` and
 * `previousFlags`, which the preceding `afterRecord` stored.
 */
#include "controller/tables/point_status.h"

#include <chrono>
#include <cmath>

namespace dcs::controller {

namespace {

// Kept at the end of a pass: the bad-source mark and everything from the force bit up.
constexpr std::int32_t kKeptBetweenPasses = 0xFF01;
// Kept when the alarms of a point are inhibited.
constexpr std::int32_t kKeptWhenInhibited = 0xFF00;

constexpr std::int32_t kRateAlarm = kBadRateBit | kAlarmBit;
constexpr std::int32_t kHighAlarm = kHighBit | kAlarmBit;
constexpr std::int32_t kLowAlarm = kLowBit | kAlarmBit;
constexpr std::int32_t kHighHighAlarm = kHighHighBit | kAlarmBit;
constexpr std::int32_t kLowLowAlarm = kLowLowBit | kAlarmBit;

// Rate and the four limit alarms with their hysteresis latches. `amMarks`: an AM point drops the
// acknowledge marks of the rate, high and high-high alarms while these are not active.
template <class Rec, class S>
void evaluateLimits(const Rec& r, S& s, bool amMarks)
{
    const double v = s.value;
    const double d = r.alarmDeadband;
    // A rate limit of 0 turns this alarm off. The change since the last pass is doubled before
    // comparing: with a limit of 10, a step of 5 stays quiet and a step of 5.1 alarms.
    if (r.rateLimit != 0 && 2 * std::fabs(v - s.previousValue) > r.rateLimit)
        s.flags |= kRateAlarm;
    else if (amMarks)
        s.flags &= ~alarmAckBit(0);

    // With a limit of 80 and a dead band of 2, the alarm starts above 82, holds through the latch
    // while the value is above 78, and ends at 78.
    if (v > r.highLimit + d) {
        s.highLatch = 1;
        s.flags |= kHighAlarm;
    } else if (s.highLatch == 1 && v > r.highLimit - d) {
        s.flags |= kHighAlarm;
    } else {
        s.highLatch = 0;
        if (amMarks)
            s.flags &= ~alarmAckBit(1);
    }

    // The mirror image: a limit of 20 with a dead band of 2 alarms below 18 and lets go at 22.
    if (v < r.lowLimit - d) {
        s.lowLatch = 1;
        s.flags |= kLowAlarm;
    } else if (s.lowLatch == 1 && v < r.lowLimit + d) {
        s.flags |= kLowAlarm;
    } else {
        s.lowLatch = 0;
    }

    if (v > r.highHighLimit + d) {
        s.highHighLatch = 1;
        s.flags |= kHighHighAlarm;
    } else if (s.highHighLatch == 1 && v > r.highHighLimit - d) {
        s.flags |= kHighHighAlarm;
    } else {
        s.highHighLatch = 0;
        if (amMarks)
            s.flags &= ~alarmAckBit(3);
    }

    // Low-low enters at the limit itself, without the dead band.
    if (v < r.lowLowLimit) {
        s.lowLowLatch = 1;
        s.flags |= kLowLowAlarm;
    } else if (s.lowLowLatch == 1 && v < r.lowLowLimit + d) {
        s.flags |= kLowLowAlarm;
    } else {
        s.lowLowLatch = 0;
    }
}

template <class Rec, class S>
void evaluateAnalog(const Rec& r, S& s)
{
    if (r.alarmInhibit != 0) {
        // This mask also drops the bad-source mark, and the return leaves the latches as they
        // were, so a held alarm can resume from its latch once the inhibit ends.
        s.flags &= kKeptWhenInhibited;
        return;
    }
    // A value marked bad is not judged: flags and latches stay as they came in.
    if (s.flags & kBadSourceBit)
        return;
    evaluateLimits(r, s, false);
}

template <class Rec, class S>
void evaluateState(const Rec& r, S& s)
{
    // Unlike the analog kinds, an inhibited digital point keeps its bad-source mark. Otherwise the
    // alarm is an exact match with the configured state, reported through the high-alarm bits.
    if (r.alarmInhibit != 0)
        s.flags &= kKeptBetweenPasses;
    else if (s.value == r.alarmValue)
        s.flags |= kHighAlarm;
}

// AI, RT, TC and DI: a point marked both bad by its source and in alarm keeps all its bits.
template <class S>
void clearUnlessBadAndAlarmed(S& s)
{
    if ((s.flags & kBadSourceBit) == 0 || (s.flags & kAlarmBit) == 0)
        s.flags &= kKeptBetweenPasses;
}

template <class S>
void afterAnalog(S& s)
{
    s.sentValue = s.value;
    // Must be saved before the clearing below. Otherwise `stampAlarmTime` would find a standing
    // alarm different from the cleared flags and stamp it again on every pass.
    s.previousFlags = s.flags;
    clearUnlessBadAndAlarmed(s);
    s.previousValue = s.value;
}

} // namespace

template <class S>
void PointStatusEvaluator::stampAlarmTime(S& s) const
{
    // Only the low byte counts as a change, so a bit from 0x100 up leaves the time alone. A
    // standing alarm keeps its first time, and an ended one keeps its last.
    if ((s.flags & kAlarmBit) && (s.flags & 0xFF) != (s.previousFlags & 0xFF))
        s.alarmTime = m_clock();
}

void PointStatusEvaluator::beforeRecord(const AiPointRecord& rec, AiPointState& s) const
{
    // `cutoff` is a percentage of the range: for 0 to 200 with a cutoff of 1.5, values from -3 to
    // 3 become 0. This comes first so that the alarms judge the corrected value.
    const double unit = (rec.rangeHigh - rec.rangeLow) * 0.01;
    if (std::fabs(s.value - rec.rangeLow) <= unit * rec.cutoff)
        s.value = rec.rangeLow;
    evaluateAnalog(rec, s);
    stampAlarmTime(s);
}

void PointStatusEvaluator::beforeRecord(const AnalogPointRecord& rec, ThermalPointState& s) const
{
    evaluateAnalog(rec, s);
    stampAlarmTime(s);
}

void PointStatusEvaluator::beforeRecord(const AmPointRecord& rec, AmPointState& s) const
{
    // AM points skip the bad-source test of `evaluateAnalog`, so their limits are judged even
    // while that mark is set.
    if (rec.alarmInhibit != 0)
        s.flags &= kKeptWhenInhibited;
    else
        evaluateLimits(rec, s, true);
    stampAlarmTime(s);
}

void PointStatusEvaluator::beforeRecord(const DiPointRecord& rec, DiPointState& s) const
{
    evaluateState(rec, s);
    stampAlarmTime(s);
}

void PointStatusEvaluator::beforeRecord(const DmPointRecord& rec, DmPointState& s) const
{
    evaluateState(rec, s);
    stampAlarmTime(s);
}

void PointStatusEvaluator::afterRecord(AiPointState& s) { afterAnalog(s); }
void PointStatusEvaluator::afterRecord(ThermalPointState& s) { afterAnalog(s); }

void PointStatusEvaluator::afterRecord(AmPointState& s)
{
    s.sentValue = s.value;
    s.previousFlags = s.flags;
    s.previousValue = s.value;
    // Clears unconditionally, without the exception that AI, RT, TC and DI points get for bad and
    // alarmed.
    s.flags &= kKeptBetweenPasses;
}

void PointStatusEvaluator::afterRecord(DiPointState& s)
{
    s.previousFlags = s.flags;
    clearUnlessBadAndAlarmed(s);
    s.sentValue = s.value;
}

void PointStatusEvaluator::afterRecord(DmPointState& s)
{
    s.previousFlags = s.flags;
    s.flags &= kKeptBetweenPasses;
    s.sentValue = s.value;
}

void PointStatusEvaluator::afterRecord(AoPointState& s)
{
    // No alarm evaluation runs here for output points, so their flags are remembered but not
    // cleared.
    s.sentValue = s.value;
    s.previousFlags = s.flags;
}

void PointStatusEvaluator::afterRecord(DoPointState& s)
{
    s.sentValue = s.value;
    s.previousFlags = s.flags;
}

void PointStatusEvaluator::afterRecord(TmPointState& s) { s.sentValue = s.value; }

} // namespace dcs::controller
