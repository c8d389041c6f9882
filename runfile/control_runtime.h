// The runtime records of the operator control blocks ANMS, DGMS, SETPOINT, DSETPOINT, STEPCTL and
// of the device drives DEVICE and DEVICEEX: the state part in front of `recordOffset`, which the
// state files store byte for byte. The operator commands write requests into the same fields.
#pragma once

#include "runfile/record_fields.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// Fixes the byte layout of the state that the operator control blocks and device drives keep
// between executions. Reserved runs fill the gaps between members, so every following member lands
// on its stated offset. Each struct's static visit passes its members, with their names, to a
// callable in declaration order, and the offset list after the struct repeats where the main
// members must lie. The kind catalogue finds the status word through its visited name and refuses
// a record that ends beyond its restored size. Reordering, resizing or inserting a member
// therefore changes what existing state files mean.
struct AnmsRuntime {
    std::int32_t blockFlags = 0; // pin bits (TS, BI, BD, MRE, S, INC, DEC) of the last execution
    Reserved<12> reserved4{};
    std::int32_t statusWord = 0;
    // The status word ends at byte 20 and a double wants a multiple of 8, so these 4 bytes bring
    // manualMemory to 24. Naming the gap keeps it part of the visited record instead of leaving it
    // as silent padding.
    Reserved<4> reserved20{};
    double manualMemory = 0;
    // The default here is 0, manual, but the ANMS entry of the kind catalogue carries a start
    // value of 1 for this field. A record that is merely default constructed therefore differs
    // from one that has had its start values applied.
    std::int32_t autoState = 0;                  // 1 auto, 0 manual
    std::array<std::int32_t, 3> heldDigital{};   // S, INC, DEC
    std::array<double, 2> heldAnalog{};          // Y, SP
    std::int32_t outputKey = 0;                  // 1 while an output change is active
    Reserved<4> reserved68{};
    double outputKeyTime = 0;
    double outputKeyRate = 0;
    std::int32_t setpointKey = 0;                // 1 while a set-point change is active
    Reserved<4> reserved92{};
    double setpointKeyTime = 0;
    double setpointKeyRate = 0;
    double raiseTime = 0;
    double lowerTime = 0;
    // Ends the record at 128 + 4 = 132, exactly the restored size the catalogue gives ANMS. With
    // 8-byte alignment of doubles the struct itself is rounded up to 136, so its sizeof is not the
    // length of the stored part.
    std::int32_t executionCounter = 0;

    // S is deduced, so the one member list serves both const records and writable ones. Names must
    // match the members: the catalogue looks up "statusWord" as a string to learn its offset. A
    // new member has to be added here at its place in the declaration order, or a walk over the
    // record misses it.
    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("blockFlags", s.blockFlags); f("reserved4", s.reserved4); f("statusWord", s.statusWord);
        f("reserved20", s.reserved20); f("manualMemory", s.manualMemory); f("autoState", s.autoState);
        f("heldDigital", s.heldDigital); f("heldAnalog", s.heldAnalog); f("outputKey", s.outputKey);
        f("reserved68", s.reserved68); f("outputKeyTime", s.outputKeyTime); f("outputKeyRate", s.outputKeyRate);
        f("setpointKey", s.setpointKey); f("reserved92", s.reserved92); f("setpointKeyTime", s.setpointKeyTime);
        f("setpointKeyRate", s.setpointKeyRate); f("raiseTime", s.raiseTime); f("lowerTime", s.lowerTime);
        f("executionCounter", s.executionCounter);
    }
};
// The numbers are byte offsets from the start of the record. For example, heldDigital starts at 36
// and takes 3 * 4 bytes, which puts heldAnalog at 48.
DCS_MEMORY_AT(AnmsRuntime::statusWord, 16); DCS_MEMORY_AT(AnmsRuntime::manualMemory, 24);
DCS_MEMORY_AT(AnmsRuntime::autoState, 32); DCS_MEMORY_AT(AnmsRuntime::heldDigital, 36);
DCS_MEMORY_AT(AnmsRuntime::heldAnalog, 48); DCS_MEMORY_AT(AnmsRuntime::outputKey, 64);
DCS_MEMORY_AT(AnmsRuntime::outputKeyTime, 72); DCS_MEMORY_AT(AnmsRuntime::outputKeyRate, 80);
DCS_MEMORY_AT(AnmsRuntime::setpointKey, 88); DCS_MEMORY_AT(AnmsRuntime::setpointKeyTime, 96);
DCS_MEMORY_AT(AnmsRuntime::setpointKeyRate, 104); DCS_MEMORY_AT(AnmsRuntime::raiseTime, 112);
DCS_MEMORY_AT(AnmsRuntime::lowerTime, 120); DCS_MEMORY_AT(AnmsRuntime::executionCounter, 128);

