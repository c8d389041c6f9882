// The run records of the analog processing blocks: selection (INSEL .. MIN, HIALM, LOWSEL, DG2OF3),
// CONST, the transmitter integration blocks TRANS2 and TRANS3, the balance blocks BALANCE and IB2,
// LEADLEG, PID and PIDEX, SNC and the continuous transfer functions CTF1 and CTF2.
#pragma once

#include "runfile/constants_records.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// INSEL: DI1 selects AI1 (1) or AI2 (0); the output moves to the new input at a rate.
struct InselRecord {
    RunRecordHead head;
    std::array<double, 2> aiConstants{};
    std::array<std::int32_t, 1> diConstants{};
    double rateToAI2 = 0; // units per second, used after DI1 turns 0
    double rateToAI1 = 0; // used after DI1 turns 1

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("rateToAI2", s.rateToAI2); f("rateToAI1", s.rateToAI1);
    }
};
DCS_FILE_AT(InselRecord::rateToAI2, 212); DCS_FILE_AT(InselRecord::rateToAI1, 220);
DCS_MEMORY_AT(InselRecord::rateToAI2, 216); DCS_MEMORY_AT(InselRecord::rateToAI1, 224);
static_assert(packedSizeOf<InselRecord>() == 228);

// OPSEL: DI1 selects the output that follows AI1.
struct OpselRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    std::array<std::int32_t, 1> diConstants{};
    double switchStep = 0; // amount per scan

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("switchStep", s.switchStep);
    }
};
DCS_FILE_AT(OpselRecord::switchStep, 204);
static_assert(packedSizeOf<OpselRecord>() == 212);

using DiselRecord = DigitalConstantsRecord<3>;
using DoselRecord = DigitalConstantsRecord<2>;
using MedRecord = AnalogConstantsRecord<3>;
using MaxRecord = AnalogConstantsRecord<4>;
using MinRecord = AnalogConstantsRecord<4>;
using HialmRecord = AnalogConstantsRecord<2>;
using LowselRecord = AnalogConstantsRecord<2>;
using Dg2of3Record = DigitalConstantsRecord<3>;
static_assert(packedSizeOf<MaxRecord>() == 224 && packedSizeOf<HialmRecord>() == 208);

// CONST: AO1 = K AI1.
struct ConstRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double K = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("K", s.K);
    }
};
DCS_FILE_AT(ConstRecord::K, 200);
static_assert(packedSizeOf<ConstRecord>() == 208);

// TRANS2 and TRANS3: inputs PV1, PV2 (, PV3).
template <std::size_t N>
struct TransmitterRecord {
    RunRecordHead head;
    std::array<double, N> aiConstants{};
    std::int32_t sourceMode = 0; // 0 automatic, i: PV i alone
    std::int32_t autoSelect = 0; // 0 mean, 1 larger, 2 smaller (TRANS3: 1 largest, 2 smallest, 3 median)
    double alarmDeviation = 0;
    double alarmDeadBand = 0;
    double safeValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("sourceMode", s.sourceMode);
        f("autoSelect", s.autoSelect); f("alarmDeviation", s.alarmDeviation); f("alarmDeadBand", s.alarmDeadBand);
        f("safeValue", s.safeValue);
    }
};
using Trans2Record = TransmitterRecord<2>;
using Trans3Record = TransmitterRecord<3>;
DCS_FILE_AT(Trans2Record::sourceMode, 208); DCS_FILE_AT(Trans2Record::autoSelect, 212);
DCS_FILE_AT(Trans2Record::alarmDeviation, 216); DCS_FILE_AT(Trans2Record::alarmDeadBand, 224);
DCS_FILE_AT(Trans2Record::safeValue, 232); DCS_FILE_AT(Trans3Record::sourceMode, 216);
DCS_FILE_AT(Trans3Record::safeValue, 240);
static_assert(packedSizeOf<Trans2Record>() == 240 && packedSizeOf<Trans3Record>() == 248);

// BALANCE: inputs AI, TR1..TR8 and TS1..TS8.
struct BalanceRecord {
    RunRecordHead head;
    std::array<double, 9> aiConstants{};
    std::array<std::int32_t, 8> diConstants{};
    double outputHigh = 0;
    double outputLow = 0;
    std::int32_t outputSelect = 0; // 0 mean, 1 largest, 2 smallest

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("outputHigh", s.outputHigh); f("outputLow", s.outputLow); f("outputSelect", s.outputSelect);
    }
};
DCS_FILE_AT(BalanceRecord::outputHigh, 296); DCS_FILE_AT(BalanceRecord::outputLow, 304);
DCS_FILE_AT(BalanceRecord::outputSelect, 312);
static_assert(packedSizeOf<BalanceRecord>() == 316);

