// The station's compiled control program as flat tables, one group per block kind: per accepted
// type code a parameter table (the run records), a runtime table (algorithm state, the record's
// offset in the run-file copy, the resolved inputs) and a value table (pins and forced values).
// Instance j of a kind is the (j+1)-th block of that kind in the run file, in all three tables.
//
// The tables of all kinds lie in three arenas, one per record sort, in ascending type-code
// order; the runtime and value tables of a kind are contiguous arrays, as the state files store
// them. Parameter records, which only the process itself sees, start on cache lines. The arenas
// are sized once when the tables are built and never move, so a `ValueHandle` (a 32-bit position
// in the value arena, which is what a runtime record stores for an input) stays valid for the
// life of the tables.
#pragma once

#include "controller/tables/block_kinds.h"
#include "controller/tables/record_arena.h"
#include "controller/tables/record_bytes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dcs::controller {

// A slot of some block's value record: byte position in the value arena plus 1; 0 = none.
using ValueHandle = std::uint32_t;
inline constexpr ValueHandle kNoValue = 0;

// The block's run record as loaded, with every float64 on an 8-byte boundary.
class ParameterRecord {
public:
    ParameterRecord(RecordBytes bytes, const BlockKind* kind) : m_bytes(bytes), m_kind(kind) {}

    std::int32_t blockId() const { return m_bytes.get<std::int32_t>(runfile::kBlockIdOffset); }
    std::int32_t page() const { return m_bytes.get<std::int32_t>(runfile::kPageOffset); }
    std::int32_t analogInputCount() const { return head(runfile::kAnalogInputCountOffset); }
    std::int32_t digitalInputCount() const { return head(runfile::kDigitalInputCountOffset); }
    std::int32_t analogOutputCount() const { return head(runfile::kAnalogOutputCountOffset); }
    std::int32_t digitalOutputCount() const { return head(runfile::kDigitalOutputCountOffset); }
    std::int32_t sourceBlockId(int input) const;
    std::int32_t sourcePin(int input) const;
    void setSource(int input, std::int32_t blockId, std::int32_t pin);

    // A field by name (field<&PidRecord::K1>), or by its offset in the run file.
    template <class T>
    T get(runfile::Field<T> f) const { return m_bytes.get<T>(f.at); }
    template <class T>
    void set(runfile::Field<T> f, T v) { m_bytes.set<T>(f.at, v); }
    template <class T>
    T field(std::size_t fileOffset) const { return m_bytes.get<T>(m_kind->parameterOffset(fileOffset)); }
    template <class T>
    void setField(std::size_t fileOffset, T v) { m_bytes.set<T>(m_kind->parameterOffset(fileOffset), v); }

    // Analog input constant i and digital input constant j (the values of unconnected inputs).
    double analogConstant(int i) const;
    std::int32_t digitalConstant(int j) const;

    RecordBytes& bytes() { return m_bytes; }
    const RecordBytes& bytes() const { return m_bytes; }
    const BlockKind& kind() const { return *m_kind; }

private:
    std::int32_t head(std::size_t offset) const { return m_bytes.get<std::int32_t>(offset); }

    RecordBytes m_bytes;
    const BlockKind* m_kind;
};

// Algorithm state of one instance; its members are named by the kind's runtime layout in the
// catalogue (field<&AnmsRuntime::autoState>).
class RuntimeRecord {
public:
    RuntimeRecord(RecordBytes bytes, const BlockKind* kind) : m_bytes(bytes), m_kind(kind) {}

    template <class T>
    T get(runfile::Field<T> f) const { return m_bytes.get<T>(f.at); }
    template <class T>
    void set(runfile::Field<T> f, T v) { m_bytes.set<T>(f.at, v); }

    std::int32_t recordOffset() const { return m_bytes.get<std::int32_t>(m_kind->recordOffsetAt); }
    void setRecordOffset(std::int32_t v) { m_bytes.set<std::int32_t>(m_kind->recordOffsetAt, v); }
    ValueHandle resolvedInput(int input) const;
    void setResolvedInput(int input, ValueHandle h);
    // The bytes in front of `recordOffset`: what a state file restores.
    std::span<std::uint8_t> stateBytes() const { return m_bytes.bytes().first(m_kind->recordOffsetAt); }

    RecordBytes& bytes() { return m_bytes; }
    const RecordBytes& bytes() const { return m_bytes; }

private:
    RecordBytes m_bytes;
    const BlockKind* m_kind;
};

