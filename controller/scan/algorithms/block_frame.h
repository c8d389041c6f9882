// The frame every block routine runs in: find the instance (searching only during the first
// pass, then through the instance index cache), connect the inputs on the first execution, copy
// the input values, [the kind's computation], count the execution, apply hold and force to the
// outputs, keep the held copy, limit the outputs to +-1000000 and return the result code.
//
// A routine builds a BlockFrame, returns -1 when it has no instance, calls connectInputs(), sets
// its outputs, calls countExecution() and returns finish(). Kinds that depart from the frame call
// the single steps themselves. A `FrameSpec` says where the kind's runtime record keeps the
// frame's fields and which of the per-kind rules apply.
//
// Routines name the fields of their records by the catalogue's structs: f.param<&AddRecord::k1>()
// reads the run-record field `k1`, f.state<&AddRuntime::heldValue>() the runtime member; the
// offsets are fixed at compile time.
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/scan/algorithms/block_instance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <tuple>
#include <type_traits>

namespace dcs::controller {

// Wrap of `executionCounter` after it is incremented: at (>=) or above (>) `limit` it becomes
// `resetTo`, so it never returns to 0.
struct CounterRule {
    std::int32_t limit;
    std::int32_t resetTo;
    bool above;
};
inline constexpr CounterRule kWrapAt10000{10000, 10, false};
inline constexpr CounterRule kWrapAbove10000{10000, 5, true};
inline constexpr CounterRule kWrapAt1000000{1000000, 10, false};

// When the held copy of the outputs is taken.
enum class HeldCopy {
    WhenInRange, // only when no limited output was clamped (arithmetic and source kinds)
    BeforeCheck, // after hold and force, before the range check
    None,        // no hold, force or held copy (STEPCTL)
};

inline constexpr int kAllOutputs = 8;

// Byte offset of a runtime member (memberAt<&AddRuntime::statusWord>), for the frame specs.
template <auto Member>
inline constexpr std::size_t memberAt = runfile::field<Member>.at;
// Byte offset of element i of a runtime array member.
template <auto Member>
constexpr std::size_t elementAt(std::size_t i)
{
    return runfile::element(runfile::field<Member>, i).at;
}

struct FrameSpec {
    // Byte offsets in the runtime record.
    std::size_t counterAt;
    std::size_t statusWordAt;
    // `heldValue` of output k (analog outputs first): float64 for analog, int32 for digital.
    std::array<std::size_t, 8> heldAt;
    CounterRule counter = kWrapAt10000;
    HeldCopy held = HeldCopy::BeforeCheck;
    // How many analog / digital outputs, from the first, the range check limits (kAllOutputs: all).
    int limitedAnalog = 1;
    int limitedDigital = 0;
    // Messages of the range check ("%d" stands for the instance index); nullptr prints nothing.
    const char* analogHighMessage = "Overflow!!!!!!!\n";
    const char* analogLowMessage = "Overflow!!!!!!!\n";
    const char* digitalHighMessage = "Overflow!!!!\n";
    const char* digitalLowMessage = "Overflow!!!!\n";
    // Values of a digital output out of range, when positive and when negative.
    std::int32_t digitalHighValue = 1;
    std::int32_t digitalLowValue = 0;
    // `executionCounter` is an int16 (DSETPOINT).
    bool counter16 = false;
};

inline constexpr double kOutputLimit = 1000000.0;

class BlockFrame {
public:
    // Step 1: finds the instance of `blockId` in the kind's tables: the one the scan hands over
    // with the block, else through the search of the first pass and the instance index cache.
    [[gnu::always_inline]] BlockFrame(AlgorithmContext& context, std::int32_t typeCode, std::int32_t blockId)
        : m_context(context), m_typeCode(typeCode)
    {
        const BlockInstance* given = context.current;
        if (given && given->blockId == blockId && given->typeCode == typeCode) [[likely]]
            m_b = *given;
        else
            m_b = find(context, typeCode, blockId);
    }
    [[gnu::always_inline]] BlockFrame(AlgorithmContext& context, TypeCode kind, std::int32_t blockId)
        : BlockFrame(context, runfile::code(kind), blockId)
    {
    }

    bool found() const { return m_b.instance >= 0; }
    std::int32_t instance() const { return m_b.instance; }

