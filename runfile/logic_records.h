// The run records of the logic blocks (AND .. ALM, DGSUM, DFQC), the calendar timer CYCLETIMER and
// the dynamic blocks DELAY, INTEG, DIFF and DTF.
#pragma once

#include "runfile/constants_records.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

using AndRecord = DigitalConstantsRecord<4>;
using OrRecord = DigitalConstantsRecord<4>;
using NotRecord = DigitalConstantsRecord<1>;
using XorRecord = DigitalConstantsRecord<2>;
using SignRecord = AnalogConstantsRecord<1>;
using RstrigRecord = DigitalConstantsRecord<2>;
// The packed head takes 192 bytes, so a DigitalConstantsRecord<N> packs to 192 + 4N: 196 for one
// input, 200 for two, 208 for four. SignRecord also packs to 200, with one float64 in place of two
// int32. Aliases with the same argument name one type, so the checks on AND and XOR cover OR and
// RSTRIG as well.
static_assert(packedSizeOf<AndRecord>() == 208 && packedSizeOf<NotRecord>() == 196 &&
              packedSizeOf<XorRecord>() == 200 && packedSizeOf<SignRecord>() == 200);

// DTRIG: the edge of the clock DI3 that takes DI4.
struct DtrigRecord {
    RunRecordHead head;
    std::array<std::int32_t, 4> diConstants{};
    std::int32_t edgeMode = 0; // 0 rising, 1 falling, 2 both

    // S may be const or not, so one list serves code that reads the fields and code that fills
    // them. The calls must keep the order of the members, because the file offsets checked below
    // follow it. A new field needs both a member and a call here.
    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("edgeMode", s.edgeMode);
    }
};
DCS_FILE_AT(DtrigRecord::edgeMode, 208);
static_assert(packedSizeOf<DtrigRecord>() == 212);

// COUNT: pulses DI1, reset DI2.
struct CountRecord {
    RunRecordHead head;
    std::array<std::int32_t, 2> diConstants{};
    // Four bytes per input put this at 192 + 2 * 4 = 200, eight bytes earlier than the edgeMode of
    // DTRIG with its four inputs. The offset must therefore come from the record type and not from
    // the field name.
    std::int32_t edgeMode = 0;       // 0 rising, 1 falling, 2 both
    std::int32_t countDirection = 0; // 0 up, 1 down
    std::int32_t countLimit = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("edgeMode", s.edgeMode);
        f("countDirection", s.countDirection); f("countLimit", s.countLimit);
    }
};
DCS_FILE_AT(CountRecord::edgeMode, 200); DCS_FILE_AT(CountRecord::countDirection, 204);
DCS_FILE_AT(CountRecord::countLimit, 208);
// DTRIG packs to 212 as well, with a different layout, so the length alone does not tell the two
// records apart.
static_assert(packedSizeOf<CountRecord>() == 212);

struct CompRecord {
    RunRecordHead head;
    std::array<double, 2> aiConstants{};
    std::int32_t compareMode = 0; // 0 greater, 1 less, 2 equal, 3 greater or equal, 4 less or equal
    // The file packs this float64 straight after compareMode, at 212, while memory aligns it to
    // eight bytes and has it at 216. The four bytes between them exist only in memory, so the
    // record cannot be copied to or from the file as one block and has to go field by field.
    double insensitiveBand = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("compareMode", s.compareMode);
        f("insensitiveBand", s.insensitiveBand);
    }
};
DCS_FILE_AT(CompRecord::compareMode, 208); DCS_FILE_AT(CompRecord::insensitiveBand, 212);
DCS_MEMORY_AT(CompRecord::insensitiveBand, 216);
// 192 + 16 + 4 + 8 = 220, four less than the 224 bytes in memory, so sizeof must not stand in for
// the file length.
static_assert(packedSizeOf<CompRecord>() == 220);

struct AlmRecord {
    RunRecordHead head;
    std::array<double, 2> aiConstants{};
    // Only float64 fields follow the head, which ends on a multiple of 8, so no gap arises and the
    // offsets in file and memory agree.
    double highDeviation = 0;
    double lowDeviation = 0;
    double insensitiveBand = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("highDeviation", s.highDeviation);
        f("lowDeviation", s.lowDeviation); f("insensitiveBand", s.insensitiveBand);
    }
};
DCS_FILE_AT(AlmRecord::highDeviation, 208); DCS_FILE_AT(AlmRecord::lowDeviation, 216);
DCS_FILE_AT(AlmRecord::insensitiveBand, 224);
static_assert(packedSizeOf<AlmRecord>() == 232);

// DGSUM: AO1 = K1 DI1 + K2 DI2 + K3 DI3 + K4 DI4.
struct DgsumRecord {
    RunRecordHead head;
    std::array<std::int32_t, 4> diConstants{};
    // The four int32 in front fill 16 bytes, which leaves this float64 aligned at 208 in file and
    // memory alike. An odd number of int32 there would move the weights by four bytes in memory
    // but not in the file.
    double K1 = 0;
    double K2 = 0;
    double K3 = 0;
    double K4 = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("K1", s.K1); f("K2", s.K2); f("K3", s.K3);
        f("K4", s.K4);
    }
};
DCS_FILE_AT(DgsumRecord::K1, 208); DCS_FILE_AT(DgsumRecord::K4, 232);
static_assert(packedSizeOf<DgsumRecord>() == 240);

