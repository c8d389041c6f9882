/*
 * Turns an operator's binary frame into a command and applies it to one control block. Parsing
 * reads the three-letter code first, since the code fixes how long the frame must be and which
 * fields are loaded. Execution picks the block kind from code and selector, finds the instance by
 * its block id and hands over to the handler of that kind. The handlers leave their requests in
 * the runtime record and, for a few commands, write an output slot directly; nothing is kept here
 * between calls.
 */
#include "controller/scan/algorithms/operator_commands.h"

#include "controller/scan/algorithms/operator_block_layout.h"

#include <algorithm>
#include <limits>

namespace dcs::controller {

namespace {

// Byte offsets in the frame. The fields are packed without alignment: selector 11 to 14, block id
// 15 to 18, value from 19 and rate 27 to 34, so they are read with loadLE and not through a cast
// pointer.
constexpr std::size_t kCodeAt = 4;
constexpr std::size_t kSelectorAt = 11;
constexpr std::size_t kBlockIdAt = 15;
constexpr std::size_t kValueAt = 19;
constexpr std::size_t kRateAt = 27;

// An int16 counter moved by a request, kept within its field instead of wrapping.
std::int16_t saturate16(std::int64_t v)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int16_t>::min(),
                                                             std::numeric_limits<std::int16_t>::max()));
}

OperatorOutcome applied(bool done) { return done ? OperatorOutcome::Applied : OperatorOutcome::Ignored; }

OperatorOutcome onAnms(BlockTables& tables, const OperatorCommand& c, std::int32_t index)
{
    RecordBytes rt = tables.runtime(TypeCode::ANMS, index).bytes();
    ValueRecord v = tables.value(TypeCode::ANMS, index);
    const ParameterRecord p = tables.parameter(TypeCode::ANMS, index);
    const bool tracking = v.digitalInput(anms::kTS) != 0;
    switch (c.code) {
    case OperatorCode::FAO:
        // Sets the memory outright, without the manual and tracking conditions that a step by MAO
        // has to meet.
        rt.set<double>(anms::kManualMemory, c.value);
        return OperatorOutcome::Applied;
    case OperatorCode::FSP:
        v.setAnalogOutput(anms::kSP, c.value);
        rt.set<std::int32_t>(anms::kSetpointKey, 0);
        return OperatorOutcome::Applied;
    case OperatorCode::MAO:
        // The rate is stored even when the step is not taken, and the command still counts as
        // applied. Only in manual and without tracking does the value move the memory: 50 with a
        // value of -2 becomes 48, and the key is set.
        rt.set<double>(anms::kOutputKeyRate, c.rate);
        if (rt.get<std::int32_t>(anms::kAutoState) == 0 && !tracking) {
            rt.set<double>(anms::kManualMemory, rt.get<double>(anms::kManualMemory) + c.value);
            rt.set<std::int32_t>(anms::kOutputKey, 1);
        }
        return OperatorOutcome::Applied;
    case OperatorCode::MSP:
        rt.set<double>(anms::kSetpointKeyRate, c.rate);
        v.setAnalogOutput(anms::kSP, v.analogOutput(anms::kSP) + c.value);
        rt.set<std::int32_t>(anms::kSetpointKey, 1);
        return OperatorOutcome::Applied;
    case OperatorCode::HAO:
        // Clears only the keys; the memory and the setpoint stay where the steps so far have
        // brought them.
        rt.set<std::int32_t>(anms::kOutputKey, 0);
        rt.set<std::int32_t>(anms::kSetpointKey, 0);
        return OperatorOutcome::Applied;
    case OperatorCode::MDS:
        if (tracking)
            return OperatorOutcome::Ignored;
        // Going to manual needs the inhibit parameter at 0, going to auto needs the MRE input at
        // 0. A refused change, or a value other than 0 and 1, leaves the state as it is.
        if (c.intValue == 0 && p.field<std::int32_t>(anms::kManualInhibit) == 0) {
            rt.set<std::int32_t>(anms::kAutoState, 0);
            return OperatorOutcome::Applied;
        }
        if (c.intValue == 1 && v.digitalInput(anms::kMRE) == 0) {
            rt.set<std::int32_t>(anms::kAutoState, 1);
            return OperatorOutcome::Applied;
        }
        return OperatorOutcome::Ignored;
    // selectedKind does not pair MDO with ANMS, so this case is there to complete the switch.
    case OperatorCode::MDO:
        break;
    }
    return OperatorOutcome::Ignored;
}