// Pins of one instance, slots as the kind's `ValueLayout` places them (0-based slot numbers).
class ValueRecord {
public:
    ValueRecord(RecordBytes bytes, const BlockKind* kind) : m_bytes(bytes), m_kind(kind) {}

    double analogInput(int i) const;
    void setAnalogInput(int i, double v);
    std::int32_t digitalInput(int i) const;
    void setDigitalInput(int i, std::int32_t v);
    double analogOutput(int i) const;
    void setAnalogOutput(int i, double v);
    std::int32_t digitalOutput(int i) const;
    void setDigitalOutput(int i, std::int32_t v);
    double forcedAnalog(int i) const;
    void setForcedAnalog(int i, double v);
    std::int32_t forcedDigital(int i) const;
    void setForcedDigital(int i, std::int32_t v);

    RecordBytes& bytes() { return m_bytes; }
    const RecordBytes& bytes() const { return m_bytes; }

private:
    enum class Group { AnalogInput, DigitalInput, AnalogOutput, DigitalOutput, ForcedAnalog, ForcedDigital };
    std::size_t slot(Group g, int i) const;

    RecordBytes m_bytes;
    const BlockKind* m_kind;
};

struct ExecutionEntry {
    std::int32_t blockId;
    std::int32_t typeCode;
};

class BlockTables {
public:
    BlockTables() = default;
    // Lays out empty tables for the given instance counts (counts of codes that are not accepted
    // must be 0) and the execution list.
    BlockTables(std::int32_t totalBlocks, const std::array<std::int32_t, kTypeCodeCount>& counts,
                std::vector<ExecutionEntry> executionList);

    // N as the run file's frame gives it.
    std::int32_t totalBlocks() const { return m_totalBlocks; }
    // Tells one layout of tables from every other laid out in the process (0: empty tables); a
    // copy keeps it, but has its own arenas (arenasAt()).
    std::uint64_t layoutId() const { return m_layoutId; }
    const std::uint8_t* arenasAt() const { return m_values.data(); }
    std::int32_t count(std::int32_t typeCode) const;
    const std::array<std::int32_t, kTypeCodeCount>& kindCounts() const { return m_counts; }
    const std::vector<ExecutionEntry>& executionList() const { return m_execution; }

    ParameterRecord parameter(std::int32_t typeCode, std::int32_t index);
    RuntimeRecord runtime(std::int32_t typeCode, std::int32_t index);
    ValueRecord value(std::int32_t typeCode, std::int32_t index);
    // The same for a kind named in the code.
    std::int32_t count(TypeCode kind) const { return count(runfile::code(kind)); }
    ParameterRecord parameter(TypeCode kind, std::int32_t index) { return parameter(runfile::code(kind), index); }
    RuntimeRecord runtime(TypeCode kind, std::int32_t index) { return runtime(runfile::code(kind), index); }
    ValueRecord value(TypeCode kind, std::int32_t index) { return value(runfile::code(kind), index); }
    // The whole runtime or value table of a kind (count x record size), empty without instances.
    std::span<std::uint8_t> runtimeTable(std::int32_t typeCode);
    std::span<std::uint8_t> valueTable(std::int32_t typeCode);
    std::span<std::uint8_t> runtimeTable(TypeCode kind) { return runtimeTable(runfile::code(kind)); }
    std::span<std::uint8_t> valueTable(TypeCode kind) { return valueTable(runfile::code(kind)); }

    // The records of an instance as raw bytes, for the block routines' hot path; all null when the
    // kind has no such instance.
    struct InstanceBytes {
        const BlockKind* kind = nullptr;
        std::uint8_t* parameter = nullptr;
        std::uint8_t* runtime = nullptr;
        std::uint8_t* value = nullptr;
    };
    InstanceBytes instanceBytes(std::int32_t typeCode, std::int32_t index)
    {
        if (typeCode < 0 || typeCode >= kTypeCodeCount || index < 0 ||
            index >= m_counts[static_cast<std::size_t>(typeCode)])
            return {};
        const auto& t = m_tables[static_cast<std::size_t>(typeCode)];
        const BlockKind* k = t.kind;
        const auto i = static_cast<std::size_t>(index);
        return {k, m_parameters.data() + t.parameterBase + i * k->parameterStride,
                m_runtime.data() + t.runtimeBase + i * k->runtimeSize, m_values.data() + t.valueBase + i * k->value.size};
    }

