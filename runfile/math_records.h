// The run records of the arithmetic blocks (ADD .. MATHS) and the nonlinear blocks (RANGE .. LINE).
#pragma once

#include "runfile/constants_records.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// ADD: AO1 = k1 AI1 + k2 AI2 + k3 AI3 + k4 AI4.
struct AddRecord {
    RunRecordHead head;
    // Four float64 constants take 32 bytes, so the coefficients begin at 192 + 32 = 224, where the
    // two-input records of this header have theirs at 208.
    std::array<double, 4> aiConstants{};
    double k1 = 0;
    double k2 = 0;
    double k3 = 0;
    double k4 = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("k1", s.k1); f("k2", s.k2); f("k3", s.k3);
        f("k4", s.k4);
    }
};
// k2 and k3 lie between the two checked places, at 232 and 240. Their order in the file rests on
// the order of the calls in visit.
DCS_FILE_AT(AddRecord::k1, 224); DCS_FILE_AT(AddRecord::k4, 248);
static_assert(packedSizeOf<AddRecord>() == 256);

// SUB: AO1 = k1 AI1 - k2 AI2.
struct SubRecord {
    RunRecordHead head;
    std::array<double, 2> aiConstants{};
    // With two inputs in place of four, k1 moves to 208 and the record is 32 bytes shorter than
    // ADD: two constants and two coefficients fewer.
    double k1 = 0;
    double k2 = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("k1", s.k1); f("k2", s.k2);
    }
};
DCS_FILE_AT(SubRecord::k1, 208); DCS_FILE_AT(SubRecord::k2, 216);
static_assert(packedSizeOf<SubRecord>() == 224);

// MULT and DIV.
struct ProductRecord {
    // MULT and DIV are two names for this one type, so overloads and template specialisations
    // cannot tell them apart; the type code has to. A field added here changes the record of both
    // kinds.
    RunRecordHead head;
    std::array<double, 2> aiConstants{};
    double k1 = 0;
    double k2 = 0;
    double Bias = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("k1", s.k1); f("k2", s.k2); f("Bias", s.Bias);
    }
};
DCS_FILE_AT(ProductRecord::k1, 208); DCS_FILE_AT(ProductRecord::k2, 216); DCS_FILE_AT(ProductRecord::Bias, 224);
static_assert(packedSizeOf<ProductRecord>() == 232);
using MultRecord = ProductRecord;
using DivRecord = ProductRecord;

struct SqrtRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    // The threshold comes before k and Bias and moves them to 208 and 216. In AbsRecord, which has
    // no such field, they stand at 200 and 208.
    double cutOff = 0; // input below which the output is 0
    double k = 0;
    double Bias = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("cutOff", s.cutOff); f("k", s.k); f("Bias", s.Bias);
    }
};
DCS_FILE_AT(SqrtRecord::cutOff, 200); DCS_FILE_AT(SqrtRecord::k, 208); DCS_FILE_AT(SqrtRecord::Bias, 216);
static_assert(packedSizeOf<SqrtRecord>() == 224);

struct AbsRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double k = 0;
    double Bias = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("k", s.k); f("Bias", s.Bias);
    }
};
DCS_FILE_AT(AbsRecord::k, 200); DCS_FILE_AT(AbsRecord::Bias, 208);
static_assert(packedSizeOf<AbsRecord>() == 216);

// EXP (`a` the base), POWER (`a` the exponent) and NL (`a` the base of the logarithm).
struct ExponentRecord {
    // Three kinds share this type and with it one set of offsets and one length of 224, so a
    // change made for one of them reaches the other two.
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double a = 0;
    double k = 0;
    double Bias = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("a", s.a); f("k", s.k); f("Bias", s.Bias);
    }
};
DCS_FILE_AT(ExponentRecord::a, 200); DCS_FILE_AT(ExponentRecord::k, 208); DCS_FILE_AT(ExponentRecord::Bias, 216);
static_assert(packedSizeOf<ExponentRecord>() == 224);
using ExpRecord = ExponentRecord;
using PowerRecord = ExponentRecord;
using NlRecord = ExponentRecord;

// SIN (0 sine, 1 cosine, 2 tangent) and ASIN (0 arcsine, 1 arccosine, 2 arctangent).
struct TrigRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    // The number selects a function only together with the block kind: 1 is the cosine in a SIN
    // block and the arccosine in an ASIN block. Code that has just the record cannot decide
    // between them.
    std::int32_t function = 0;
    // The int32 in front puts k at 204 in the file, but alignment moves it to 208 in memory. Bias
    // follows at 212 and 216, so both have to be read and written one by one.
    double k = 0;
    double Bias = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("function", s.function); f("k", s.k);
        f("Bias", s.Bias);
    }
};
DCS_FILE_AT(TrigRecord::function, 200); DCS_FILE_AT(TrigRecord::k, 204); DCS_FILE_AT(TrigRecord::Bias, 212);
DCS_MEMORY_AT(TrigRecord::k, 208);
// 192 + 8 + 4 + 8 + 8 = 220; in memory the record takes 224 because of the gap after function.
static_assert(packedSizeOf<TrigRecord>() == 220);
using SinRecord = TrigRecord;
using AsinRecord = TrigRecord;

// MATHS: AO1 = c0 + c1 AI1 + ... + c5 AI1^5.
struct MathsRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    // The index is the power of AI1, so c[5] stands at 200 + 5 * 8 = 240. The six coefficients are
    // visited as one array under a single name.
    std::array<double, 6> c{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("c", s.c);
    }
};
DCS_FILE_AT(MathsRecord::c, 200);
static_assert(packedSizeOf<MathsRecord>() == 248);

