#include "controller/scan/algorithms/block_frame.h"

#include "controller/tables/block_index.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace dcs::controller {

BlockFrame::BlockFrame(AlgorithmContext& context, std::int32_t typeCode, std::int32_t blockId)
    : m_context(context), m_typeCode(typeCode)
{
    if (context.firstPass && context.blocks.count(typeCode) > 0) {
        const std::int32_t at = context.index.find(typeCode, blockId);
        if (at >= 0)
            context.cache.set(blockId, at);
    }
    const std::int32_t at = context.cache.get(blockId);
    const BlockTables::InstanceBytes b = context.blocks.instanceBytes(typeCode, at);
    // The cache is shared by all kinds: an entry of another kind with the same id is no instance.
    if (!b.kind || loadLE<std::int32_t>(b.parameter) != blockId)
        return;
    m_instance = at;
    m_kind = b.kind;
    m_p = b.parameter;
    m_r = b.runtime;
    m_v = b.value;
    m_parameter = ParameterRecord(RecordBytes(m_p, m_kind->parameterSize), m_kind);
    m_runtime = RuntimeRecord(RecordBytes(m_r, m_kind->runtimeSize), m_kind);
    m_value = ValueRecord(RecordBytes(m_v, m_kind->value.size), m_kind);
    const ValueLayout& v = m_kind->value;
    m_analogOutputs = std::clamp(m_parameter.analogOutputCount(), 0, v.analogOutputSlots);
    m_digitalOutputs = std::clamp(m_parameter.digitalOutputCount(), 0, v.digitalOutputSlots);
}

void BlockFrame::connectInputs(const FrameSpec& rules)
{
    if (counter(rules) == 0)
        resolveInputs(m_context.blocks, m_context.index, m_typeCode, m_instance);
    copyInputs();
}

void BlockFrame::throwOutside()
{
    throw std::out_of_range("block record field outside its record");
}

void BlockFrame::copyInputs()
{
    const BlockKind& k = *m_kind;
    const ValueLayout& v = k.value;
    // The loader keeps the counts within the kind's inputs; the slots bound them once more.
    const int analog = std::min({loadLE<std::int32_t>(m_p + runfile::kAnalogInputCountOffset), k.record->analogInputs,
                                 v.analogInputSlots});
    const int digital = std::min({loadLE<std::int32_t>(m_p + runfile::kDigitalInputCountOffset),
                                  k.record->digitalInputs, v.digitalInputSlots});
    const BlockTables& t = m_context.blocks;
    const std::uint8_t* resolved = m_r + k.resolvedInputsAt;
    for (int i = 0; i < analog; ++i) {
        const ValueHandle h = loadLE<std::uint32_t>(resolved + 4 * i);
        const double x = h != kNoValue ? t.analogAt(h)
                                       : loadLE<double>(m_p + k.fields[static_cast<std::size_t>(i)].memoryOffset);
        storeLE<double>(m_v + v.analogInputs + 8 * static_cast<std::size_t>(i), x);
    }
    for (int j = 0; j < digital; ++j) {
        const int input = k.record->analogInputs + j;
        const ValueHandle h = loadLE<std::uint32_t>(resolved + 4 * input);
        const std::int32_t x =
            h != kNoValue ? t.digitalAt(h)
                          : loadLE<std::int32_t>(m_p + k.fields[static_cast<std::size_t>(input)].memoryOffset);
        storeLE<std::int32_t>(m_v + v.digitalInputs + 4 * static_cast<std::size_t>(j), x);
    }
}

void BlockFrame::applyHoldForce(const FrameSpec& rules)
{
    const std::uint32_t status = statusWord(rules);
    for (int k = 0; k < m_analogOutputs + m_digitalOutputs && k < 8; ++k) {
        const bool hold = (status & outputHoldBit(k)) != 0;
        const bool force = (status & outputForceBit(k)) != 0;
        if (!hold && !force)
            continue;
        const std::size_t held = rules.heldAt[static_cast<std::size_t>(k)];
        if (k < m_analogOutputs) {
            if (hold)
                setAo(k, state<double>(held));
            if (force)
                setAo(k, m_value.forcedAnalog(k));
        } else {
            const int d = k - m_analogOutputs;
            if (hold)
                setDo(d, state<std::int32_t>(held));
            if (force)
                setDo(d, m_value.forcedDigital(d));
        }
    }
}

void BlockFrame::keepHeldCopy(const FrameSpec& rules)
{
    for (int k = 0; k < m_analogOutputs + m_digitalOutputs && k < 8; ++k) {
        const std::size_t held = rules.heldAt[static_cast<std::size_t>(k)];
        if (k < m_analogOutputs)
            setState(held, ao(k));
        else
            setState(held, dout(k - m_analogOutputs));
    }
}

void BlockFrame::report(const char* message)
{
    if (!message)
        return;
    std::string_view m(message);
    const auto at = m.find("%d");
    if (at == std::string_view::npos)
        m_context.trace << m;
    else
        m_context.trace << m.substr(0, at) << m_instance << m.substr(at + 2);
    m_context.trace.flush();
}

std::int32_t BlockFrame::checkRange(const FrameSpec& rules)
{
    std::uint32_t status = statusWord(rules);
    const int analog = std::min(rules.limitedAnalog, m_analogOutputs);
    const int digital = std::min(rules.limitedDigital, m_digitalOutputs);
    for (int k = 0; k < analog; ++k) {
        const double v = ao(k);
        if (std::fabs(v) > kOutputLimit) { // a NaN passes
            const bool high = v > 0;
            setAo(k, high ? kOutputLimit : -kOutputLimit);
            setStatusWord(rules, (status & overflowClearMask(k)) | (high ? overflowHighBit(k) : overflowLowBit(k)));
            report(high ? rules.analogHighMessage : rules.analogLowMessage);
            return high ? -1 : -2;
        }
    }
    for (int d = 0; d < digital; ++d) {
        const std::int32_t v = dout(d);
        if (v > 1000000 || v < -1000000) {
            const int k = m_analogOutputs + d;
            const bool high = v > 0;
            setDo(d, high ? rules.digitalHighValue : rules.digitalLowValue);
            if (k < 8)
                setStatusWord(rules, (status & overflowClearMask(k)) | (high ? overflowHighBit(k) : overflowLowBit(k)));
            report(high ? rules.digitalHighMessage : rules.digitalLowMessage);
            return high ? -1 : -2;
        }
    }
    for (int k = 0; k < analog; ++k)
        status &= overflowClearMask(k);
    for (int d = 0; d < digital && m_analogOutputs + d < 8; ++d)
        status &= overflowClearMask(m_analogOutputs + d);
    setStatusWord(rules, status);
    return 0;
}

std::int32_t BlockFrame::finish(const FrameSpec& rules)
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

} // namespace dcs::controller
