#include "controller/tables/block_kinds.h"

#include <array>
#include <stdexcept>

namespace dcs::controller {

namespace {

// Runtime record size R and the size of its saved state part S (where `recordOffset` stands),
// per accepted type code, as the state files store them.
struct RuntimeSizes {
    std::int32_t code;
    std::size_t runtimeSize;
    std::size_t stateSize;
};

constexpr RuntimeSizes kRuntimeSizes[] = {
    {0, 40, 28}, {1, 40, 28}, {2, 40, 32}, {3, 40, 28}, {4, 40, 28}, {5, 40, 28}, {6, 40, 28},
    {7, 40, 28}, {8, 56, 32}, {9, 40, 24}, {10, 40, 24}, {11, 40, 28}, {12, 32, 24},
    {13, 32, 24}, {14, 32, 24}, {15, 32, 24}, {16, 32, 24}, {17, 32, 24}, {18, 32, 24},
    {19, 32, 24}, {20, 32, 28}, {21, 40, 28}, {22, 24, 20}, {23, 32, 20}, {24, 40, 28},
    {25, 32, 20}, {26, 40, 28}, {27, 32, 24}, {28, 16, 8}, {29, 20, 16}, {30, 20, 12},
    {35, 40, 20}, {36, 40, 20}, {37, 32, 20}, {38, 32, 20}, {39, 32, 20}, {40, 24, 12},
    {41, 48, 24}, {42, 48, 32}, {43, 28, 16}, {44, 40, 24}, {45, 48, 28}, {46, 48, 32},
    {47, 40, 20}, {48, 40, 24}, {49, 40, 24}, {50, 48, 24}, {51, 48, 24}, {52, 32, 20},
    {54, 40, 20}, {55, 144, 104}, {56, 168, 132}, {57, 56, 40}, {58, 64, 56}, {59, 24, 16},
    {60, 48, 40}, {61, 216, 148}, {62, 104, 28}, {63, 40, 24}, {64, 40, 24}, {65, 32, 20},
    {66, 16, 8}, {67, 64, 48}, {68, 28, 20}, {69, 72, 60}, {70, 32, 20}, {71, 40, 32},
    {72, 40, 28}, {73, 32, 24}, {74, 32, 24}, {75, 992, 984}, {76, 48, 40}, {77, 40, 32},
    {78, 368, 360}, {79, 208, 200}, {80, 368, 360}, {81, 48, 24}, {82, 40, 24}, {83, 32, 24},
    {84, 48, 32}, {85, 48, 36}, {86, 32, 24}, {87, 32, 24}, {88, 40, 32}, {89, 40, 32},
    {90, 40, 32}, {91, 32, 24}, {92, 120, 96}, {93, 152, 96}, {95, 12, 8}, {96, 20, 12},
    {97, 16, 8}, {98, 64, 24}, {106, 192, 96},
};

bool hasAlgorithm(std::int32_t code)
{
    return !(code == 52 || code == 65 || code == 66 || (code >= 70 && code <= 73));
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

ValueLayout valueLayout(std::int32_t code)
{
    ValueLayout v;
    switch (code) {
    case 61: // STEPCTL: no forced values
        v.size = 216;
        v.analogInputSlots = 2;
        v.digitalInputs = 16;
        v.digitalInputSlots = 14;
        v.analogOutputs = 72;
        v.analogOutputSlots = 3;
        v.digitalOutputs = 96;
        v.digitalOutputSlots = 11;
        return v;
    case 62: // BALANCE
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
    case 93: // DEVICE: a float64 slot, 13 inputs, 9 outputs, their forced values from 104
    case 106: // DEVICEEX: a float64 slot, 22 inputs, 9 outputs, their forced values from 144
        v.size = code == 93 ? 144 : 184;
        v.digitalInputs = 8;
        v.digitalInputSlots = code == 93 ? 13 : 22;
        v.digitalOutputs = code == 93 ? 60 : 96;
        v.digitalOutputSlots = 9;
        v.hasForcedDigital = true;
        v.forcedDigital = code == 93 ? 104 : 144;
        return v;
    case 65: // TIMEMATH and TIMECOND: ten int32 words
    case 66:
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
        BlockKind& k = kinds[static_cast<std::size_t>(s.code)];
        k.typeCode = s.code;
        k.record = runfile::findKind(s.code);
        if (!k.record)
            throw std::logic_error("accepted kind without a run record");
        k.name = k.record->name;
        k.hasAlgorithm = hasAlgorithm(s.code);
        placeFields(k);
        k.runtimeSize = s.runtimeSize;
        k.recordOffsetAt = s.stateSize;
        k.resolvedInputsAt = s.stateSize + 4;
        k.inputCount = k.record->analogInputs + k.record->digitalInputs;
        k.value = valueLayout(s.code);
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
