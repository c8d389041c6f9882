/*
 * Builds, draws and exchanges the counter. Its stored and run layouts differ in width, so a
 * maximum read from a run record is tested before the fields change.
 */
#include "diagram/blocks/logic/logic_count.h"

#include "diagram/blocks/common/block_face.h"
#include "diagram/blocks/logic/logic_rules.h"

#include <string>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicCount)

CLogicCount::CLogicCount(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::COUNT, 1); }

void CLogicCount::ExchangeParams(CArchive& ar)
{
    ExchangeWord(ar, m_clockEdge);
    ExchangeWord(ar, m_direction);
    ExchangeWord(ar, m_maxCount);
}

void CLogicCount::ExchangeRunParams(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.ExchangeAll(m_clockEdge, m_direction, m_maxCount);
        return;
    }
    // The diagram file cannot keep a larger maximum: such a record is refused before it is taken.
    const std::size_t at = ar.offset();
    // Locals take the values first, so a refused record leaves the block's old fields. The
    // declarators are initialised left to right, which keeps the reads in record order.
    std::int32_t edge = ar.ReadInt(), direction = ar.ReadInt(), maxCount = ar.ReadInt();
    // at + 8 skips edge and direction, 4 bytes each, so the error points at the maximum; 65536 is
    // refused.
    if (maxCount < 0 || maxCount > kMaxCountLimit)
        ar.FailAt(ArchiveError::Kind::BadValue, "counter maximum " + std::to_string(maxCount) + " outside 0..65535",
                  at + 8);
    m_clockEdge = edge;
    m_direction = direction;
    m_maxCount = maxCount;
}

void CLogicCount::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{10, -20, 8, "COUNT"}, {5, -12, 8, "DI1"}, {5, -27, 8, "DI2"},
                                          {35, -12, 8, "AO"},    {35, -27, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