OperatorOutcome onSetpoint(BlockTables& tables, const OperatorCommand& c, std::int32_t index)
{
    RecordBytes rt = tables.runtime(TypeCode::SETPOINT, index).bytes();
    const ValueRecord v = tables.value(TypeCode::SETPOINT, index);
    switch (c.code) {
    case OperatorCode::FAO:
        rt.set<double>(setpoint::kOutputMemory, c.value);
        return OperatorOutcome::Applied;
    case OperatorCode::MAO:
        rt.set<double>(setpoint::kOutputKeyRate, c.rate);
        // As with ANMS, the rate is kept in either case, but here the step depends on DI1 being
        // exactly 1.
        if (v.digitalInput(0) == 1) {
            rt.set<double>(setpoint::kOutputMemory, rt.get<double>(setpoint::kOutputMemory) + c.value);
            rt.set<std::int32_t>(setpoint::kOutputKey, 1);
        }
        return OperatorOutcome::Applied;
    case OperatorCode::HAO:
        rt.set<std::int32_t>(setpoint::kOutputKey, 0);
        return OperatorOutcome::Applied;
    default:
        return OperatorOutcome::Ignored;
    }
}

OperatorOutcome onDsetpoint(BlockTables& tables, const OperatorCommand& c, std::int32_t index,
                            const OperatorContext& context)
{
    RecordBytes rt = tables.runtime(TypeCode::DSETPOINT, index).bytes();
    ValueRecord v = tables.value(TypeCode::DSETPOINT, index);
    const std::int32_t mode = tables.parameter(TypeCode::DSETPOINT, index).field<std::int32_t>(dsetpoint::kPulseMode);
    const std::int16_t pending = rt.get<std::int16_t>(dsetpoint::kPendingPulses);
    switch (c.code) {
    case OperatorCode::MAO: {
        bool done = false;
        if (v.digitalInput(0) == 1 && context.stationStatusWord1 == 1) {
            // The count is worked out in 64 bits, so that neither the + 1 nor negating the lowest
            // int32 overflows before saturate16 narrows it. Only a positive mode adds to what is
            // pending (2 becomes 3, 32767 stays); mode 0 and negative modes replace it: -1200
            // gives 1200 / 500 + 1 = 3.
            std::int64_t next = 0;
            if (mode > 0)
                next = std::int64_t{pending} + 1;
            else if (mode == 0)
                next = 4;
            else // a pulse of -mode milliseconds: one execution per started 500 ms, plus one
                next = -std::int64_t{mode} / 500 + 1;
            rt.set<std::int16_t>(dsetpoint::kPendingPulses, saturate16(next));
            done = true;
        }
        // Mode 2 is also positive, so under the condition above it raises the pending count as
        // well. DO1 is set even when that condition fails.
        if (mode == 2) {
            v.setDigitalOutput(0, 1);
            done = true;
        }
        return applied(done);
    }
    case OperatorCode::HAO:
        // Only mode 2 has an output to release, as only there does MAO set DO1 itself. Pulses
        // still pending are dropped along with it.
        if (mode != 2)
            return OperatorOutcome::Ignored;
        v.setDigitalOutput(0, 0);
        if (pending > 0)
            rt.set<std::int16_t>(dsetpoint::kPendingPulses, 0);
        return OperatorOutcome::Applied;
    default:
        return OperatorOutcome::Ignored;
    }
}

OperatorOutcome onDgms(BlockTables& tables, const OperatorCommand& c, std::int32_t index)
{
    RecordBytes rt = tables.runtime(TypeCode::DGMS, index).bytes();
    switch (c.code) {
    case OperatorCode::MDO:
        if (tables.parameter(TypeCode::DGMS, index).field<std::int32_t>(dgms::kAutoMode) != 0)
            return OperatorOutcome::Ignored;
        rt.set<std::int32_t>(dgms::kManualValue, c.intValue);
        return OperatorOutcome::Applied;
    case OperatorCode::MDS:
        // The request is stored whatever kAutoMode holds, unlike the manual value above, which is
        // taken only with that parameter at 0.
        rt.set<std::int32_t>(dgms::kAutoRequest, c.intValue);
        return OperatorOutcome::Applied;
    default:
        return OperatorOutcome::Ignored;
    }
}

