/*
 * Stores the cyclic timer's moment and draws its face, with fixed texts over the base drawing.
 */
#include "diagram/blocks/logic/cyc_timer.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CCycTimer)

CCycTimer::CCycTimer(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::CYCLETIMER, 1); }

// The argument order is the record order, so moving a field changes the stored layout.
void CCycTimer::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_month, m_day, m_hour, m_minute, m_second); }

void CCycTimer::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{23, -14, 15, "CT"}, {5, -17, 8, "SET"}, {45, -17, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
