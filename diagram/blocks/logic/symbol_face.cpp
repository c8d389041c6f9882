/*
 * Gives the dynamic blocks' symbols an inset drawing box and short numbers: with %g, 2.0 becomes 2
 * and 0.25 stays 0.25.
 */
#include "diagram/blocks/logic/symbol_face.h"

#include <cstdio>

namespace dcs::diagram {

SymbolBox SymbolBoxOf(const CQvObj& block)
{
    const CRect r = block.m_rect.Normalized();
    return {r.left + 4, r.top - 4, r.right - 6, r.bottom + 6};
}

std::string FormatG(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

} // namespace dcs::diagram