// IB2: inputs X, BIAS, YH, YL, TR1, TR2, TS1, TS2.
using Ib2Record = MixedConstantsRecord<6, 2>;
static_assert(packedSizeOf<Ib2Record>() == 248);

// LEADLEG: (1 + T1 s) / (1 + T2 s).
struct LeadLagRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double T1 = 0; // seconds
    double T2 = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("T1", s.T1); f("T2", s.T2);
    }
};
DCS_FILE_AT(LeadLagRecord::T1, 200); DCS_FILE_AT(LeadLagRecord::T2, 208);
static_assert(packedSizeOf<LeadLagRecord>() == 216);

// PID: inputs PV, SP, FF, TR, KKP, KTI, KTD, PIDDB and STR.
struct PidRecord {
    RunRecordHead head;
    std::array<double, 8> aiConstants{};
    std::array<std::int32_t, 1> diConstants{};
    double K1 = 0; // proportional gain
    double K2 = 0; // integral time, minutes
    double K3 = 0; // derivative time, minutes
    double derivativeGain = 0;
    double pvGain = 0;
    double pvBias = 0;
    double spGain = 0;
    double spBias = 0;
    double outputSpanHigh = 0; // not used by the controller
    double outputSpanLow = 0;
    double outputHigh = 0;
    double outputLow = 0;
    double alarmLimit = 0;
    double outputRate = 0; // units per second, 0 no limit
    std::int32_t direction = 0;  // 0 deviation PV - SP, 1 SP - PV
    std::int32_t outputForm = 0; // 0 positional, 1 incremental
    std::int32_t pvPoint = 0;    // AM points receiving PV, SP and AO, DM point receiving DO
    std::int32_t spPoint = 0;
    std::int32_t aoPoint = 0;
    std::int32_t doPoint = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants); f("K1", s.K1);
        f("K2", s.K2); f("K3", s.K3); f("derivativeGain", s.derivativeGain); f("pvGain", s.pvGain);
        f("pvBias", s.pvBias); f("spGain", s.spGain); f("spBias", s.spBias); f("outputSpanHigh", s.outputSpanHigh);
        f("outputSpanLow", s.outputSpanLow); f("outputHigh", s.outputHigh); f("outputLow", s.outputLow);
        f("alarmLimit", s.alarmLimit); f("outputRate", s.outputRate); f("direction", s.direction);
        f("outputForm", s.outputForm); f("pvPoint", s.pvPoint); f("spPoint", s.spPoint); f("aoPoint", s.aoPoint);
        f("doPoint", s.doPoint);
    }
};
DCS_FILE_AT(PidRecord::K1, 260); DCS_FILE_AT(PidRecord::K2, 268); DCS_FILE_AT(PidRecord::K3, 276);
DCS_FILE_AT(PidRecord::derivativeGain, 284); DCS_FILE_AT(PidRecord::pvGain, 292); DCS_FILE_AT(PidRecord::pvBias, 300);
DCS_FILE_AT(PidRecord::spGain, 308); DCS_FILE_AT(PidRecord::spBias, 316); DCS_FILE_AT(PidRecord::outputHigh, 340);
DCS_FILE_AT(PidRecord::outputLow, 348); DCS_FILE_AT(PidRecord::alarmLimit, 356); DCS_FILE_AT(PidRecord::outputRate, 364);
DCS_FILE_AT(PidRecord::direction, 372); DCS_FILE_AT(PidRecord::outputForm, 376); DCS_FILE_AT(PidRecord::pvPoint, 380);
DCS_FILE_AT(PidRecord::spPoint, 384); DCS_FILE_AT(PidRecord::aoPoint, 388); DCS_FILE_AT(PidRecord::doPoint, 392);
static_assert(packedSizeOf<PidRecord>() == 396);

// PIDEX (the optimised PID; the controller does not run it).
struct PidExRecord {
    RunRecordHead head;
    std::array<double, 9> aiConstants{};
    std::array<std::int32_t, 3> diConstants{};
    double k1 = 0;
    double k2 = 0;
    double k3 = 0;
    double derivativeGain = 0;
    double pvGain = 0;
    double pvBias = 0;
    double spGain = 0;
    double spBias = 0;
    double outputHigh = 0;
    double outputLow = 0;
    double deviationAlarm = 0;
    double outputRate = 0;
    std::int32_t action = 0;
    std::int32_t outputMode = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants); f("k1", s.k1);
        f("k2", s.k2); f("k3", s.k3); f("derivativeGain", s.derivativeGain); f("pvGain", s.pvGain);
        f("pvBias", s.pvBias); f("spGain", s.spGain); f("spBias", s.spBias); f("outputHigh", s.outputHigh);
        f("outputLow", s.outputLow); f("deviationAlarm", s.deviationAlarm); f("outputRate", s.outputRate);
        f("action", s.action); f("outputMode", s.outputMode);
    }
};
DCS_FILE_AT(PidExRecord::k1, 276); DCS_FILE_AT(PidExRecord::action, 372);
static_assert(packedSizeOf<PidExRecord>() == 380);

