// The frame every block routine runs in: find the instance (searching only during the first
// pass, then through the instance index cache), connect the inputs on the first execution, copy
// the input values, [the kind's computation], count the execution, apply hold and force to the
// outputs, keep the held copy, limit the outputs to +-1000000 and return the result code.
//
// A routine builds a BlockFrame, returns -1 when it has no instance, calls connectInputs(), sets
// its outputs, calls countExecution() and returns finish(). Kinds that depart from the frame call
// the single steps themselves. A `FrameSpec` says where the kind's runtime record keeps the
// frame's fields and which of the per-kind rules apply.
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"

#include <array>
#include <cstddef>
#include <cstdint>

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
    // Step 1: finds the instance of `blockId` in the kind's tables.
    BlockFrame(AlgorithmContext& context, std::int32_t typeCode, std::int32_t blockId);
    BlockFrame(AlgorithmContext& context, TypeCode kind, std::int32_t blockId)
        : BlockFrame(context, runfile::code(kind), blockId)
    {
    }

    bool found() const { return m_instance >= 0; }
    std::int32_t instance() const { return m_instance; }

    // Steps 2 and 3: connects the inputs while the counter is 0, then copies every input's value
    // (its source's output, or its constant) into the value record.
    void connectInputs(const FrameSpec& rules);
    // Step 3 alone.
    void copyInputs();

    // Pins of the value record (0-based).
    double ai(int i) const { return loadLE<double>(m_v + pin(m_kind->value.analogInputs, m_kind->value.analogInputSlots, 8, i)); }
    std::int32_t di(int i) const
    {
        return loadLE<std::int32_t>(m_v + pin(m_kind->value.digitalInputs, m_kind->value.digitalInputSlots, 4, i));
    }
    double ao(int k) const { return loadLE<double>(m_v + pin(m_kind->value.analogOutputs, m_kind->value.analogOutputSlots, 8, k)); }
    void setAo(int k, double v)
    {
        storeLE<double>(m_v + pin(m_kind->value.analogOutputs, m_kind->value.analogOutputSlots, 8, k), v);
    }
    std::int32_t dout(int k) const
    {
        return loadLE<std::int32_t>(m_v + pin(m_kind->value.digitalOutputs, m_kind->value.digitalOutputSlots, 4, k));
    }
    void setDo(int k, std::int32_t v)
    {
        storeLE<std::int32_t>(m_v + pin(m_kind->value.digitalOutputs, m_kind->value.digitalOutputSlots, 4, k), v);
    }

    // A field of the run record, by its offset in the record.
    template <class T>
    T param(std::size_t fileOffset) const
    {
        return loadLE<T>(m_p + within(m_kind->parameterOffset(fileOffset), sizeof(T), m_kind->parameterSize));
    }
    // A field of the runtime record, by its byte offset.
    template <class T>
    T state(std::size_t offset) const { return loadLE<T>(m_r + within(offset, sizeof(T), m_kind->runtimeSize)); }
    template <class T>
    void setState(std::size_t offset, T v) { storeLE<T>(m_r + within(offset, sizeof(T), m_kind->runtimeSize), v); }

    ParameterRecord& parameter() { return m_parameter; }
    RuntimeRecord& runtime() { return m_runtime; }
    ValueRecord& value() { return m_value; }
    AlgorithmContext& context() { return m_context; }

    std::int32_t counter(const FrameSpec& rules) const
    {
        return rules.counter16 ? state<std::int16_t>(rules.counterAt) : state<std::int32_t>(rules.counterAt);
    }
    void setCounter(const FrameSpec& rules, std::int32_t v)
    {
        if (rules.counter16)
            setState(rules.counterAt, static_cast<std::int16_t>(v));
        else
            setState(rules.counterAt, v);
    }
    std::uint32_t statusWord(const FrameSpec& rules) const { return state<std::uint32_t>(rules.statusWordAt); }
    void setStatusWord(const FrameSpec& rules, std::uint32_t v) { setState(rules.statusWordAt, v); }

    // Step 5.
    void countExecution(const FrameSpec& rules)
    {
        std::int32_t c = counter(rules) + 1;
        if (rules.counter.above ? c > rules.counter.limit : c >= rules.counter.limit)
            c = rules.counter.resetTo;
        setCounter(rules, c);
    }
    // Step 6: hold, then force (force wins) for every output.
    void applyHoldForce(const FrameSpec& rules);
    // Step 7: heldValue of every output := its value.
    void keepHeldCopy(const FrameSpec& rules);
    // Steps 8 to 10: 0 when no limited output is out of range (their overflow bits cleared), else
    // -1 or -2 after clamping the first one out of range, setting its bit and printing.
    std::int32_t checkRange(const FrameSpec& rules);
    // Steps 6 to 10 as the kind's held-copy rule orders them; the routine's result.
    std::int32_t finish(const FrameSpec& rules);

    int analogOutputs() const { return m_analogOutputs; }
    int digitalOutputs() const { return m_digitalOutputs; }

private:
    void report(const char* message);
    // Byte offset of slot i of a pin group, checked against the group's slots.
    static std::size_t pin(std::size_t base, int slots, std::size_t width, int i)
    {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(slots))
            throwOutside();
        return base + width * static_cast<std::size_t>(i);
    }
    static std::size_t within(std::size_t offset, std::size_t width, std::size_t size)
    {
        if (offset > size || width > size - offset)
            throwOutside();
        return offset;
    }
    [[noreturn]] static void throwOutside();

    AlgorithmContext& m_context;
    std::int32_t m_typeCode;
    std::int32_t m_instance = -1;
    ParameterRecord m_parameter{{}, nullptr};
    RuntimeRecord m_runtime{{}, nullptr};
    ValueRecord m_value{{}, nullptr};
    const BlockKind* m_kind = nullptr;
    std::uint8_t* m_p = nullptr;
    std::uint8_t* m_r = nullptr;
    std::uint8_t* m_v = nullptr;
    int m_analogOutputs = 0;
    int m_digitalOutputs = 0;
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
