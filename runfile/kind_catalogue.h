// The block-kind catalogue: for every type code that the diagram compiler writes, what the
// compiler, the controller and every later program know of the kind. Its pins; its run record
// (the length that the run file gives it after the type code, and its fields by name, in file and
// in memory); whether its blocks go into the faceplate file; and, for the kinds that the
// controller loads, the sizes of the runtime record and of its restored part, the value record,
// the start values and where the status word stands. The records and runtime layouts themselves
// are the structs of the *_records.h and *_runtime.h headers.
#pragma once

#include "runfile/record_fields.h"
#include "runfile/record_head.h"
#include "runfile/type_codes.h"
#include "runfile/value_layouts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dcs::runfile {

// Type codes run from 0 to 119; tables sized by type code have this many entries.
inline constexpr int kTypeCodeCount = 120;

// What the controller does with blocks of a kind.
enum class ControllerUse : std::uint8_t {
    Skipped,  // reads past the record; the block gets no tables and never runs
    Loaded,   // keeps its three records, but runs no algorithm: its outputs keep their start values
    Runs,     // keeps its records and runs its algorithm in every scan
};

// A value that a loaded block's runtime or value record starts with (everything else starts at 0).
struct StartValue {
    enum class Target : std::uint8_t { Runtime, AnalogOutput, DigitalOutput };
    Target target = Target::Runtime;
    std::size_t at = 0; // offset in the runtime record, or the output slot (0-based)
    FieldType type = FieldType::Int32;
    // The value: the run-record field at this memory offset, or `constant`.
    std::optional<std::size_t> fromRecord;
    double constant = 0;
};

struct KindInfo {
    std::int32_t typeCode = -1;
    std::string_view name;
    int analogInputs = 0;
    int digitalInputs = 0;
    int analogOutputs = 0;
    int digitalOutputs = 0;
    // Bytes after the type code, the common head included.
    std::int32_t recordLength = 0;
    // The record in memory (every float64 on an 8-byte boundary), rounded up to a multiple of 8.
    std::size_t parameterSize = 0;
    // The scalars after the head in file order (arrays element by element): the input constants
    // first, then the kind's own fields.
    std::span<const FieldInfo> fields;
    // The control blocks that the faceplate file lists.
    bool faceplate = false;

    ControllerUse controller = ControllerUse::Skipped;
    // Runtime record: its size, and where `recordOffset` stands (the state that the state files
    // restore is everything in front of it; the resolved inputs follow it).
    std::size_t runtimeSize = 0;
    std::size_t restoredSize = 0;
    ValueLayout value;
    // Offset of `statusWord` in the runtime record (block monitoring, hold, force and release);
    // nothing for a kind without one.
    std::optional<std::size_t> statusWordAt;
    std::span<const StartValue> startValues;

    constexpr TypeCode kind() const { return static_cast<TypeCode>(typeCode); }
    constexpr bool loaded() const { return controller != ControllerUse::Skipped; }
};

// The kind of a type code that the compiler writes, or nullptr for any other value.
const KindInfo* findKind(std::int32_t typeCode);
inline const KindInfo* findKind(TypeCode kind) { return findKind(code(kind)); }

// Every kind of the catalogue, in type-code order.
std::span<const KindInfo> catalogue();

// Length of the run record of a type code; nothing for a code that no writer produces.
std::optional<std::int32_t> recordLength(std::int32_t typeCode);

} // namespace dcs::runfile