// RANGE (signal, upper limit UL, lower limit DL) and RATIO (signal, rising limit AL, falling
// limit DL): the limits are inputs.
using RangeRecord = AnalogConstantsRecord<3>;
using RatioRecord = AnalogConstantsRecord<3>;
// Three float64 constants and no fields of its own give 192 + 24 = 216. RatioRecord is the same
// type, so this check holds for it too.
static_assert(packedSizeOf<RangeRecord>() == 216);

struct RangeAlmRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    // The band comes before the two limits here, while RatioAlmRecord has it after them.
    double alarmBand = 0;
    double alarmHigh = 0;
    double alarmLow = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("alarmBand", s.alarmBand);
        f("alarmHigh", s.alarmHigh); f("alarmLow", s.alarmLow);
    }
};
DCS_FILE_AT(RangeAlmRecord::alarmBand, 200); DCS_FILE_AT(RangeAlmRecord::alarmHigh, 208);
DCS_FILE_AT(RangeAlmRecord::alarmLow, 216);
// Swapping two float64 fields leaves this total at 224, so the order is guarded by the offset
// checks above and not by the length.
static_assert(packedSizeOf<RangeAlmRecord>() == 224);

struct RatioAlmRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double rateHigh = 0; // units per second
    double rateLow = 0;
    // The band is last, at 216, where RangeAlmRecord holds alarmLow. The two records have equal
    // lengths, so reading one as the other would go unnoticed by size.
    double rateBand = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("rateHigh", s.rateHigh); f("rateLow", s.rateLow);
        f("rateBand", s.rateBand);
    }
};
DCS_FILE_AT(RatioAlmRecord::rateHigh, 200); DCS_FILE_AT(RatioAlmRecord::rateLow, 208);
DCS_FILE_AT(RatioAlmRecord::rateBand, 216);
static_assert(packedSizeOf<RatioAlmRecord>() == 224);

struct DeadRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double slope = 0;
    // The lower edge precedes the upper one, the reverse of the high-then-low order in the two
    // alarm records above.
    double deadLow = 0;
    double deadHigh = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("slope", s.slope); f("deadLow", s.deadLow);
        f("deadHigh", s.deadHigh);
    }
};
DCS_FILE_AT(DeadRecord::slope, 200); DCS_FILE_AT(DeadRecord::deadLow, 208); DCS_FILE_AT(DeadRecord::deadHigh, 216);
static_assert(packedSizeOf<DeadRecord>() == 224);

struct SwitchRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double deadWidth = 0;
    // The output level stands between the two input settings, at 208; inputBias comes last and
    // ends the record at 224.
    double outputY = 0;
    double inputBias = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("deadWidth", s.deadWidth); f("outputY", s.outputY);
        f("inputBias", s.inputBias);
    }
};
DCS_FILE_AT(SwitchRecord::deadWidth, 200); DCS_FILE_AT(SwitchRecord::outputY, 208);
DCS_FILE_AT(SwitchRecord::inputBias, 216);
static_assert(packedSizeOf<SwitchRecord>() == 224);

struct GearblRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double gap = 0;
    // This has the same offset as outputY in SwitchRecord, but the record ends right behind it, at
    // 216, eight bytes shorter.
    double outputY = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("gap", s.gap); f("outputY", s.outputY);
    }
};
DCS_FILE_AT(GearblRecord::gap, 200); DCS_FILE_AT(GearblRecord::outputY, 208);
static_assert(packedSizeOf<GearblRecord>() == 216);

struct HyloopRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double deadZone = 0;
    // Two output levels are stored, each with its own field at 208 and 216, so neither has to be
    // derived from the other.
    double outputY1 = 0;
    double outputY2 = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("deadZone", s.deadZone); f("outputY1", s.outputY1);
        f("outputY2", s.outputY2);
    }
};
DCS_FILE_AT(HyloopRecord::deadZone, 200); DCS_FILE_AT(HyloopRecord::outputY1, 208);
DCS_FILE_AT(HyloopRecord::outputY2, 216);
static_assert(packedSizeOf<HyloopRecord>() == 224);

struct MagampRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double innerThreshold = 0;
    double outerThreshold = 0;
    // Two thresholds come first, which puts the output level at 216 and not at 208 as in SWITCH
    // and GEARBL.
    double outputY = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("innerThreshold", s.innerThreshold);
        f("outerThreshold", s.outerThreshold); f("outputY", s.outputY);
    }
};
DCS_FILE_AT(MagampRecord::innerThreshold, 200); DCS_FILE_AT(MagampRecord::outerThreshold, 208);
DCS_FILE_AT(MagampRecord::outputY, 216);
static_assert(packedSizeOf<MagampRecord>() == 224);

// LINE: ten break points X0..X9 -> Y0..Y9.
struct LineRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    // The ten inputs are stored together and the ten outputs after them, not as pairs. Point i is
    // therefore split between 200 + 8i and 280 + 8i: point 3 has its input at 224 and its output
    // at 304. Both arrays must keep the same order and length.
    std::array<double, 10> breakInputs{};
    std::array<double, 10> breakOutputs{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("breakInputs", s.breakInputs);
        f("breakOutputs", s.breakOutputs);
    }
};
DCS_FILE_AT(LineRecord::breakInputs, 200); DCS_FILE_AT(LineRecord::breakOutputs, 280);
// 192 + 8 + 80 + 80 = 360, a fixed length with room for all ten points.
static_assert(packedSizeOf<LineRecord>() == 360);

} // namespace dcs::runfile
