// The run records of the operator control blocks: the manual stations ANMS, ANMSEX and DGMS, the
// set-point generators SETPOINT and DSETPOINT, the step sequencer STEPCTL and the device drives
// DEVICE, DEVICEEX and EDEVICE.
#pragma once

#include "runfile/constants_records.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// ANMS: inputs X, FF, TR, YP and TS, BI, BD, MRE.
struct AnmsRecord {
    RunRecordHead head;
    std::array<double, 4> aiConstants{};
    std::array<std::int32_t, 4> diConstants{};
    double outputGain = 0;
    double outputBias = 0;
    double outputHigh = 0;
    double outputLow = 0;
    double setpointHigh = 0;
    double setpointLow = 0;
    std::int32_t outputReverse = 0; // 1 = 100%-0%
    std::int32_t initMode = 0;      // 0 manual, 1 auto while tracking
    std::int32_t manualInhibit = 0; // 1 = auto only
    double switchRate = 0;
    std::int32_t workMode = 0; // 0 NORMAL, 1 ELECTRIC
    double deadBand = 0;
    std::int32_t electricMode = 0; // 1 pulses, else long signal
    double highWidth = 0;          // seconds
    double lowWidth = 0;
    std::array<std::int32_t, 4> boundPoints{}; // AM, AM, DM, DM point numbers; not used by the controller

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("outputGain", s.outputGain); f("outputBias", s.outputBias); f("outputHigh", s.outputHigh);
        f("outputLow", s.outputLow); f("setpointHigh", s.setpointHigh); f("setpointLow", s.setpointLow);
        f("outputReverse", s.outputReverse); f("initMode", s.initMode); f("manualInhibit", s.manualInhibit);
        f("switchRate", s.switchRate); f("workMode", s.workMode); f("deadBand", s.deadBand);
        f("electricMode", s.electricMode); f("highWidth", s.highWidth); f("lowWidth", s.lowWidth);
        f("boundPoints", s.boundPoints);
    }
};
DCS_FILE_AT(AnmsRecord::outputGain, 240); DCS_FILE_AT(AnmsRecord::outputBias, 248);
DCS_FILE_AT(AnmsRecord::outputHigh, 256); DCS_FILE_AT(AnmsRecord::outputLow, 264);
DCS_FILE_AT(AnmsRecord::setpointHigh, 272); DCS_FILE_AT(AnmsRecord::setpointLow, 280);
DCS_FILE_AT(AnmsRecord::outputReverse, 288); DCS_FILE_AT(AnmsRecord::initMode, 292);
DCS_FILE_AT(AnmsRecord::manualInhibit, 296); DCS_FILE_AT(AnmsRecord::switchRate, 300);
DCS_FILE_AT(AnmsRecord::workMode, 308); DCS_FILE_AT(AnmsRecord::deadBand, 312);
DCS_FILE_AT(AnmsRecord::electricMode, 320); DCS_FILE_AT(AnmsRecord::highWidth, 324);
DCS_FILE_AT(AnmsRecord::lowWidth, 332); DCS_FILE_AT(AnmsRecord::boundPoints, 340);
static_assert(packedSizeOf<AnmsRecord>() == 356);

// ANMSEX (the optimised station; the controller does not run it): one input more of each sort.
struct AnmsExRecord {
    RunRecordHead head;
    std::array<double, 5> aiConstants{};
    std::array<std::int32_t, 5> diConstants{};
    double outputGain = 0;
    double outputBias = 0;
    double outputHigh = 0;
    double outputLow = 0;
    double setpointHigh = 0;
    double setpointLow = 0;
    std::int32_t outputReverse = 0;
    std::int32_t initMode = 0;
    std::int32_t manualInhibit = 0;
    double switchRate = 0;
    std::int32_t workMode = 0;
    double deadBand = 0;
    std::int32_t electricMode = 0;
    double highWidth = 0;
    double lowWidth = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("outputGain", s.outputGain); f("outputBias", s.outputBias); f("outputHigh", s.outputHigh);
        f("outputLow", s.outputLow); f("setpointHigh", s.setpointHigh); f("setpointLow", s.setpointLow);
        f("outputReverse", s.outputReverse); f("initMode", s.initMode); f("manualInhibit", s.manualInhibit);
        f("switchRate", s.switchRate); f("workMode", s.workMode); f("deadBand", s.deadBand);
        f("electricMode", s.electricMode); f("highWidth", s.highWidth); f("lowWidth", s.lowWidth);
    }
};
static_assert(packedSizeOf<AnmsExRecord>() == 352);

