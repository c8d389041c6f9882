/*
 * Finds the instance a block routine works on and carries out the less frequent steps of its
 * frame. The lookup goes from block id through the shared index cache to the record bytes, and
 * gives a result with instance -1 when they do not match. The output steps share the status word
 * and number the outputs analog first, then digital. Hold and force run before the range check, so
 * a held or forced value can still be clamped.
 */
#include "controller/scan/algorithms/block_frame.h"

#include "controller/tables/block_index.h"

#include <string_view>
#include <stdexcept>

namespace dcs::controller {

BlockInstance cachedInstance(BlockTables& blocks, const InstanceIndexCache& cache, std::int32_t typeCode,
                             std::int32_t blockId)
{
    BlockInstance found;
    found.blockId = blockId;
    found.typeCode = typeCode;
    const std::int32_t at = cache.get(blockId);
    const BlockTables::InstanceBytes b = blocks.instanceBytes(typeCode, at);
    // The cache is shared by all kinds: an entry of another kind with the same id is no instance.
    if (!b.kind || loadLE<std::int32_t>(b.parameter) != blockId)
        return found;
    const BlockKind& k = *b.kind;
    const ValueLayout& v = k.value;
    const auto head = [&](std::size_t offset) { return loadLE<std::int32_t>(b.parameter + offset); };
    // The loader keeps the counts within the kind's pins; the slots bound them once more.
    const auto bounded = [](std::int32_t count, int limit) {
        return static_cast<std::int16_t>(std::clamp(count, 0, std::max(limit, 0)));
    };
    found.instance = at;
    found.analogInputs = bounded(head(runfile::kAnalogInputCountOffset), std::min(k.analogInputs, v.analogInputSlots));
    found.digitalInputs = bounded(head(runfile::kDigitalInputCountOffset),
                                  std::min(k.inputCount - k.analogInputs, v.digitalInputSlots));
    found.analogOutputs = bounded(head(runfile::kAnalogOutputCountOffset), v.analogOutputSlots);
    found.digitalOutputs = bounded(head(runfile::kDigitalOutputCountOffset), v.digitalOutputSlots);
    found.kind = b.kind;
    found.parameter = b.parameter;
    found.runtime = b.runtime;
    found.value = b.value;
    return found;
}

BlockInstance BlockFrame::find(AlgorithmContext& context, std::int32_t typeCode, std::int32_t blockId)
{
    // Only a successful search writes the cache. After a miss the old entry stays, and the block
    // id comparison in cachedInstance decides whether it counts.
    if (context.firstPass && context.blocks.count(typeCode) > 0) {
        const std::int32_t at = context.index.find(typeCode, blockId);
        if (at >= 0)
            context.cache.set(blockId, at);
    }
    return cachedInstance(context.blocks, context.cache, typeCode, blockId);
}

void BlockFrame::resolve()
{
    resolveInputs(m_context.blocks, m_context.index, m_typeCode, m_b.instance);
}

void BlockFrame::throwOutside()
{
    throw std::out_of_range("block record field outside its record");
}

void BlockFrame::throwBadHandle()
{
    throw std::out_of_range("bad value handle");
}

void BlockFrame::holdAndForce(const FrameSpec& rules, std::uint32_t status)
{
    // heldAt has eight entries, so later outputs are skipped. With two analog outputs, k = 3 is
    // digital output 1.
    for (int k = 0; k < m_b.analogOutputs + m_b.digitalOutputs && k < 8; ++k) {
        const bool hold = (status & outputHoldBit(k)) != 0;
        const bool force = (status & outputForceBit(k)) != 0;
        if (!hold && !force)
            continue;
        const std::size_t held = rules.heldAt[static_cast<std::size_t>(k)];
        if (k < m_b.analogOutputs) {
            if (hold)
                setAo(k, state<double>(held));
            if (force)
                setAo(k, value().forcedAnalog(k));
        } else {
            const int d = k - m_b.analogOutputs;
            if (hold)
                setDo(d, state<std::int32_t>(held));
            if (force)
                setDo(d, value().forcedDigital(d));
        }
    }
}

void BlockFrame::report(const char* message)
{
    if (!message)
        return;
    std::string_view m(message);
    // The message is not a printf format: only the first "%d" is replaced, and any other text
    // prints as it stands.
    const auto at = m.find("%d");
    if (at == std::string_view::npos)
        m_context.trace << m;
    else
        m_context.trace << m.substr(0, at) << m_b.instance << m.substr(at + 2);
    m_context.trace.flush();
}

std::int32_t BlockFrame::clampAnalog(const FrameSpec& rules, int k, std::uint32_t status)
{
    // checkRange calls this only beyond the limit, so the sign alone tells the side: 1500000
    // becomes 1000000 and returns -1.
    const bool high = ao(k) > 0;
    setAo(k, high ? kOutputLimit : -kOutputLimit);
    setStatusWord(rules, (status & overflowClearMask(k)) | (high ? overflowHighBit(k) : overflowLowBit(k)));
    report(high ? rules.analogHighMessage : rules.analogLowMessage);
    return high ? -1 : -2;
}

std::int32_t BlockFrame::clampDigital(const FrameSpec& rules, int d, std::uint32_t status)
{
    const int k = m_b.analogOutputs + d;
    const bool high = dout(d) > 0;
    // The replacement comes from the rules, not the limit: with the defaults, 2000000 becomes 1
    // and -2000000 becomes 0.
    setDo(d, high ? rules.digitalHighValue : rules.digitalLowValue);
    // Only the first eight outputs have overflow bits here. With two analog outputs, d = 6 gives k
    // = 8: the value is still replaced and reported, but the status word stays unchanged.
    if (k < 8)
        setStatusWord(rules, (status & overflowClearMask(k)) | (high ? overflowHighBit(k) : overflowLowBit(k)));
    report(high ? rules.digitalHighMessage : rules.digitalLowMessage);
    return high ? -1 : -2;
}

} // namespace dcs::controller
