// Records and face text of the trigonometric blocks.
#include "diagram/blocks/math/math_trig_block.h"

#include <string>

namespace dcs::diagram {

void CMathTrigBlock::ExchangeParams(CArchive& ar)
{
    // Only 16 bits survive, so a selector of -1 comes back as 65535 and 65536 as 0.
    ExchangeWord(ar, m_function);
    ar.ExchangeAll(m_k, m_bias);
}

// Here m_function goes through as a full int, so this record is two bytes longer than the stored
// fields.
void CMathTrigBlock::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_function, m_k, m_bias); }

void CMathTrigBlock::DrawFunctionName(const BlockFace& face, FaceOffset at,
                                      const std::array<std::string_view, 3>& names) const
{
    // A stored word can hold up to 65535, so the selector is tested before it indexes the three
    // names.
    if (m_function >= 0 && m_function < static_cast<int>(names.size()))
        face.Text(10, at, std::string(names[static_cast<std::size_t>(m_function)]));
}

} // namespace dcs::diagram