// Every member is built from 32-bit words, apart from the reserved bytes, so no alignment gap
// arises. The flags and 12 reserved bytes put the status word at 16, and the two held outputs end
// the record at 40, the restored size of DGMS.
struct DgmsRuntime {
    std::int32_t blockFlags = 0; // pin bits (PV, SI, DO, SO) of the last execution
    Reserved<12> reserved4{};
    std::int32_t statusWord = 0;
    // The catalogue starts this field from manualOutput of the run record, and autoRequest from
    // autoMode. Each start value is built from two fields of one type, so changing the width here
    // means changing the run record's member as well.
    std::int32_t manualValue = 0;
    std::int32_t autoRequest = 0;
    std::int32_t executionCounter = 0;
    std::array<std::int32_t, 2> heldDigital{}; // DO, SO

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("blockFlags", s.blockFlags); f("reserved4", s.reserved4); f("statusWord", s.statusWord);
        f("manualValue", s.manualValue); f("autoRequest", s.autoRequest); f("executionCounter", s.executionCounter);
        f("heldDigital", s.heldDigital);
    }
};
DCS_MEMORY_AT(DgmsRuntime::statusWord, 16); DCS_MEMORY_AT(DgmsRuntime::manualValue, 20);
DCS_MEMORY_AT(DgmsRuntime::autoRequest, 24); DCS_MEMORY_AT(DgmsRuntime::executionCounter, 28);
DCS_MEMORY_AT(DgmsRuntime::heldDigital, 32);

// The first 8 bytes are reserved, so the status word lies at 8 here, not at 16 as in ANMS and
// DGMS. Code that handles several kinds must take the position from the catalogue.
struct SetpointRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t outputKey = 0; // 1 while an output change is active
    double outputKeyTime = 0;
    double outputKeyRate = 0;
    double heldValue = 0;
    std::int32_t executionCounter = 0;
    Reserved<4> reserved44{};
    // Starts from initialOutput of the run record, while heldValue has no start value and stays at
    // its default. As the last member it ends the record at 48 + 8 = 56, the restored size of
    // SETPOINT.
    double outputMemory = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("outputKey", s.outputKey);
        f("outputKeyTime", s.outputKeyTime); f("outputKeyRate", s.outputKeyRate); f("heldValue", s.heldValue);
        f("executionCounter", s.executionCounter); f("reserved44", s.reserved44); f("outputMemory", s.outputMemory);
    }
};
DCS_MEMORY_AT(SetpointRuntime::statusWord, 8); DCS_MEMORY_AT(SetpointRuntime::outputKey, 12);
DCS_MEMORY_AT(SetpointRuntime::outputKeyTime, 16); DCS_MEMORY_AT(SetpointRuntime::outputKeyRate, 24);
DCS_MEMORY_AT(SetpointRuntime::heldValue, 32); DCS_MEMORY_AT(SetpointRuntime::executionCounter, 40);
DCS_MEMORY_AT(SetpointRuntime::outputMemory, 48);

struct DsetpointRuntime {
    std::int32_t blockFlags = 0; // pin bit of DO of the last execution
    std::int32_t statusWord = 0;
    std::int16_t heldValue = 0;
    // This counter has 16 bits and holds at most 32767, whereas ANMS, DGMS, SETPOINT and STEPCTL
    // use 32 bits. Code that reads counters by offset has to use the width of the kind at hand.
    std::int16_t executionCounter = 0;
    // Ends at byte 14, while the catalogue restores 16 bytes for DSETPOINT, so the 2 bytes behind
    // it belong to the restored part too.
    std::int16_t pendingPulses = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("blockFlags", s.blockFlags); f("statusWord", s.statusWord); f("heldValue", s.heldValue);
        f("executionCounter", s.executionCounter); f("pendingPulses", s.pendingPulses);
    }
};
DCS_MEMORY_AT(DsetpointRuntime::statusWord, 4); DCS_MEMORY_AT(DsetpointRuntime::heldValue, 8);
DCS_MEMORY_AT(DsetpointRuntime::executionCounter, 10); DCS_MEMORY_AT(DsetpointRuntime::pendingPulses, 12);

