/*
 * Sets up the device drive block, draws its face and moves its data through an archive. Both
 * record layouts start with the same drive parameters and point numbers, and only the stored one
 * goes on to the tags.
 */
#include "diagram/blocks/control/control_device.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDevice)

CControlDevice::CControlDevice(const CRect& rect) : CKindBlock(rect)
{
    InitBlock(runfile::TypeCode::DEVICE, 2, 0);
    m_diValues[2] = 1; // S1p
    m_diValues[3] = 1; // S2p
}

void CControlDevice::ExchangeParams(CArchive& ar)
{
    m_params.Exchange(ar);
    m_points.Serialize(ar);
}

// Writes the numbers one by one because Serialize would add the tags: 9 parameters and 19 numbers
// of 4 bytes make 112.
void CControlDevice::ExchangeRunParams(CArchive& ar)
{
    m_params.Exchange(ar);
    for (auto& n : m_points.numbers)
        ar.Exchange(n);
}

void CControlDevice::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    DrawLetterColumn(dc, *this, "DEVICE", 33, 35, -30);
    DrawFaceColumn(dc, *this, {5, -7, 10, 8,
                               {"Ovr1", "Ovr2", "S1p", "S2p", "ToM", "RepA", "Dmd1", "Dmd2", "Dmd3", "FB1", "FB2",
                                "FB3", "ToTp"}});
    DrawFaceColumn(dc, *this, {48, -7, 10, 8, {"Out1", "Out2", "Out3", "M", "A", "Stat", "FL", "Trip", "OpFL"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