    // Index of the first instance of the kind whose block id is `blockId`, or -1.
    std::int32_t findInstance(std::int32_t typeCode, std::int32_t blockId);
    std::int32_t findInstance(TypeCode kind, std::int32_t blockId) { return findInstance(runfile::code(kind), blockId); }

    // The value slot of output pin `pin` (1-based, analog outputs first) of an instance, or
    // kNoValue when the pin names no output slot of the kind. TIMECOND-style time words take
    // digital pins as word 5 + pin.
    ValueHandle analogOutputHandle(std::int32_t typeCode, std::int32_t index, std::int32_t pin);
    ValueHandle digitalOutputHandle(std::int32_t typeCode, std::int32_t index, std::int32_t pin);
    ValueHandle analogOutputHandle(TypeCode kind, std::int32_t index, std::int32_t pin)
    {
        return analogOutputHandle(runfile::code(kind), index, pin);
    }
    ValueHandle digitalOutputHandle(TypeCode kind, std::int32_t index, std::int32_t pin)
    {
        return digitalOutputHandle(runfile::code(kind), index, pin);
    }
    double analogAt(ValueHandle h) const
    {
        checkHandle(h, sizeof(double));
        return loadLE<double>(m_values.data() + h - 1);
    }
    std::int32_t digitalAt(ValueHandle h) const
    {
        checkHandle(h, sizeof(std::int32_t));
        return loadLE<std::int32_t>(m_values.data() + h - 1);
    }
    // The value arena that handles point into.
    std::span<const std::uint8_t> valueArena() const { return m_values; }
    // The three arenas: parameter, runtime and value records of every kind.
    std::array<std::span<const std::uint8_t>, 3> arenas() const { return {m_parameters, m_runtime, m_values}; }
    void setAnalogAt(ValueHandle h, double v);
    void setDigitalAt(ValueHandle h, std::int32_t v);

private:
    void checkHandle(ValueHandle h, std::size_t width) const
    {
        if (h == kNoValue || h - 1 + width > m_values.size())
            throwBadHandle();
    }
    [[noreturn]] static void throwBadHandle();

    struct KindTables {
        const BlockKind* kind = nullptr;
        std::size_t parameterBase = 0;
        std::size_t runtimeBase = 0;
        std::size_t valueBase = 0;
    };
    const BlockKind& kindWithInstance(std::int32_t typeCode, std::int32_t index) const;
    ValueHandle handleAt(std::int32_t typeCode, std::int32_t index, std::size_t offset) const;

    std::int32_t m_totalBlocks = 0;
    std::uint64_t m_layoutId = 0;
    std::array<std::int32_t, kTypeCodeCount> m_counts{};
    std::array<KindTables, kTypeCodeCount> m_tables{};
    RecordArena m_parameters;
    RecordArena m_runtime;
    RecordArena m_values;
    std::vector<ExecutionEntry> m_execution;
};

// Instance index of every block id 0..kMaxBlockId within its kind's tables, -1 while unknown.
class InstanceIndexCache {
public:
    InstanceIndexCache() : m_index(static_cast<std::size_t>(kMaxBlockId) + 1, -1) {}
    // -1 for an id outside 0..kMaxBlockId as for an unknown one.
    std::int32_t get(std::int32_t blockId) const
    {
        return inRange(blockId) ? m_index[static_cast<std::size_t>(blockId)] : -1;
    }
    void set(std::int32_t blockId, std::int32_t index)
    {
        if (inRange(blockId)) {
            m_index[static_cast<std::size_t>(blockId)] = index;
            ++m_changes;
        }
    }
    // How often an entry was set: what was read from the cache before still holds while this is
    // the same.
    std::uint64_t changes() const { return m_changes; }

private:
    static bool inRange(std::int32_t id) { return id >= 0 && id <= kMaxBlockId; }
    std::vector<std::int32_t> m_index;
    std::uint64_t m_changes = 0;
};

// Bits of a block's `statusWord` for output index k (0..7).
constexpr std::uint32_t overflowHighBit(int k) { return 1u << (2 * k); }
constexpr std::uint32_t overflowLowBit(int k) { return 2u << (2 * k); }
constexpr std::uint32_t outputHoldBit(int k) { return 1u << (16 + 2 * k); }
constexpr std::uint32_t outputForceBit(int k) { return 1u << (17 + 2 * k); }
constexpr std::uint32_t overflowClearMask(int k) { return ~(3u << (2 * k)); }

} // namespace dcs::controller
