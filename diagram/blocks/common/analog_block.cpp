#include "diagram/blocks/common/analog_block.h"

#include <string>

namespace dcs::diagram {

std::size_t CAnalogBlock::RunParamsSize() const
{
    // The tails have a fixed size for a block's pin counts: measure what the writer produces.
    CArchive scratch;
    const_cast<CAnalogBlock*>(this)->WriteRunParams(scratch);
    return scratch.buffer().size();
}

std::size_t CAnalogBlock::RunRecordSize() const { return RunCommonSize() + RunParamsSize(); }

void CAnalogBlock::WriteOnlineParams(CArchive& ar) const
{
    // Writing leaves the block unchanged; the run-record writer is non-const only by its signature.
    const_cast<CAnalogBlock*>(this)->WriteRunParams(ar);
}

void CAnalogBlock::ReadRunRecord(CArchive& ar)
{
    const std::size_t need = RunRecordSize();
    if (ar.remaining() < need)
        ar.Fail(ArchiveError::Kind::Truncated, "run record of block " + std::to_string(rectCount) + " needs " +
                                                   std::to_string(need) + " bytes, " +
                                                   std::to_string(ar.remaining()) + " left");
    // The common part checks the type and the pin counts before it changes anything; a tail that
    // refuses its values afterwards must not leave the common part half taken over.
    const int savedSeq = rectCount, savedPage = m_page, savedPeriod = m_period, savedClass = m_executionClass;
    const auto savedSources = m_inputSources, savedPins = m_inputSourcePins;
    const auto savedAi = m_aiValues;
    const auto savedDi = m_diValues;
    try {
        CQvRect::ReadRunRecord(ar);
    } catch (...) {
        rectCount = savedSeq;
        m_page = savedPage;
        m_period = savedPeriod;
        m_executionClass = savedClass;
        m_inputSources = savedSources;
        m_inputSourcePins = savedPins;
        m_aiValues = savedAi;
        m_diValues = savedDi;
        throw;
    }
}

Bytes BuildOnlineChangeFrame(const CQvRect& block, int station)
{
    CArchive ar;
    ar.WriteInt(0); // total length, filled in below
    ar.WriteBytes(reinterpret_cast<const std::uint8_t*>("MSF"), 3);
    ar.WriteInt(station);
    ar.WriteInt(block.m_typeCode);
    ar.WriteInt(block.rectCount);
    for (double v : block.m_aiValues)
        ar.WriteDouble(v);
    for (int v : block.m_diValues)
        ar.WriteInt(v);
    if (const auto* analog = dynamic_cast<const CAnalogBlock*>(&block))
        analog->WriteOnlineParams(ar);
    Bytes frame = ar.takeBuffer();
    storeLE<std::int32_t>(frame.data(), static_cast<std::int32_t>(frame.size()));
    return frame;
}

} // namespace dcs::diagram
