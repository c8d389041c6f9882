/*
 * Exchanges the step sequencer's seventeen words in one fixed order, and draws its title and pin
 * columns. No separate run layout is defined here, so reordering the exchange moves the fields in
 * the stored, run and online records alike.
 */
#include "diagram/blocks/control/control_step.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlStep)

CControlStep::CControlStep(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::STEPCTL, 2, 0); }

void CControlStep::ExchangeParams(CArchive& ar)
{
    ar.Exchange(m_maxSteps);
    for (auto& t : m_setTimes)
        ar.Exchange(t);
    for (auto& t : m_limitTimes)
        ar.Exchange(t);
}

void CControlStep::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    DrawFaceColumn(dc, *this, {28, -55, 15, 15, {"S", "T", "E", "P"}});
    // Rows lie ten units apart from -7, so Jstep, the sixteenth, lands at -7 - 150 = -157.
    DrawFaceColumn(dc, *this, {5, -7, 10, 8,
                               {"Tmode", "BitDis", "Start", "Stop", "Delay", "FB1", "FB2", "FB3", "FB4", "FB5", "FB6",
                                "FB7", "FB8", "Rst", "Dstep", "Jstep"}});
    DrawFaceColumn(dc, *this, {45, -7, 10, 8,
                               {"Step", "Trun", "Trst", "Run", "Fail", "End", "Step1", "Step2", "Step3", "Step4",
                                "Step5", "Step6", "Step7", "Step8"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
