#include "controller/tables/block_index.h"

#include <algorithm>

namespace dcs::controller {

namespace {

// Kinds searched for the source of an analog input, in search order.
constexpr std::int32_t kAnalogSources[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27,
    55, 56, 58, 62, 60, 61, 63, 64, 74, 76, 77, 75, 67, 69, 45, 46, 49, 50, 51, 82, 78, 79,
    81, 80, 42, 84, 86, 87, 88, 89, 90, 91, 92, 98};

// Kinds searched for the source of a digital input, in search order.
constexpr std::int32_t kDigitalSources[] = {
    22, 29, 55, 56, 57, 62, 61, 63, 64, 44, 52, 35, 36, 37, 38, 39, 67, 68, 59,
    70, 71, 73, 72, 43, 40, 41, 42, 83, 85, 47, 48, 54, 92, 95, 97, 93, 106, 66};

} // namespace

BlockIdIndex::BlockIdIndex(BlockTables& tables)
{
    std::size_t total = 0;
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code)
        total += static_cast<std::size_t>(tables.count(code));
    m_first.reserve(total);
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        const std::int32_t n = tables.count(code);
        for (std::int32_t i = 0; i < n; ++i)
            m_first.try_emplace(key(code, tables.parameter(code, i).blockId()), i);
    }
}

void resolveInputs(BlockTables& tables, const BlockIdIndex& index, std::int32_t typeCode, std::int32_t instance)
{
    ParameterRecord p = tables.parameter(typeCode, instance);
    RuntimeRecord r = tables.runtime(typeCode, instance);
    // The head has 20 source slots; inputs behind them (DEVICEEX 21 and 22) are never connected.
    const int slots = std::min(p.kind().inputCount, runfile::kSourceSlots);
    const std::int32_t analog = p.analogInputCount();
    const std::int32_t digital = p.digitalInputCount();
    for (int i = 0; i < analog && i < slots; ++i) {
        ValueHandle h = kNoValue;
        const std::int32_t source = p.sourceBlockId(i);
        for (std::int32_t code : kAnalogSources) {
            const std::int32_t at = index.find(code, source);
            if (at >= 0) {
                h = tables.analogOutputHandle(code, at, p.sourcePin(i));
                break;
            }
        }
        r.setResolvedInput(i, h);
    }
    for (int j = 0; j < digital && analog + j < slots; ++j) {
        const int input = analog + j;
        ValueHandle h = kNoValue;
        const std::int32_t source = p.sourceBlockId(input);
        for (std::int32_t code : kDigitalSources) {
            const std::int32_t at = index.find(code, source);
            if (at >= 0) {
                h = tables.digitalOutputHandle(code, at, p.sourcePin(input));
                break;
            }
        }
        r.setResolvedInput(input, h);
    }
}

} // namespace dcs::controller
