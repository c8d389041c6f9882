/*
 * Sets up the electrical device drive, draws its face and exchanges its records. Both layouts
 * begin with the values of one shared helper, then part ways at the points, with tags or without.
 */
#include "diagram/blocks/control/control_edevice.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlEdevice)

CControlEdevice::CControlEdevice(const CRect& rect) : CKindBlock(rect)
{
    InitBlock(runfile::TypeCode::EDEVICE, 2, 0);
    m_diValues[2] = 1; // CLSP
    m_diValues[3] = 1; // OPNP
}

void CControlEdevice::ExchangeValues(CArchive& ar)
{
    // This order is the record format and differs from the order of the member declarations, so
    // don't sort it to match. Five doubles and five int32 make 60 bytes; 21 numbers bring the run
    // record to 144.
    ar.ExchangeAll(m_SetT1, m_SetT2, m_Mod0, m_ResetM, m_ResetTout, m_LockM, m_FLL, m_StM, m_Tover1, m_Tover2);
}

void CControlEdevice::ExchangeParams(CArchive& ar)
{
    ExchangeValues(ar);
    m_points.Serialize(ar);
}

void CControlEdevice::ExchangeRunParams(CArchive& ar)
{
    ExchangeValues(ar);
    for (auto& n : m_points.numbers)
        ar.Exchange(n);
}

void CControlEdevice::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    DrawLetterColumn(dc, *this, "EDEVICE", 31, 33, -15);
    DrawFaceColumn(dc, *this, {5, -7, 10, 8,
                               {"ACLS", "AOPN", "CLSP", "OPNP", "ToM", "ReqA", "Reset", "CLSF", "OPNF", "CLSW", "OPNW",
                                "Local"}});
    DrawFaceColumn(dc, *this, {46, -7, 10, 8, {"CLS1", "OPN1", "CLS2", "OPN2", "Mod", "Stat", "FL", "Trip", "LOCK"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