// DGMS: inputs PV and SI.
struct DgmsRecord {
    RunRecordHead head;
    std::array<std::int32_t, 2> diConstants{};
    std::int32_t manualOutput = 0; // the manual output the station starts with
    std::int32_t autoMode = 0;     // 1 = start in auto; the controller keeps the mode in it while it runs
    std::int32_t pvPoint = 0;      // DM points receiving PV, SI, DO and SO
    std::int32_t siPoint = 0;
    std::int32_t doPoint = 0;
    std::int32_t soPoint = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("manualOutput", s.manualOutput);
        f("autoMode", s.autoMode); f("pvPoint", s.pvPoint); f("siPoint", s.siPoint); f("doPoint", s.doPoint);
        f("soPoint", s.soPoint);
    }
};
DCS_FILE_AT(DgmsRecord::manualOutput, 200); DCS_FILE_AT(DgmsRecord::autoMode, 204);
DCS_FILE_AT(DgmsRecord::pvPoint, 208); DCS_FILE_AT(DgmsRecord::soPoint, 220);
static_assert(packedSizeOf<DgmsRecord>() == 224);

// SETPOINT: input key enable.
struct SetpointRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    double initialOutput = 0;  // the output memory starts with it
    std::int32_t amPoint = 0;  // the AM point that receives AO1

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("initialOutput", s.initialOutput);
        f("amPoint", s.amPoint);
    }
};
DCS_FILE_AT(SetpointRecord::initialOutput, 196); DCS_FILE_AT(SetpointRecord::amPoint, 204);
static_assert(packedSizeOf<SetpointRecord>() == 208);

// DSETPOINT: input key enable.
struct DsetpointRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    std::int32_t dmPoint = 0;   // the DM point that receives DO1
    std::int32_t pulseMode = 0; // 0 pulse of four executions, negative = minus the pulse in ms, 1 toggle, 2 momentary

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("dmPoint", s.dmPoint); f("pulseMode", s.pulseMode);
    }
};
DCS_FILE_AT(DsetpointRecord::dmPoint, 196); DCS_FILE_AT(DsetpointRecord::pulseMode, 200);
static_assert(packedSizeOf<DsetpointRecord>() == 204);

// STEPCTL: inputs Tmode, BitDis and Start, Stop, Delay, FB1..FB8, Rst, Dstep, Jstep.
struct StepctlRecord {
    RunRecordHead head;
    std::array<double, 2> aiConstants{};
    std::array<std::int32_t, 14> diConstants{};
    std::int32_t maxSteps = 0;                   // 1..8
    std::array<std::int32_t, 8> stepTimes{};     // set time of steps 1..8, seconds
    std::array<std::int32_t, 8> stepLimits{};    // limit time of steps 1..8, seconds, 0 = none

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
        f("maxSteps", s.maxSteps); f("stepTimes", s.stepTimes); f("stepLimits", s.stepLimits);
    }
};
DCS_FILE_AT(StepctlRecord::maxSteps, 264); DCS_FILE_AT(StepctlRecord::stepTimes, 268);
DCS_FILE_AT(StepctlRecord::stepLimits, 300);
static_assert(packedSizeOf<StepctlRecord>() == 332);