// The kind a command takes with a selector, or nothing when the command does not take the selector.
std::optional<TypeCode> selectedKind(OperatorCode code, std::int32_t selector)
{
    switch (selector) {
    case kSelectorAnms:
        if (code != OperatorCode::MDO)
            return TypeCode::ANMS;
        return std::nullopt;
    case kSelectorSetpoint:
        if (code == OperatorCode::FAO || code == OperatorCode::MAO || code == OperatorCode::HAO)
            return TypeCode::SETPOINT;
        return std::nullopt;
    case kSelectorDgms:
        if (code == OperatorCode::MDO || code == OperatorCode::MDS)
            return TypeCode::DGMS;
        return std::nullopt;
    case kSelectorDsetpoint:
        if (code == OperatorCode::MAO || code == OperatorCode::HAO)
            return TypeCode::DSETPOINT;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<OperatorCode> operatorCode(std::string_view code)
{
    static constexpr std::pair<std::string_view, OperatorCode> kCodes[] = {
        {"FAO", OperatorCode::FAO}, {"FSP", OperatorCode::FSP}, {"MAO", OperatorCode::MAO},
        {"MSP", OperatorCode::MSP}, {"HAO", OperatorCode::HAO}, {"MDO", OperatorCode::MDO},
        {"MDS", OperatorCode::MDS},
    };
    // The match is exact, so a code in lower case is not found.
    for (const auto& [text, c] : kCodes)
        if (text == code)
            return c;
    return std::nullopt;
}

std::size_t operatorFrameSize(OperatorCode code)
{
    switch (code) {
    case OperatorCode::FAO:
    case OperatorCode::FSP:
        return kValueAt + 8;
    case OperatorCode::MAO:
    case OperatorCode::MSP:
        return kRateAt + 8;
    case OperatorCode::HAO:
        return kValueAt;
    case OperatorCode::MDO:
    case OperatorCode::MDS:
        return kValueAt + 4;
    }
    // Reached only with a value outside the cases above; it then asks for the longest frame.
    return kRateAt + 8;
}

std::optional<OperatorCommand> parseOperatorCommand(ByteView frame)
{
    // The code has to be readable before the full length is known, hence a first check for 7 bytes
    // and a second one by code: 19 for HAO, 23 for MDO and MDS, 27 for FAO and FSP, 35 for MAO and
    // MSP. Bytes beyond that are ignored.
    if (frame.size() < kCodeAt + 3)
        return std::nullopt;
    const auto code = operatorCode(
        std::string_view(reinterpret_cast<const char*>(frame.data() + kCodeAt), 3));
    if (!code || frame.size() < operatorFrameSize(*code))
        return std::nullopt;
    OperatorCommand c;
    c.code = *code;
    c.selector = loadLE<std::int32_t>(frame.data() + kSelectorAt);
    c.blockId = loadLE<std::int32_t>(frame.data() + kBlockIdAt);
    switch (c.code) {
    case OperatorCode::MAO:
    case OperatorCode::MSP:
        c.rate = loadLE<double>(frame.data() + kRateAt);
        // MAO and MSP carry a value as well as a rate.
        [[fallthrough]];
    case OperatorCode::FAO:
    case OperatorCode::FSP:
        c.value = loadLE<double>(frame.data() + kValueAt);
        break;
    case OperatorCode::MDO:
    case OperatorCode::MDS:
        c.intValue = loadLE<std::int32_t>(frame.data() + kValueAt);
        break;
    case OperatorCode::HAO:
        break;
    }
    return c;
}

OperatorOutcome executeOperatorCommand(BlockTables& tables, const OperatorCommand& command,
                                       const OperatorContext& context)
{
    if (context.trace) {
        if (command.code == OperatorCode::FAO)
            *context.trace << "FAO is here.\n";
        else if (command.code == OperatorCode::FSP)
            *context.trace << "FSP is here.\n";
    }
    // Has to come before selectedKind, which has no case for this selector and would turn the
    // command into Ignored. No block is touched; the outcome leaves the command to the caller.
    if (command.code == OperatorCode::MDS && command.selector == kSelectorDevice)
        return OperatorOutcome::DeviceCommand;
    const std::optional<TypeCode> kind = selectedKind(command.code, command.selector);
    if (!kind)
        return OperatorOutcome::Ignored;
    // The first instance of the kind with the block id, in table order.
    const std::int32_t index = tables.findInstance(*kind, command.blockId);
    if (index < 0)
        return OperatorOutcome::Ignored;
    switch (*kind) {
    case TypeCode::ANMS:
        return onAnms(tables, command, index);
    case TypeCode::SETPOINT:
        return onSetpoint(tables, command, index);
    case TypeCode::DSETPOINT:
        return onDsetpoint(tables, command, index, context);
    case TypeCode::DGMS:
        return onDgms(tables, command, index);
    default:
        return OperatorOutcome::Ignored;
    }
}

} // namespace dcs::controller