// SNC: inputs PV, SP, TR and STR.
struct SncRecord {
    RunRecordHead head;
    std::array<double, 3> aiConstants{};
    std::array<std::int32_t, 1> diConstants{};
    double learningRate = 0;
    double gain = 0;
    double gainCorrection = 0;
    double deadBand = 0; // these five are not used by the controller
    double outputHigh = 0;
    double outputLow = 0;
    double deviationAlarm = 0;
    double outputRate = 0;
    std::int32_t amPointPV = 0; // AM points mirroring PV, SP and AO1
    std::int32_t amPointSP = 0;
    std::int32_t amPointAO = 0;
    std::int32_t dmPointDO = 0; // not used by the controller

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("learningRate", s.learningRate); f("gain", s.gain); f("gainCorrection", s.gainCorrection);
        f("deadBand", s.deadBand); f("outputHigh", s.outputHigh); f("outputLow", s.outputLow);
        f("deviationAlarm", s.deviationAlarm); f("outputRate", s.outputRate); f("amPointPV", s.amPointPV);
        f("amPointSP", s.amPointSP); f("amPointAO", s.amPointAO); f("dmPointDO", s.dmPointDO);
    }
};
DCS_FILE_AT(SncRecord::learningRate, 220); DCS_FILE_AT(SncRecord::gain, 228);
DCS_FILE_AT(SncRecord::gainCorrection, 236); DCS_FILE_AT(SncRecord::amPointPV, 284);
DCS_FILE_AT(SncRecord::amPointSP, 288); DCS_FILE_AT(SncRecord::amPointAO, 292); DCS_FILE_AT(SncRecord::dmPointDO, 296);
static_assert(packedSizeOf<SncRecord>() == 300);

// CTF1: K (d + (b0 s^(n-1) + ... + b(n-1)) / (s^n + a0 s^(n-1) + ... + a(n-1))).
struct Ctf1Record {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double K = 0;
    std::array<double, 20> denominator{}; // a0..a19
    std::array<double, 20> numerator{};   // b0..b19
    double initialOutput = 0;
    double d = 0;             // direct feed-through
    std::int32_t order = 0;   // number of states, at most 20
    // The lists as the dialog's texts gave them: a count and 20 numbers each (not read by the
    // controller).
    std::int32_t denominatorListCount = 0;
    std::array<double, 20> denominatorList{};
    std::int32_t numeratorListCount = 0;
    std::array<double, 20> numeratorList{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("K", s.K); f("denominator", s.denominator);
        f("numerator", s.numerator); f("initialOutput", s.initialOutput); f("d", s.d); f("order", s.order);
        f("denominatorListCount", s.denominatorListCount); f("denominatorList", s.denominatorList);
        f("numeratorListCount", s.numeratorListCount); f("numeratorList", s.numeratorList);
    }
};
DCS_FILE_AT(Ctf1Record::K, 200); DCS_FILE_AT(Ctf1Record::denominator, 208); DCS_FILE_AT(Ctf1Record::numerator, 368);
DCS_FILE_AT(Ctf1Record::initialOutput, 528); DCS_FILE_AT(Ctf1Record::d, 536); DCS_FILE_AT(Ctf1Record::order, 544);
DCS_FILE_AT(Ctf1Record::denominatorListCount, 548);
static_assert(packedSizeOf<Ctf1Record>() == 876);

// CTF2: K / (T s + 1)^order, plus initialOutput.
struct Ctf2Record {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    double K = 0;
    double T = 0; // seconds
    std::int32_t order = 0; // number of lag stages, at most 20
    double initialOutput = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("K", s.K); f("T", s.T); f("order", s.order);
        f("initialOutput", s.initialOutput);
    }
};
DCS_FILE_AT(Ctf2Record::K, 200); DCS_FILE_AT(Ctf2Record::T, 208); DCS_FILE_AT(Ctf2Record::order, 216);
DCS_FILE_AT(Ctf2Record::initialOutput, 220);
static_assert(packedSizeOf<Ctf2Record>() == 228);

} // namespace dcs::runfile
