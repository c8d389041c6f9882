// The block kinds the controller keeps tables for, as the block-kind catalogue describes them:
// per type code the sizes of the parameter, runtime and value records, where the runtime record
// keeps `recordOffset`, the resolved inputs and the status word, where the value record keeps each
// group of pins, and how the run record's fields are placed in the parameter record (every float64
// on an 8-byte boundary).
#pragma once

#include "runfile/kind_catalogue.h"
#include "runfile/type_codes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dcs::controller {

// The kinds by their system names (TypeCode::ADD); runfile::code(TypeCode::ADD) is the number that
// the files and the tables key them by.
using runfile::TypeCode;

inline constexpr int kTypeCodeCount = runfile::kTypeCodeCount;
// Block ids the controller supports (the range of the instance index cache).
inline constexpr std::int32_t kMaxBlockId = 500000;
// Most inputs of any kind (DEVICEEX has 22).
inline constexpr int kMaxInputs = 24;

// Where a value record keeps its pins (the catalogue's layouts).
using runfile::ValueLayout;

// One field of the run record after the common head, in the file and in the parameter record.
struct ParameterField {
    std::size_t fileOffset;
    std::size_t memoryOffset;
    bool isDouble;
};

struct BlockKind {
    std::int32_t typeCode = -1;
    std::string_view name;
    const runfile::KindInfo* record = nullptr;
    // The scan runs an algorithm for the kind (false for HIALM, TIMEMATH, TIMECOND, DELAYON, DELAYOFF,
    // PCM and PULSE).
    bool hasAlgorithm = false;
    // Run record length in the file and parameter record size in memory; in the tables the
    // records stand `parameterStride` bytes apart, the size rounded up to whole cache lines.
    std::size_t fileRecordSize = 0;
    std::size_t parameterSize = 0;
    std::size_t parameterStride = 0;
    std::vector<ParameterField> fields;
    // Runtime record: `runtimeSize` bytes; the state that the state files restore is the part in
    // front of `recordOffset`, which stands at `recordOffsetAt`; the resolved inputs follow it.
    std::size_t runtimeSize = 0;
    std::size_t recordOffsetAt = 0;
    std::size_t resolvedInputsAt = 0;
    int inputCount = 0;
    // Analog inputs of the kind: the first digital input is input number `analogInputs`.
    int analogInputs = 0;
    // Where the parameter record keeps the constant of each input (analog inputs first): the first
    // `inputCount` fields, placed here so that the input copy finds them without a search.
    std::array<std::uint16_t, kMaxInputs> inputConstantAt{};
    ValueLayout value;
    // Where the runtime record keeps `statusWord`, if it has one.
    std::optional<std::size_t> statusWordAt;

    // Per 4-byte step of the run record after the head: the index in `fields` of the field that
    // starts there, or -1.
    std::vector<std::int16_t> fieldAtStep;

    // Offset in the parameter record of the field that starts at `fileOffset` in the run record.
    // Throws std::out_of_range for an offset that starts no field.
    std::size_t parameterOffset(std::size_t fileOffset) const
    {
        if (fileOffset < runfile::kHeadSize && fileOffset % 4 == 0)
            return fileOffset;
        const std::size_t step = (fileOffset - runfile::kHeadSize) / 4;
        if (fileOffset % 4 == 0 && step < fieldAtStep.size() && fieldAtStep[step] >= 0)
            return fields[static_cast<std::size_t>(fieldAtStep[step])].memoryOffset;
        throwNoField();
    }
    [[noreturn]] static void throwNoField();
};

// The kind of an accepted type code, or nullptr for a code the controller keeps no tables for
// (page connectors and the other kinds only the editor knows, and every unknown value).
const BlockKind* acceptedKind(std::int32_t typeCode);
inline const BlockKind* acceptedKind(TypeCode kind) { return acceptedKind(runfile::code(kind)); }

} // namespace dcs::controller
