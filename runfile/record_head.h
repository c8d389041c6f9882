// The common head of every run record: the 192 bytes that follow the entry's int32 type code in
// the run file (offsets from the record's first byte, its block id). The kind's own fields follow
// it, the input constants first.
#pragma once

#include "runfile/record_fields.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dcs::runfile {

inline constexpr int kSourceSlots = 20;

struct RunRecordHead {
    std::int32_t blockId = 0;     // computation sequence number
    std::int32_t page = 0;
    std::int32_t objectFlag = 0;  // the diagram's page period; not read by the controller
    std::int32_t orderingClass = 0;
    std::int32_t analogInputCount = 0;
    std::int32_t digitalInputCount = 0;
    std::int32_t analogOutputCount = 0;
    std::int32_t digitalOutputCount = 0;
    std::array<std::int32_t, kSourceSlots> sourceBlockIds{};
    std::array<std::int32_t, kSourceSlots> sourcePins{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("blockId", s.blockId); f("page", s.page); f("objectFlag", s.objectFlag);
        f("orderingClass", s.orderingClass); f("analogInputCount", s.analogInputCount);
        f("digitalInputCount", s.digitalInputCount); f("analogOutputCount", s.analogOutputCount);
        f("digitalOutputCount", s.digitalOutputCount); f("sourceBlockIds", s.sourceBlockIds);
        f("sourcePins", s.sourcePins);
    }
};

inline constexpr std::size_t kHeadSize = 192;
inline constexpr std::size_t kBlockIdOffset = field<&RunRecordHead::blockId>.at;
inline constexpr std::size_t kPageOffset = field<&RunRecordHead::page>.at;
inline constexpr std::size_t kAnalogInputCountOffset = field<&RunRecordHead::analogInputCount>.at;
inline constexpr std::size_t kDigitalInputCountOffset = field<&RunRecordHead::digitalInputCount>.at;
inline constexpr std::size_t kAnalogOutputCountOffset = field<&RunRecordHead::analogOutputCount>.at;
inline constexpr std::size_t kDigitalOutputCountOffset = field<&RunRecordHead::digitalOutputCount>.at;
inline constexpr std::size_t kSourceBlockIdsOffset = field<&RunRecordHead::sourceBlockIds>.at;
inline constexpr std::size_t kSourcePinsOffset = field<&RunRecordHead::sourcePins>.at;

static_assert(sizeof(RunRecordHead) == kHeadSize && packedSizeOf<RunRecordHead>() == kHeadSize);
static_assert(kBlockIdOffset == 0 && kPageOffset == 4 && kAnalogInputCountOffset == 16 &&
              kDigitalInputCountOffset == 20 && kAnalogOutputCountOffset == 24 && kDigitalOutputCountOffset == 28 &&
              kSourceBlockIdsOffset == 32 && kSourcePinsOffset == 112);

} // namespace dcs::runfile
