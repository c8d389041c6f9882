// The run-record table shared by the diagram compiler and the controller: for every type code
// that the compiler writes, the kind name, the pin counts, the length of its run record (the
// bytes that follow the entry's int32 type code in the run file) and the field layout of the
// record after its 192-byte common head.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dcs::runfile {

// Type codes run from 0 to 119; tables sized by type code have this many entries.
inline constexpr int kTypeCodeCount = 120;

// The common head of every run record: offsets from the record's first byte (its block id).
inline constexpr std::size_t kHeadSize = 192;
inline constexpr std::size_t kBlockIdOffset = 0;
inline constexpr std::size_t kPageOffset = 4;
inline constexpr std::size_t kAnalogInputCountOffset = 16;
inline constexpr std::size_t kDigitalInputCountOffset = 20;
inline constexpr std::size_t kAnalogOutputCountOffset = 24;
inline constexpr std::size_t kDigitalOutputCountOffset = 28;
inline constexpr std::size_t kSourceBlockIdsOffset = 32;
inline constexpr std::size_t kSourcePinsOffset = 112;
inline constexpr int kSourceSlots = 20;

struct RunRecordKind {
    std::int32_t typeCode;
    std::string_view name;
    int analogInputs;
    int digitalInputs;
    int analogOutputs;
    int digitalOutputs;
    // Bytes after the type code, the common head included.
    std::int32_t recordLength;
    // Fields after the head in file order: 'd' float64, 'i' int32 (the input constants first);
    // empty when the record has nothing after the head.
    std::string_view layout;
};

// The kind of a type code that the compiler writes, or nullptr for any other value.
const RunRecordKind* findKind(std::int32_t typeCode);

// Length of the run record of a type code; nothing for a code that no writer produces.
std::optional<std::int32_t> recordLength(std::int32_t typeCode);

} // namespace dcs::runfile