using DfqcRecord = AnalogConstantsRecord<1>;

// CYCLETIMER: input SET; -1 in a field of the set time means any.
struct CycleTimerRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    // A default-made record holds 0 in the five time fields, which is not the -1 that matches any
    // value. Whoever builds a record must write -1 where a field is to be ignored.
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("month", s.month); f("day", s.day);
        f("hour", s.hour); f("minute", s.minute); f("second", s.second);
    }
};
DCS_FILE_AT(CycleTimerRecord::month, 196); DCS_FILE_AT(CycleTimerRecord::second, 212);
static_assert(packedSizeOf<CycleTimerRecord>() == 216);

struct DelayRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    // The line in DelayRuntime has 120 samples whatever time stands here, because its size is part
    // of the stored state.
    double delayTime = 0; // seconds
    double initialOutput = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("delayTime", s.delayTime);
        f("initialOutput", s.initialOutput);
    }
};
DCS_FILE_AT(DelayRecord::delayTime, 200); DCS_FILE_AT(DelayRecord::initialOutput, 208);
static_assert(packedSizeOf<DelayRecord>() == 216);

struct IntegRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double K = 0;
    // Offsets and length are the same as in DelayRecord (200, 208, 216), but the value at 200 is a
    // different one. The two stay separate types so that the field name selects the value.
    double initialOutput = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("K", s.K); f("initialOutput", s.initialOutput);
    }
};
DCS_FILE_AT(IntegRecord::K, 200); DCS_FILE_AT(IntegRecord::initialOutput, 208);
static_assert(packedSizeOf<IntegRecord>() == 216);

struct DiffRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double T = 0; // time constant, seconds
    double K = 0;
    // The extra field in front puts this at 216, eight bytes behind its place in DELAY and INTEG.
    double initialOutput = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("T", s.T); f("K", s.K);
        f("initialOutput", s.initialOutput);
    }
};
DCS_FILE_AT(DiffRecord::T, 200); DCS_FILE_AT(DiffRecord::K, 208); DCS_FILE_AT(DiffRecord::initialOutput, 216);
static_assert(packedSizeOf<DiffRecord>() == 224);

// DTF: y(k) = K (b0 u(k) + N1 u(k-1) + ...) - D0 y(k-1) - D1 y(k-2) - ...
struct DtfRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double initialOutput = 0;
    double b0 = 0;
    // The two counts stand side by side and fill eight bytes together, so K stays aligned at 224
    // with no gap in memory. Moving one of them away would open one.
    std::int32_t denominatorCount = 0;
    std::int32_t numeratorCount = 0;
    double K = 0;
    double sampleTime = 0; // seconds
    // All 20 places are in the record whatever the count says, so the length stays fixed: 240 +
    // 160 = 400 is where the numerator begins.
    std::array<double, 20> denominator{};
    std::array<double, 20> numerator{};
    // The lists as the dialog's texts gave them: a count and 20 numbers each (not read by the
    // controller).
    std::int32_t denominatorListCount = 0;
    std::array<double, 20> denominatorList{};
    // The single int32 before each list shifts memory against the file once more. This count is at
    // 564 + 160 = 724 in the file and at 568 + 160 = 728 in memory; its list follows at 728 and
    // 736.
    std::int32_t numeratorListCount = 0;
    std::array<double, 20> numeratorList{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("initialOutput", s.initialOutput); f("b0", s.b0);
        f("denominatorCount", s.denominatorCount); f("numeratorCount", s.numeratorCount); f("K", s.K);
        f("sampleTime", s.sampleTime); f("denominator", s.denominator); f("numerator", s.numerator);
        f("denominatorListCount", s.denominatorListCount); f("denominatorList", s.denominatorList);
        f("numeratorListCount", s.numeratorListCount); f("numeratorList", s.numeratorList);
    }
};
DCS_FILE_AT(DtfRecord::initialOutput, 200); DCS_FILE_AT(DtfRecord::b0, 208); DCS_FILE_AT(DtfRecord::denominatorCount, 216);
DCS_FILE_AT(DtfRecord::numeratorCount, 220); DCS_FILE_AT(DtfRecord::K, 224); DCS_FILE_AT(DtfRecord::sampleTime, 232);
DCS_FILE_AT(DtfRecord::denominator, 240); DCS_FILE_AT(DtfRecord::numerator, 400);
DCS_FILE_AT(DtfRecord::denominatorListCount, 560); DCS_FILE_AT(DtfRecord::numeratorListCount, 724);
DCS_MEMORY_AT(DtfRecord::denominatorList, 568);
static_assert(packedSizeOf<DtfRecord>() == 888);

} // namespace dcs::runfile
