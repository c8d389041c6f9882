/*
 * Exchanges the initial total, coefficient and mode in one fixed order and draws a face whose
 * symbol follows the mode.
 */
#include "diagram/blocks/sources/time_total.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeTotal)

namespace {

struct TotalModeText {
    const char* text;
    int x;
};
// Indexed by m_mode, so the order must match kTotalModes; the three-letter symbol starts further
// left.
constexpr TotalModeText kTotalModeTexts[] = {{"PS", 23}, {"SA", 23}, {"SB", 23}, {"SS", 23}, {"TPS", 20}};

} // namespace

CTimeTotal::CTimeTotal(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::TOTAL, 1); }

void CTimeTotal::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_initialTotal, m_coefficient, m_mode); }

void CTimeTotal::DrawFace(const BlockFace& face) const
{
    // A loaded mode may be any int32; outside 0 to 4 just the pin names appear.
    if (m_mode >= 0 && m_mode < static_cast<int>(std::size(kTotalModeTexts)))
        face.Text(15, {kTotalModeTexts[m_mode].x, 16}, kTotalModeTexts[m_mode].text);
    face.Text(8, {5, 12}, "AI");
    face.Text(8, {5, 27}, "SET");
    face.Text(8, {45, 12}, "IV");
    face.Text(8, {45, 27}, "LV");
}

} // namespace dcs::diagram
