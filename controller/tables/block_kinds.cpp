#include "controller/tables/block_kinds.h"

#include <array>
#include <stdexcept>

namespace dcs::controller {

namespace {

// Runtime record size R and the size of its saved state part S (where `recordOffset` stands),
// per accepted type code, as the state files store them.
struct RuntimeSizes {
    TypeCode kind;
    std::size_t runtimeSize;
    std::size_t stateSize;
};

constexpr RuntimeSizes kRuntimeSizes[] = {
    {TypeCode::STEP, 40, 28}, {TypeCode::RAMP, 40, 28}, {TypeCode::SINSIG, 40, 32},
    {TypeCode::SQUEWAVE, 40, 28}, {TypeCode::HACKLE, 40, 28}, {TypeCode::REFRACT, 40, 28},
    {TypeCode::RECT, 40, 28}, {TypeCode::RANDOM, 40, 28}, {TypeCode::ADD, 56, 32}, {TypeCode::SUB, 40, 24},
    {TypeCode::MULT, 40, 24}, {TypeCode::DIV, 40, 28}, {TypeCode::SQRT, 32, 24}, {TypeCode::ABS, 32, 24},
    {TypeCode::EXP, 32, 24}, {TypeCode::POWER, 32, 24}, {TypeCode::NL, 32, 24}, {TypeCode::SIN, 32, 24},
    {TypeCode::ASIN, 32, 24}, {TypeCode::MATHS, 32, 24}, {TypeCode::ANIN, 32, 28}, {TypeCode::ANOP, 40, 28},
    {TypeCode::DGIN, 24, 20}, {TypeCode::DGOP, 32, 20}, {TypeCode::IOAM, 40, 28}, {TypeCode::IODM, 32, 20},
    {TypeCode::IOTM, 40, 28}, {TypeCode::NETAI, 32, 24}, {TypeCode::NETAO, 16, 8}, {TypeCode::NETDI, 20, 16},
    {TypeCode::NETDO, 20, 12}, {TypeCode::AND, 40, 20}, {TypeCode::OR, 40, 20}, {TypeCode::NOT, 32, 20},
    {TypeCode::XOR, 32, 20}, {TypeCode::SIGN, 32, 20}, {TypeCode::RSTRIG, 24, 12}, {TypeCode::DTRIG, 48, 24},
    {TypeCode::COUNT, 48, 32}, {TypeCode::COMP, 28, 16}, {TypeCode::ALM, 40, 24}, {TypeCode::INSEL, 48, 28},
    {TypeCode::OPSEL, 48, 32}, {TypeCode::DISEL, 40, 20}, {TypeCode::DOSEL, 40, 24}, {TypeCode::MED, 40, 24},
    {TypeCode::MAX, 48, 24}, {TypeCode::MIN, 48, 24}, {TypeCode::HIALM, 32, 20}, {TypeCode::DG2OF3, 40, 20},
    {TypeCode::PID, 144, 104}, {TypeCode::ANMS, 168, 132}, {TypeCode::DGMS, 56, 40},
    {TypeCode::SETPOINT, 64, 56}, {TypeCode::DSETPOINT, 24, 16}, {TypeCode::LEADLEG, 48, 40},
    {TypeCode::STEPCTL, 216, 148}, {TypeCode::BALANCE, 104, 28}, {TypeCode::TRANS2, 40, 24},
    {TypeCode::TRANS3, 40, 24}, {TypeCode::TIMEMATH, 32, 20}, {TypeCode::TIMECOND, 16, 8},
    {TypeCode::TIMER, 64, 48}, {TypeCode::CYCLETIMER, 28, 20}, {TypeCode::TOTAL, 72, 60},
    {TypeCode::DELAYON, 32, 20}, {TypeCode::DELAYOFF, 40, 32}, {TypeCode::PCM, 40, 28},
    {TypeCode::PULSE, 32, 24}, {TypeCode::CONST, 32, 24}, {TypeCode::DELAY, 992, 984},
    {TypeCode::INTEG, 48, 40}, {TypeCode::DIFF, 40, 32}, {TypeCode::CTF1, 368, 360},
    {TypeCode::CTF2, 208, 200}, {TypeCode::DTF, 368, 360}, {TypeCode::DGSUM, 48, 24},
    {TypeCode::RANGE, 40, 24}, {TypeCode::RANGEALM, 32, 24}, {TypeCode::RATIO, 48, 32},
    {TypeCode::RATIOALM, 48, 36}, {TypeCode::DEAD, 32, 24}, {TypeCode::SWITCH, 32, 24},
    {TypeCode::GEARBL, 40, 32}, {TypeCode::HYLOOP, 40, 32}, {TypeCode::MAGAMP, 40, 32},
    {TypeCode::LINE, 32, 24}, {TypeCode::SNC, 120, 96}, {TypeCode::DEVICE, 152, 96}, {TypeCode::LDI, 12, 8},
    {TypeCode::LDO, 20, 12}, {TypeCode::DFQC, 16, 8}, {TypeCode::IB2, 64, 24}, {TypeCode::DEVICEEX, 192, 96},
};

bool hasAlgorithm(TypeCode kind)
{
    switch (kind) {
    case TypeCode::HIALM:
    case TypeCode::TIMEMATH:
    case TypeCode::TIMECOND:
    case TypeCode::DELAYON:
    case TypeCode::DELAYOFF:
    case TypeCode::PCM:
    case TypeCode::PULSE:
        return false;
    default:
        return true;
    }
}

ValueLayout commonValueLayout()
{
    ValueLayout v;
    v.size = 192;
    v.analogInputs = 0;
    v.analogInputSlots = 8;
    v.digitalInputs = 64;
    v.digitalInputSlots = 8;
    v.analogOutputs = 96;
    v.analogOutputSlots = 4;
    v.digitalOutputs = 128;
    v.digitalOutputSlots = 4;
    v.hasForcedAnalog = true;
    v.forcedAnalog = 144;
    v.hasForcedDigital = true;
    v.forcedDigital = 176;
    return v;
}

ValueLayout valueLayout(TypeCode kind)
{
    ValueLayout v;
    switch (kind) {
    case TypeCode::STEPCTL: // no forced values
        v.size = 216;
        v.analogInputSlots = 2;
        v.digitalInputs = 16;
        v.digitalInputSlots = 14;
        v.analogOutputs = 72;
        v.analogOutputSlots = 3;
        v.digitalOutputs = 96;
        v.digitalOutputSlots = 11;
        return v;
    case TypeCode::BALANCE:
        v.size = 136;
        v.analogInputSlots = 9;
        v.digitalInputs = 72;
        v.digitalInputSlots = 8;
        v.analogOutputs = 104;
        v.analogOutputSlots = 1;
        v.digitalOutputs = 112;
        v.digitalOutputSlots = 1;
        v.hasForcedAnalog = true;
        v.forcedAnalog = 120;
        v.hasForcedDigital = true;
        v.forcedDigital = 128;
        return v;
    case TypeCode::DEVICE:   // a float64 slot, 13 inputs, 9 outputs, their forced values from 104
    case TypeCode::DEVICEEX: // a float64 slot, 22 inputs, 9 outputs, their forced values from 144
        v.size = kind == TypeCode::DEVICE ? 144 : 184;
        v.digitalInputs = 8;
        v.digitalInputSlots = kind == TypeCode::DEVICE ? 13 : 22;
        v.digitalOutputs = kind == TypeCode::DEVICE ? 60 : 96;
        v.digitalOutputSlots = 9;
        v.hasForcedDigital = true;
        v.forcedDigital = kind == TypeCode::DEVICE ? 104 : 144;
        return v;
    case TypeCode::TIMEMATH: // and TIMECOND: ten int32 words
    case TypeCode::TIMECOND:
        v.size = 40;
        v.timeWords = true;
        return v;
    default:
        return commonValueLayout();
    }
}

// Places the fields of the run record in the parameter record: the head as it is, then field by
// field in file order, a float64 moved to the next multiple of 8.
void placeFields(BlockKind& k)
{
    std::size_t file = runfile::kHeadSize;
    std::size_t mem = runfile::kHeadSize;
    for (char c : k.record->layout) {
        const bool isDouble = c == 'd';
        if (isDouble)
            mem = (mem + 7) / 8 * 8;
        k.fieldAtStep.resize((file - runfile::kHeadSize) / 4 + 1, -1);
        k.fieldAtStep.back() = static_cast<std::int16_t>(k.fields.size());
        k.fields.push_back({file, mem, isDouble});
        file += isDouble ? 8 : 4;
        mem += isDouble ? 8 : 4;
    }
    k.fileRecordSize = file;
    k.parameterSize = (mem + 7) / 8 * 8;
}

std::array<BlockKind, kTypeCodeCount> buildKinds()
{
    std::array<BlockKind, kTypeCodeCount> kinds{};
    for (const auto& s : kRuntimeSizes) {
        const std::int32_t code = runfile::code(s.kind);
        BlockKind& k = kinds[static_cast<std::size_t>(code)];
        k.typeCode = code;
        k.record = runfile::findKind(code);
        if (!k.record)
            throw std::logic_error("accepted kind without a run record");
        k.name = k.record->name;
        k.hasAlgorithm = hasAlgorithm(s.kind);
        placeFields(k);
        k.runtimeSize = s.runtimeSize;
        k.recordOffsetAt = s.stateSize;
        k.resolvedInputsAt = s.stateSize + 4;
        k.inputCount = k.record->analogInputs + k.record->digitalInputs;
        k.value = valueLayout(s.kind);
        if (k.resolvedInputsAt + 4 * static_cast<std::size_t>(k.inputCount) > k.runtimeSize)
            throw std::logic_error("runtime record too small for its inputs");
    }
    return kinds;
}

const std::array<BlockKind, kTypeCodeCount>& kinds()
{
    static const auto table = buildKinds();
    return table;
}

} // namespace

void BlockKind::throwNoField()
{
    throw std::out_of_range("no run-record field starts at this offset");
}

const BlockKind* acceptedKind(std::int32_t typeCode)
{
    if (typeCode < 0 || typeCode >= kTypeCodeCount)
        return nullptr;
    const BlockKind& k = kinds()[static_cast<std::size_t>(typeCode)];
    return k.typeCode < 0 ? nullptr : &k;
}

} // namespace dcs::controller
