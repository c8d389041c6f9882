/*
 * Lays out the parameter, runtime and value records of all block instances in three arenas and
 * gives bounds-checked access to them. The constructor fixes the place of each kind's table from
 * the instance counts; a record is then found from its table's base, its index and the record size
 * or stride. Record objects are views into the arenas, and their accessors take offsets from the
 * kind's description. A block's outputs are also reachable through 32-bit handles, which
 * resolveInputs stores in the runtime records of the blocks that read them.
 */
#include "controller/tables/block_tables.h"

#include <atomic>
#include <limits>
#include <stdexcept>

namespace dcs::controller {

namespace {

// The limit is the number of slots in the head, not the kind's input count, because a kind can
// have more inputs than slots.
void checkSource(int input)
{
    if (input < 0 || input >= runfile::kSourceSlots)
        throw std::out_of_range("input beyond the 20 source slots");
}

} // namespace

std::int32_t ParameterRecord::sourceBlockId(int input) const
{
    checkSource(input);
    return m_bytes.get<std::int32_t>(runfile::kSourceBlockIdsOffset + 4 * static_cast<std::size_t>(input));
}

std::int32_t ParameterRecord::sourcePin(int input) const
{
    checkSource(input);
    return m_bytes.get<std::int32_t>(runfile::kSourcePinsOffset + 4 * static_cast<std::size_t>(input));
}

void ParameterRecord::setSource(int input, std::int32_t blockId, std::int32_t pin)
{
    checkSource(input);
    m_bytes.set(runfile::kSourceBlockIdsOffset + 4 * static_cast<std::size_t>(input), blockId);
    m_bytes.set(runfile::kSourcePinsOffset + 4 * static_cast<std::size_t>(input), pin);
}

double ParameterRecord::analogConstant(int i) const
{
    if (i < 0 || i >= m_kind->record->analogInputs)
        throw std::out_of_range("no such analog input");
    return m_bytes.get<double>(m_kind->fields[static_cast<std::size_t>(i)].memoryOffset);
}

std::int32_t ParameterRecord::digitalConstant(int j) const
{
    if (j < 0 || j >= m_kind->record->digitalInputs)
        throw std::out_of_range("no such digital input");
    // The constants of the digital inputs follow those of the analog inputs in the field list:
    // with 2 analog inputs, digital input 1 is field 3.
    const auto at = static_cast<std::size_t>(m_kind->record->analogInputs) + static_cast<std::size_t>(j);
    return m_bytes.get<std::int32_t>(m_kind->fields[at].memoryOffset);
}

ValueHandle RuntimeRecord::resolvedInput(int input) const
{
    // Here the limit is the kind's input count: the runtime record has room for a handle for each
    // input, including those without a source slot.
    if (input < 0 || input >= m_kind->inputCount)
        throw std::out_of_range("no such input");
    return m_bytes.get<std::uint32_t>(m_kind->resolvedInputsAt + 4 * static_cast<std::size_t>(input));
}

void RuntimeRecord::setResolvedInput(int input, ValueHandle h)
{
    if (input < 0 || input >= m_kind->inputCount)
        throw std::out_of_range("no such input");
    m_bytes.set<std::uint32_t>(m_kind->resolvedInputsAt + 4 * static_cast<std::size_t>(input), h);
}

// Gives the byte offset of a pin inside the value record: the base of its group plus 8 bytes per
// analog or 4 per digital pin. Digital output 2 of a group at offset 40 stands at 48. The index is
// checked against the group's slots, so a wrong one throws instead of reaching a neighbouring
// group.
std::size_t ValueRecord::slot(Group g, int i) const
{
    const ValueLayout& v = m_kind->value;
    std::size_t base = 0, width = 8;
    int slots = 0;
    switch (g) {
    case Group::AnalogInput:
        base = v.analogInputs, slots = v.analogInputSlots;
        break;
    case Group::DigitalInput:
        base = v.digitalInputs, width = 4, slots = v.digitalInputSlots;
        break;
    case Group::AnalogOutput:
        base = v.analogOutputs, slots = v.analogOutputSlots;
        break;
    case Group::DigitalOutput:
        base = v.digitalOutputs, width = 4, slots = v.digitalOutputSlots;
        break;
    case Group::ForcedAnalog:
        // A forced group has one slot for each output slot. For a kind without forced values the
        // count is 0, so every index throws.
        base = v.forcedAnalog, slots = v.hasForcedAnalog ? v.analogOutputSlots : 0;
        break;
    case Group::ForcedDigital:
        base = v.forcedDigital, width = 4, slots = v.hasForcedDigital ? v.digitalOutputSlots : 0;
        break;
    }
    if (i < 0 || i >= slots)
        throw std::out_of_range("no such value slot");
    return base + width * static_cast<std::size_t>(i);
}

double ValueRecord::analogInput(int i) const { return m_bytes.get<double>(slot(Group::AnalogInput, i)); }
void ValueRecord::setAnalogInput(int i, double v) { m_bytes.set(slot(Group::AnalogInput, i), v); }
std::int32_t ValueRecord::digitalInput(int i) const { return m_bytes.get<std::int32_t>(slot(Group::DigitalInput, i)); }
void ValueRecord::setDigitalInput(int i, std::int32_t v) { m_bytes.set(slot(Group::DigitalInput, i), v); }
double ValueRecord::analogOutput(int i) const { return m_bytes.get<double>(slot(Group::AnalogOutput, i)); }
void ValueRecord::setAnalogOutput(int i, double v) { m_bytes.set(slot(Group::AnalogOutput, i), v); }
std::int32_t ValueRecord::digitalOutput(int i) const { return m_bytes.get<std::int32_t>(slot(Group::DigitalOutput, i)); }
void ValueRecord::setDigitalOutput(int i, std::int32_t v) { m_bytes.set(slot(Group::DigitalOutput, i), v); }
double ValueRecord::forcedAnalog(int i) const { return m_bytes.get<double>(slot(Group::ForcedAnalog, i)); }
void ValueRecord::setForcedAnalog(int i, double v) { m_bytes.set(slot(Group::ForcedAnalog, i), v); }
std::int32_t ValueRecord::forcedDigital(int i) const { return m_bytes.get<std::int32_t>(slot(Group::ForcedDigital, i)); }
void ValueRecord::setForcedDigital(int i, std::int32_t v) { m_bytes.set(slot(Group::ForcedDigital, i), v); }

BlockTables::BlockTables(std::int32_t totalBlocks, const std::array<std::int32_t, kTypeCodeCount>& counts,
                         std::vector<ExecutionEntry> executionList)
    : m_totalBlocks(totalBlocks), m_counts(counts), m_execution(std::move(executionList))
{
    // The counter is shared by all tables of the process and atomic, so tables built at the same
    // time on different threads get different layout ids, starting at 1.
    static std::atomic<std::uint64_t> layouts{0};
    m_layoutId = ++layouts;
    std::size_t parameters = 0, runtime = 0, values = 0;
    for (int code = 0; code < kTypeCodeCount; ++code) {
        const std::int32_t n = counts[static_cast<std::size_t>(code)];
        // Kinds without instances are passed over before the lookup, so a zero count is accepted
        // even for a code that has no tables.
        if (n == 0)
            continue;
        const BlockKind* k = acceptedKind(code);
        if (n < 0 || !k)
            throw std::invalid_argument("instance count for a kind without tables");
        auto& t = m_tables[static_cast<std::size_t>(code)];
        const auto count = static_cast<std::size_t>(n);
        t.kind = k;
        // Each base is the running sum of the tables before it. If the first kind has 3 instances
        // with a parameter stride of 192, the next kind's parameter table starts at 576.
        t.parameterBase = parameters;
        t.runtimeBase = runtime;
        t.valueBase = values;
        parameters += count * k->parameterStride;
        runtime += count * k->runtimeSize;
        values += count * k->value.size;
    }
    // Handles are 32-bit positions in the value arena.
    if (values >= std::numeric_limits<ValueHandle>::max())
        throw std::length_error("block value tables too large");
    // Allocation comes last, after all counts and the total size have been checked.
    m_parameters = RecordArena(parameters);
    m_runtime = RecordArena(runtime);
    m_values = RecordArena(values);
}

std::int32_t BlockTables::count(std::int32_t typeCode) const
{
    // Unknown codes count as having no instances, so kindWithInstance rejects them before any
    // table is indexed with them.
    if (typeCode < 0 || typeCode >= kTypeCodeCount)
        return 0;
    return m_counts[static_cast<std::size_t>(typeCode)];
}

const BlockKind& BlockTables::kindWithInstance(std::int32_t typeCode, std::int32_t index) const
{
    if (index < 0 || index >= count(typeCode))
        throw std::out_of_range("no such block instance");
    // The pointer cannot be null here: the constructor refuses a nonzero count for a kind without
    // tables, and the check above demands at least one instance.
    return *acceptedKind(typeCode);
}

ParameterRecord BlockTables::parameter(std::int32_t typeCode, std::int32_t index)
{
    const BlockKind& k = kindWithInstance(typeCode, index);
    const auto& t = m_tables[static_cast<std::size_t>(typeCode)];
    // Records are spaced by the stride, but the view covers only parameterSize bytes, leaving out
    // the padding up to the next cache line.
    return {RecordBytes(m_parameters.data() + t.parameterBase + static_cast<std::size_t>(index) * k.parameterStride,
                        k.parameterSize),
            &k};
}

RuntimeRecord BlockTables::runtime(std::int32_t typeCode, std::int32_t index)
{
    const BlockKind& k = kindWithInstance(typeCode, index);
    const auto& t = m_tables[static_cast<std::size_t>(typeCode)];
    // Runtime records follow each other without padding, which is what lets runtimeTable return a
    // whole table as one span.
    return {RecordBytes(m_runtime.data() + t.runtimeBase + static_cast<std::size_t>(index) * k.runtimeSize,
                        k.runtimeSize),
            &k};
}

ValueRecord BlockTables::value(std::int32_t typeCode, std::int32_t index)
{
    const BlockKind& k = kindWithInstance(typeCode, index);
    const auto& t = m_tables[static_cast<std::size_t>(typeCode)];
    return {RecordBytes(m_values.data() + t.valueBase + static_cast<std::size_t>(index) * k.value.size,
                        k.value.size),
            &k};
}

std::span<std::uint8_t> BlockTables::runtimeTable(std::int32_t typeCode)
{
    const std::int32_t n = count(typeCode);
    // This return must come before acceptedKind is dereferenced, since a code with no instances
    // may have no kind at all.
    if (n == 0)
        return {};
    const auto& t = m_tables[static_cast<std::size_t>(typeCode)];
    return {m_runtime.data() + t.runtimeBase, static_cast<std::size_t>(n) * acceptedKind(typeCode)->runtimeSize};
}

std::span<std::uint8_t> BlockTables::valueTable(std::int32_t typeCode)
{
    const std::int32_t n = count(typeCode);
    if (n == 0)
        return {};
    const auto& t = m_tables[static_cast<std::size_t>(typeCode)];
    return {m_values.data() + t.valueBase, static_cast<std::size_t>(n) * acceptedKind(typeCode)->value.size};
}

// Reads the records one by one, so its cost grows with the table. On duplicate ids the lowest
// index wins, the same answer BlockIdIndex::find gives as long as the ids have not changed since
// the index was built.
std::int32_t BlockTables::findInstance(std::int32_t typeCode, std::int32_t blockId)
{
    const std::int32_t n = count(typeCode);
    for (std::int32_t i = 0; i < n; ++i)
        if (parameter(typeCode, i).blockId() == blockId)
            return i;
    return -1;
}

ValueHandle BlockTables::handleAt(std::int32_t typeCode, std::int32_t index, std::size_t offset) const
{
    const BlockKind& k = kindWithInstance(typeCode, index);
    const auto& t = m_tables[static_cast<std::size_t>(typeCode)];
    // A handle is the byte position plus 1, so 0 is never given out for a real value. Base 1000,
    // record size 48, index 2 and offset 16 give 1000 + 96 + 16 + 1 = 1113. The constructor's size
    // limit makes the cast lossless.
    return static_cast<ValueHandle>(t.valueBase + static_cast<std::size_t>(index) * k.value.size + offset + 1);
}

ValueHandle BlockTables::analogOutputHandle(std::int32_t typeCode, std::int32_t index, std::int32_t pin)
{
    const BlockKind& k = kindWithInstance(typeCode, index);
    // Pins count from 1. A pin the kind does not have is no error here: the input simply stays
    // unconnected. A missing instance still throws.
    if (pin < 1 || pin > k.value.analogOutputSlots)
        return kNoValue;
    return handleAt(typeCode, index, k.value.analogOutputs + 8 * static_cast<std::size_t>(pin - 1));
}

ValueHandle BlockTables::digitalOutputHandle(std::int32_t typeCode, std::int32_t index, std::int32_t pin)
{
    const BlockKind& k = kindWithInstance(typeCode, index);
    if (k.value.timeWords) {
        // For these kinds the pin selects an int32 word counted from the start of the value
        // record: pins 0 to 4 are words 5 to 9, at bytes 20 to 36. Pin 0 is valid here, unlike for
        // other kinds.
        const std::int32_t word = 5 + pin;
        if (pin < 0 || word >= 10)
            return kNoValue;
        return handleAt(typeCode, index, 4 * static_cast<std::size_t>(word));
    }
    // Output pins are numbered with the analog outputs first, as counted in this instance's own
    // parameter record. With 2 analog outputs, pin 3 is digital slot 0, while pin 2 gives -1 and
    // so no handle.
    const std::int32_t slot = pin - 1 - parameter(typeCode, index).analogOutputCount();
    if (slot < 0 || slot >= k.value.digitalOutputSlots)
        return kNoValue;
    return handleAt(typeCode, index, k.value.digitalOutputs + 4 * static_cast<std::size_t>(slot));
}

void BlockTables::throwBadHandle()
{
    throw std::out_of_range("bad value handle");
}

void BlockTables::setAnalogAt(ValueHandle h, double v)
{
    // The whole double must fit: in an arena of 96 bytes handle 89 is the last one accepted (88 +
    // 8). Only the arena's bounds are checked, so the caller must pass a handle that belongs to an
    // analog value.
    if (h == kNoValue || h - 1 + sizeof(double) > m_values.size())
        throw std::out_of_range("bad value handle");
    storeLE<double>(m_values.data() + h - 1, v);
}

void BlockTables::setDigitalAt(ValueHandle h, std::int32_t v)
{
    // With 4 bytes to store, the last handle accepted in 96 bytes is 93. The handle must belong to
    // a digital value, which is not checked.
    if (h == kNoValue || h - 1 + sizeof(std::int32_t) > m_values.size())
        throw std::out_of_range("bad value handle");
    storeLE<std::int32_t>(m_values.data() + h - 1, v);
}

} // namespace dcs::controller