struct StepctlRuntime {
    // One bit for each pin needs 14 + 11 = 25 bits, which fits the 32-bit word.
    std::int32_t blockFlags = 0; // pin bits of the 14 inputs and 11 digital outputs
    Reserved<4> reserved4{};
    double tmodeCopy = 0;
    // The 6 bytes put the copies at 22, an even offset that suits 16-bit values but no wider ones.
    // From there 8 * 2 bytes lead to 38 and 14 * 2 bytes to 66, which is why 2 more reserved bytes
    // are needed before the 32-bit status word at 68.
    Reserved<6> reserved16{};
    std::array<std::int16_t, 8> stepOutputCopies{};
    std::array<std::int16_t, 14> previousInputs{};
    Reserved<2> reserved66{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int16_t running = 0;
    std::int16_t stopped = 0;
    std::array<double, 8> stepTimers{};
    // The catalogue gives this field a start value of 1, so the 0 written here holds just until
    // start values are applied.
    std::int16_t currentStep = 0;
    std::int16_t reserved146 = 0; // cleared when a step exceeds its limit; nothing reads it

    // The reserved runs are visited as well, so a walk accounts for all 148 bytes without a hole.
    // That is also the restored size of STEPCTL, which leaves no room for another member.
    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("blockFlags", s.blockFlags); f("reserved4", s.reserved4); f("tmodeCopy", s.tmodeCopy);
        f("reserved16", s.reserved16); f("stepOutputCopies", s.stepOutputCopies);
        f("previousInputs", s.previousInputs); f("reserved66", s.reserved66); f("statusWord", s.statusWord);
        f("executionCounter", s.executionCounter); f("running", s.running); f("stopped", s.stopped);
        f("stepTimers", s.stepTimers); f("currentStep", s.currentStep); f("reserved146", s.reserved146);
    }
};
DCS_MEMORY_AT(StepctlRuntime::tmodeCopy, 8); DCS_MEMORY_AT(StepctlRuntime::stepOutputCopies, 22);
DCS_MEMORY_AT(StepctlRuntime::previousInputs, 38); DCS_MEMORY_AT(StepctlRuntime::statusWord, 68);
DCS_MEMORY_AT(StepctlRuntime::executionCounter, 72); DCS_MEMORY_AT(StepctlRuntime::running, 76);
DCS_MEMORY_AT(StepctlRuntime::stopped, 78); DCS_MEMORY_AT(StepctlRuntime::stepTimers, 80);
DCS_MEMORY_AT(StepctlRuntime::currentStep, 144); DCS_MEMORY_AT(StepctlRuntime::reserved146, 146);