// DEVICE: inputs Ovr1, Ovr2, S1p, S2p, ToM, ReqA, Dmd1, Dmd2, Dmd3, FB1, FB2, FB3, ToTp.
struct DeviceRecord {
    RunRecordHead head;
    std::array<std::int32_t, 13> diConstants{};
    std::int32_t outputMode = 0;
    std::int32_t pulseTime = 0;
    std::int32_t pulseGap = 0;
    std::int32_t defaultMode = 0;
    std::int32_t stopMode = 0;
    std::int32_t manualCommandMode = 0;
    std::int32_t faultBlocking = 0;
    std::int32_t tripMode = 0;
    std::int32_t operateTimeout = 0;
    // DM points mirroring Ovr1, Ovr2, S1p, S2p, ToM, ReqA, Dmd1, Dmd2, Dmd3, ToTp, Out1, Out2, Out3,
    // M, A, Stat, FL, Trip, OpFL.
    std::array<std::int32_t, 19> dmPointLinks{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("outputMode", s.outputMode);
        f("pulseTime", s.pulseTime); f("pulseGap", s.pulseGap); f("defaultMode", s.defaultMode);
        f("stopMode", s.stopMode); f("manualCommandMode", s.manualCommandMode);
        f("faultBlocking", s.faultBlocking); f("tripMode", s.tripMode); f("operateTimeout", s.operateTimeout);
        f("dmPointLinks", s.dmPointLinks);
    }
};
DCS_FILE_AT(DeviceRecord::outputMode, 244); DCS_FILE_AT(DeviceRecord::operateTimeout, 276);
DCS_FILE_AT(DeviceRecord::dmPointLinks, 280);
static_assert(packedSizeOf<DeviceRecord>() == 356);

// DEVICEEX: inputs FB1, FB2, Ovr1, Ovr2, ToTP, Dmd1, Dmd2, Rest, !S1p, !S2p, PWFL, FB3, MSA, WSA,
// EMWS, EMERS, EPA, CLPS, ELFL, TstP, ToM, ReqA.
struct DeviceExRecord {
    RunRecordHead head;
    std::array<std::int32_t, 22> diConstants{};
    std::int32_t outputMode = 0;
    std::int32_t pulseTime = 0;
    std::int32_t pulseGap = 0;
    std::int32_t defaultMode = 0;
    std::int32_t stopMode = 0;
    std::int32_t manualCommandMode = 0;
    std::int32_t faultBlocking = 0;
    std::int32_t tripMode = 0;
    std::int32_t operateTimeout = 0;
    std::array<std::int32_t, 31> dmPoints{}; // not used by the controller

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("outputMode", s.outputMode);
        f("pulseTime", s.pulseTime); f("pulseGap", s.pulseGap); f("defaultMode", s.defaultMode);
        f("stopMode", s.stopMode); f("manualCommandMode", s.manualCommandMode);
        f("faultBlocking", s.faultBlocking); f("tripMode", s.tripMode); f("operateTimeout", s.operateTimeout);
        f("dmPoints", s.dmPoints);
    }
};
DCS_FILE_AT(DeviceExRecord::outputMode, 280); DCS_FILE_AT(DeviceExRecord::operateTimeout, 312);
DCS_FILE_AT(DeviceExRecord::dmPoints, 316);
static_assert(packedSizeOf<DeviceExRecord>() == 440);

// EDEVICE (the electrical drive; the controller does not run it): inputs ACLS, AOPN, CLSP, OPNP,
// ToM, ReqA, Reset, CLSF, OPNF, CLSW, OPNW, Local.
struct EdeviceRecord {
    RunRecordHead head;
    std::array<std::int32_t, 12> diConstants{};
    double SetT1 = 0;
    double SetT2 = 0;
    std::int32_t Mod0 = 0;
    std::int32_t ResetM = 0;
    double ResetTout = 0;
    std::int32_t LockM = 0;
    std::int32_t FLL = 0;
    std::int32_t StM = 0;
    double Tover1 = 0;
    double Tover2 = 0;
    std::array<std::int32_t, 21> dmPoints{}; // one per pin

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("SetT1", s.SetT1); f("SetT2", s.SetT2);
        f("Mod0", s.Mod0); f("ResetM", s.ResetM); f("ResetTout", s.ResetTout); f("LockM", s.LockM);
        f("FLL", s.FLL); f("StM", s.StM); f("Tover1", s.Tover1); f("Tover2", s.Tover2); f("dmPoints", s.dmPoints);
    }
};
DCS_FILE_AT(EdeviceRecord::SetT1, 240); DCS_FILE_AT(EdeviceRecord::Tover2, 292);
DCS_FILE_AT(EdeviceRecord::dmPoints, 300);
static_assert(packedSizeOf<EdeviceRecord>() == 384);

} // namespace dcs::runfile