    // Steps 2 and 3: connects the inputs while the counter is 0, then copies every input's value
    // (its source's output, or its constant) into the value record.
    [[gnu::always_inline]] void connectInputs(const FrameSpec& rules)
    {
        if (counter(rules) == 0)
            resolve();
        copyInputs();
    }
    // Step 3 alone.
    [[gnu::always_inline]] void copyInputs()
    {
        // Stores into the records may alias anything: what the loops need is read once.
        const BlockKind& k = *m_b.kind;
        const int analogInputs = m_b.analogInputs, digitalInputs = m_b.digitalInputs;
        const std::span<const std::uint8_t> values = m_context.blocks.valueArena();
        const std::uint8_t* parameter = m_b.parameter;
        const std::uint8_t* resolved = m_b.runtime + k.resolvedInputsAt;
        const std::uint16_t* constantAt = k.inputConstantAt.data();
        // A handle is a position in the value arena plus 1; 0 is no source.
        const auto source = [&values](ValueHandle h, std::size_t width) {
            if (h - 1 + width > values.size()) [[unlikely]]
                throwBadHandle();
            return values.data() + (h - 1);
        };
        std::uint8_t* analog = m_b.value + k.value.analogInputs;
        for (int i = 0; i < analogInputs; ++i) {
            const ValueHandle h = loadLE<std::uint32_t>(resolved + 4 * i);
            const std::uint8_t* from = h != kNoValue ? source(h, 8) : parameter + constantAt[i];
            storeLE<double>(analog + 8 * i, loadLE<double>(from));
        }
        std::uint8_t* digital = m_b.value + k.value.digitalInputs;
        resolved += 4 * static_cast<std::size_t>(k.analogInputs);
        constantAt += k.analogInputs;
        for (int j = 0; j < digitalInputs; ++j) {
            const ValueHandle h = loadLE<std::uint32_t>(resolved + 4 * j);
            const std::uint8_t* from = h != kNoValue ? source(h, 4) : parameter + constantAt[j];
            storeLE<std::int32_t>(digital + 4 * j, loadLE<std::int32_t>(from));
        }
    }

    // Pins of the value record (0-based).
    [[gnu::always_inline]] double ai(int i) const
    {
        return loadLE<double>(m_b.value + pin(layout().analogInputs, layout().analogInputSlots, 8, i));
    }
    [[gnu::always_inline]] std::int32_t di(int i) const
    {
        return loadLE<std::int32_t>(m_b.value + pin(layout().digitalInputs, layout().digitalInputSlots, 4, i));
    }
    [[gnu::always_inline]] double ao(int k) const
    {
        return loadLE<double>(m_b.value + pin(layout().analogOutputs, layout().analogOutputSlots, 8, k));
    }
    [[gnu::always_inline]] void setAo(int k, double v)
    {
        storeLE<double>(m_b.value + pin(layout().analogOutputs, layout().analogOutputSlots, 8, k), v);
    }
    [[gnu::always_inline]] std::int32_t dout(int k) const
    {
        return loadLE<std::int32_t>(m_b.value + pin(layout().digitalOutputs, layout().digitalOutputSlots, 4, k));
    }
    [[gnu::always_inline]] void setDo(int k, std::int32_t v)
    {
        storeLE<std::int32_t>(m_b.value + pin(layout().digitalOutputs, layout().digitalOutputSlots, 4, k), v);
    }

    // A field of the run record by name, and element i of an array field.
    template <auto Member>
    auto param() const
    {
        return read<typename decltype(runfile::field<Member>)::Type>(m_b.parameter, runfile::field<Member>.at,
                                                                     m_b.kind->parameterSize);
    }
    template <auto Member>
    auto param(int i) const
    {
        using E = typename decltype(runfile::field<Member>)::Type::value_type;
        return read<E>(m_b.parameter, elementOffset<Member>(i), m_b.kind->parameterSize);
    }
    template <auto Member, class V>
    void setParam(V v)
    {
        write<typename decltype(runfile::field<Member>)::Type>(m_b.parameter, runfile::field<Member>.at,
                                                               m_b.kind->parameterSize, v);
    }

