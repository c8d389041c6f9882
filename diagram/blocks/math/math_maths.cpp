/*
 * Keeps the polynomial's coefficients twice, as typed text and as six numbers. The stored record
 * holds both, the run record only the numbers, so reading that back rebuilds the text.
 */
#include "diagram/blocks/math/math_maths.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <span>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathMaths)

CMathMaths::CMathMaths(const CRect& rect) : CTemplateBlock(rect), m_coefficientText("1,")
{
    InitBlock(runfile::TypeCode::MATHS, 1);
}

void CMathMaths::ExchangeParams(CArchive& ar)
{
    ar.Exchange(m_coefficientText);
    ExchangeRunParams(ar);
}

void CMathMaths::ExchangeRunParams(CArchive& ar)
{
    for (double& k : m_coefficients)
        ar.Exchange(k);
}

void CMathMaths::ReadRunParams(CArchive& ar)
{
    ExchangeRunParams(ar);
    // Drops trailing zeros only: 1, 0, 3, 0, 0, 0 gives used = 3, and the inner 0 stays to hold
    // its power's place.
    std::size_t used = m_coefficients.size();
    while (used > 0 && m_coefficients[used - 1] == 0.0)
        --used;
    m_coefficientText = NumberListText(std::span<const double>(m_coefficients).first(used));
}

void CMathMaths::DrawFace(const BlockFace& face) const { face.Text(15, {6, 8}, "f(x)"); }

} // namespace dcs::diagram
