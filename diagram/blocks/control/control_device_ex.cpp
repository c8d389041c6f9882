/*
 * Sets up the extended device drive, draws its face and exchanges its data in three extents:
 * parameters, numbers and names when stored, parameters and numbers for the run record, and
 * parameters alone online.
 */
#include "diagram/blocks/control/control_device_ex.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDeviceEx)

CControlDeviceEx::CControlDeviceEx(const CRect& rect) : CKindBlock(rect)
{
    InitBlock(runfile::TypeCode::DEVICEEX, 2, 0);
    m_diValues[2] = 1; // Ovr1
    m_diValues[3] = 1; // Ovr2
}

void CControlDeviceEx::ExchangeParams(CArchive& ar)
{
    m_params.Exchange(ar);
    m_points.Serialize(ar);
}

// 9 parameters and 31 numbers of 4 bytes make 160 bytes.
void CControlDeviceEx::ExchangeRunParams(CArchive& ar)
{
    m_params.Exchange(ar);
    for (auto& n : m_points.numbers)
        ar.Exchange(n);
}

void CControlDeviceEx::WriteOnlineParams(CArchive& ar) const
{
    // Exchange serves both directions and so is not const; the copy lets this const method use it
    // without touching the block.
    DriveParams p = m_params;
    p.Exchange(ar);
}

void CControlDeviceEx::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    DrawLetterColumn(dc, *this, "DEVICEEX", 33, 35, -30);
    DrawFaceColumn(dc, *this, {5, -7, 10, 8,
                               {"FB1", "FB2", "Ovr1", "Ovr2", "ToTP", "Dmd1", "Dmd2", "Rest", "!S1p", "!S2p", "PWFL",
                                "FB3", "MSA", "WSA", "EMWS", "EMERS", "EPA", "CLPS", "ELFL", "TstP", "ToM", "ReqA"}});
    DrawFaceColumn(dc, *this, {48, -16, 20, 8, {"Out1", "Out2", "Out3", "M", "A", "Stat", "FL", "Trip", "OpFL"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