    // A member of the runtime record by name, and element i of an array member.
    template <auto Member>
    auto state() const
    {
        return read<typename decltype(runfile::field<Member>)::Type>(m_b.runtime, runfile::field<Member>.at,
                                                                     m_b.kind->runtimeSize);
    }
    template <auto Member>
    auto state(int i) const
    {
        using E = typename decltype(runfile::field<Member>)::Type::value_type;
        return read<E>(m_b.runtime, elementOffset<Member>(i), m_b.kind->runtimeSize);
    }
    template <auto Member, class V>
    void setState(V v)
    {
        write<typename decltype(runfile::field<Member>)::Type>(m_b.runtime, runfile::field<Member>.at,
                                                               m_b.kind->runtimeSize, v);
    }
    template <auto Member, class V>
    void setState(int i, V v)
    {
        using E = typename decltype(runfile::field<Member>)::Type::value_type;
        write<E>(m_b.runtime, elementOffset<Member>(i), m_b.kind->runtimeSize, v);
    }
    // A field of the run record by its byte offset.
    template <class T>
    [[gnu::always_inline]] T paramAt(std::size_t offset) const { return read<T>(m_b.parameter, offset, m_b.kind->parameterSize); }
    template <class T>
    [[gnu::always_inline]] void setParamAt(std::size_t offset, T v) { write<T>(m_b.parameter, offset, m_b.kind->parameterSize, v); }
    // A member of the runtime record by the offset a frame description gives.
    template <class T>
    [[gnu::always_inline]] T state(std::size_t offset) const { return read<T>(m_b.runtime, offset, m_b.kind->runtimeSize); }
    template <class T>
    [[gnu::always_inline]] void setState(std::size_t offset, T v) { write<T>(m_b.runtime, offset, m_b.kind->runtimeSize, v); }

    // The three records of the instance.
    ParameterRecord& parameter()
    {
        return m_parameter.make(RecordBytes(m_b.parameter, m_b.kind ? m_b.kind->parameterSize : 0), m_b.kind);
    }
    RuntimeRecord& runtime()
    {
        return m_runtime.make(RecordBytes(m_b.runtime, m_b.kind ? m_b.kind->runtimeSize : 0), m_b.kind);
    }
    ValueRecord& value() { return m_value.make(RecordBytes(m_b.value, m_b.kind ? m_b.kind->value.size : 0), m_b.kind); }
    AlgorithmContext& context() { return m_context; }

    [[gnu::always_inline]] std::int32_t counter(const FrameSpec& rules) const
    {
        return rules.counter16 ? state<std::int16_t>(rules.counterAt) : state<std::int32_t>(rules.counterAt);
    }
    [[gnu::always_inline]] void setCounter(const FrameSpec& rules, std::int32_t v)
    {
        if (rules.counter16)
            setState(rules.counterAt, static_cast<std::int16_t>(v));
        else
            setState(rules.counterAt, v);
    }
    std::uint32_t statusWord(const FrameSpec& rules) const { return state<std::uint32_t>(rules.statusWordAt); }
    void setStatusWord(const FrameSpec& rules, std::uint32_t v) { setState(rules.statusWordAt, v); }

    // Step 5.
    [[gnu::always_inline]] void countExecution(const FrameSpec& rules)
    {
        std::int32_t c = counter(rules) + 1;
        if (rules.counter.above ? c > rules.counter.limit : c >= rules.counter.limit)
            c = rules.counter.resetTo;
        setCounter(rules, c);
    }
    // Step 6: hold, then force (force wins) for every output.
    [[gnu::always_inline]] void applyHoldForce(const FrameSpec& rules)
    {
        // Hold and force bits are the upper half of the status word: most blocks have none.
        const std::uint32_t status = statusWord(rules);
        if ((status >> 16) != 0) [[unlikely]]
            holdAndForce(rules, status);
    }
    // Step 7: heldValue of every output := its value.
    [[gnu::always_inline]] void keepHeldCopy(const FrameSpec& rules)
    {
        const int outputs = std::min(m_b.analogOutputs + m_b.digitalOutputs, 8);
        for (int k = 0; k < outputs; ++k) {
            const std::size_t held = rules.heldAt[static_cast<std::size_t>(k)];
            if (k < m_b.analogOutputs)
                setState(held, ao(k));
            else
                setState(held, dout(k - m_b.analogOutputs));
        }
    }
    // Steps 8 to 10: 0 when no limited output is out of range (their overflow bits cleared), else
    // -1 or -2 after clamping the first one out of range, setting its bit and printing.
    [[gnu::always_inline]] std::int32_t checkRange(const FrameSpec& rules)
    {
        std::uint32_t status = statusWord(rules);
        const int analog = std::min<int>(rules.limitedAnalog, m_b.analogOutputs);
        const int digital = std::min<int>(rules.limitedDigital, m_b.digitalOutputs);
        for (int k = 0; k < analog; ++k)
            if (std::fabs(ao(k)) > kOutputLimit) [[unlikely]] // a NaN passes
                return clampAnalog(rules, k, status);
        for (int d = 0; d < digital; ++d) {
            const std::int32_t v = dout(d);
            if (v > 1000000 || v < -1000000) [[unlikely]]
                return clampDigital(rules, d, status);
        }
        for (int k = 0; k < analog; ++k)
            status &= overflowClearMask(k);
        for (int d = 0; d < digital && m_b.analogOutputs + d < 8; ++d)
            status &= overflowClearMask(m_b.analogOutputs + d);
        setStatusWord(rules, status);
        return 0;
    }
    // Steps 6 to 10 as the kind's held-copy rule orders them; the routine's result.
    [[gnu::always_inline]] std::int32_t finish(const FrameSpec& rules)
    {
        switch (rules.held) {
        case HeldCopy::None:
            return checkRange(rules);
        case HeldCopy::BeforeCheck:
            applyHoldForce(rules);
            keepHeldCopy(rules);
            return checkRange(rules);
        case HeldCopy::WhenInRange:
            break;
        }
        applyHoldForce(rules);
        const std::int32_t result = checkRange(rules);
        if (result == 0)
            keepHeldCopy(rules);
        return result;
    }