// DEVICE and DEVICEEX (int16 unless marked). The operator's device commands act on the same fields.
struct DeviceRuntime {
    std::int32_t pinBits = 0;
    std::int32_t statusWord = 0;
    std::int16_t executionCounter = 0;
    std::int16_t prevReqA = 0;
    std::int16_t prevOvr1 = 0;
    std::int16_t prevOvr2 = 0;
    std::int16_t prevToTp = 0;
    std::int16_t prevFB3 = 0;
    std::array<std::int16_t, 3> heldOutputs{}; // Out1, Out2, Out3
    std::int16_t prevFL = 0;
    std::int16_t prevTrip = 0;
    std::int16_t prevOpFL = 0;
    // The twelve 16-bit values from executionCounter to prevOpFL fill bytes 8 to 32, so this
    // double is aligned without a reserved run. One more 16-bit value in front would move it and
    // everything behind it.
    double operationTimer = 0;
    double limitTimer = 0;
    std::int16_t manualMode = 0;
    std::int16_t openCommand = 0;
    std::int16_t closeCommand = 0;
    std::int16_t stopCommand = 0;
    std::int16_t prevFB1 = 0;
    std::int16_t prevFB2 = 0;
    Reserved<2> reserved60{};
    std::int16_t pulseKeepA = 0;
    std::int16_t pulseKeepB = 0;
    Reserved<2> reserved66{};
    std::int16_t pulseStopA = 0;
    std::int16_t pulseStopB = 0;
    std::int16_t wasCommanding = 0;
    std::int16_t pulseDone = 0;
    std::int16_t timing = 0;
    std::int16_t limitTiming = 0;
    // The four 16-bit marks from wasCommanding to limitTiming take bytes 72 to 80 and so keep this
    // double on a multiple of 8.
    double pulseTimer = 0;
    Reserved<2> reserved88{};
    std::int16_t pulseEnableA = 0;
    // Ends at byte 94, inside the 96 bytes restored for both DEVICE and DEVICEEX. The two kinds
    // share this state but have different total runtime sizes, 152 and 192.
    std::int16_t pulseEnableB = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("pinBits", s.pinBits); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("prevReqA", s.prevReqA); f("prevOvr1", s.prevOvr1); f("prevOvr2", s.prevOvr2); f("prevToTp", s.prevToTp);
        f("prevFB3", s.prevFB3); f("heldOutputs", s.heldOutputs); f("prevFL", s.prevFL); f("prevTrip", s.prevTrip);
        f("prevOpFL", s.prevOpFL); f("operationTimer", s.operationTimer); f("limitTimer", s.limitTimer);
        f("manualMode", s.manualMode); f("openCommand", s.openCommand); f("closeCommand", s.closeCommand);
        f("stopCommand", s.stopCommand); f("prevFB1", s.prevFB1); f("prevFB2", s.prevFB2);
        f("reserved60", s.reserved60); f("pulseKeepA", s.pulseKeepA); f("pulseKeepB", s.pulseKeepB);
        f("reserved66", s.reserved66); f("pulseStopA", s.pulseStopA); f("pulseStopB", s.pulseStopB);
        f("wasCommanding", s.wasCommanding); f("pulseDone", s.pulseDone); f("timing", s.timing);
        f("limitTiming", s.limitTiming); f("pulseTimer", s.pulseTimer); f("reserved88", s.reserved88);
        f("pulseEnableA", s.pulseEnableA); f("pulseEnableB", s.pulseEnableB);
    }
};
DCS_MEMORY_AT(DeviceRuntime::statusWord, 4); DCS_MEMORY_AT(DeviceRuntime::executionCounter, 8);
DCS_MEMORY_AT(DeviceRuntime::prevReqA, 10); DCS_MEMORY_AT(DeviceRuntime::prevFB3, 18);
DCS_MEMORY_AT(DeviceRuntime::heldOutputs, 20); DCS_MEMORY_AT(DeviceRuntime::prevFL, 26);
DCS_MEMORY_AT(DeviceRuntime::prevOpFL, 30); DCS_MEMORY_AT(DeviceRuntime::operationTimer, 32);
DCS_MEMORY_AT(DeviceRuntime::limitTimer, 40); DCS_MEMORY_AT(DeviceRuntime::manualMode, 48);
DCS_MEMORY_AT(DeviceRuntime::stopCommand, 54); DCS_MEMORY_AT(DeviceRuntime::prevFB2, 58);
DCS_MEMORY_AT(DeviceRuntime::pulseKeepA, 62); DCS_MEMORY_AT(DeviceRuntime::pulseKeepB, 64);
DCS_MEMORY_AT(DeviceRuntime::pulseStopA, 68); DCS_MEMORY_AT(DeviceRuntime::pulseStopB, 70);
DCS_MEMORY_AT(DeviceRuntime::wasCommanding, 72); DCS_MEMORY_AT(DeviceRuntime::pulseDone, 74);
DCS_MEMORY_AT(DeviceRuntime::timing, 76); DCS_MEMORY_AT(DeviceRuntime::limitTiming, 78);
DCS_MEMORY_AT(DeviceRuntime::pulseTimer, 80); DCS_MEMORY_AT(DeviceRuntime::pulseEnableA, 90);
DCS_MEMORY_AT(DeviceRuntime::pulseEnableB, 92);

} // namespace dcs::runfile