    int analogOutputs() const { return m_b.analogOutputs; }
    int digitalOutputs() const { return m_b.digitalOutputs; }

private:
    // Step 1 without an instance handed over, and step 2.
    static BlockInstance find(AlgorithmContext& context, std::int32_t typeCode, std::int32_t blockId);
    void resolve();
    // The rarer halves of steps 6, 8 and 9.
    void holdAndForce(const FrameSpec& rules, std::uint32_t status);
    std::int32_t clampAnalog(const FrameSpec& rules, int k, std::uint32_t status);
    std::int32_t clampDigital(const FrameSpec& rules, int d, std::uint32_t status);
    void report(const char* message);

    const ValueLayout& layout() const { return m_b.kind->value; }
    // Byte offset of slot i of a pin group, checked against the group's slots.
    [[gnu::always_inline]] static std::size_t pin(std::size_t base, int slots, std::size_t width, int i)
    {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(slots)) [[unlikely]]
            throwOutside();
        return base + width * static_cast<std::size_t>(i);
    }
    [[gnu::always_inline]] static std::size_t within(std::size_t offset, std::size_t width, std::size_t size)
    {
        if (offset > size || width > size - offset) [[unlikely]]
            throwOutside();
        return offset;
    }
    template <class T>
    [[gnu::always_inline]] static T read(const std::uint8_t* record, std::size_t offset, std::size_t size)
    {
        return loadLE<T>(record + within(offset, sizeof(T), size));
    }
    // Writes `v` converted to the field's type T.
    template <class T, class V>
    [[gnu::always_inline]] static void write(std::uint8_t* record, std::size_t offset, std::size_t size, V v)
    {
        storeLE<T>(record + within(offset, sizeof(T), size), static_cast<T>(v));
    }
    template <auto Member>
    static std::size_t elementOffset(int i)
    {
        using A = typename decltype(runfile::field<Member>)::Type;
        using E = typename A::value_type;
        if (static_cast<unsigned>(i) >= std::tuple_size_v<A>)
            throwOutside();
        return runfile::field<Member>.at + sizeof(E) * static_cast<std::size_t>(i);
    }
    [[noreturn]] static void throwOutside();
    [[noreturn]] static void throwBadHandle();

    // Room for a record view, built when a routine asks for it (most never do).
    template <class Record>
    class RecordView {
    public:
        Record& make(RecordBytes bytes, const BlockKind* kind) { return *::new (m_storage) Record(bytes, kind); }

    private:
        static_assert(std::is_trivially_destructible_v<Record>);
        alignas(Record) std::byte m_storage[sizeof(Record)];
    };

    AlgorithmContext& m_context;
    std::int32_t m_typeCode;
    BlockInstance m_b;
    RecordView<ParameterRecord> m_parameter;
    RecordView<RuntimeRecord> m_runtime;
    RecordView<ValueRecord> m_value;
};

// The whole frame of kind `Kind`: -1 when the block has no instance; else connects the inputs,
// runs `compute(frame)` to set the outputs, counts the execution and returns finish(). Kinds with
// CountFirst count the execution before they compute.
template <TypeCode Kind, const FrameSpec& Rules, bool CountFirst = false, class Compute>
std::int32_t runFrame(AlgorithmContext& c, std::int32_t blockId, Compute compute)
{
    BlockFrame f(c, Kind, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(Rules);
    if constexpr (CountFirst) {
        f.countExecution(Rules);
        compute(f);
    } else {
        compute(f);
        f.countExecution(Rules);
    }
    return f.finish(Rules);
}

} // namespace dcs::controller
