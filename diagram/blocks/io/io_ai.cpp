/*
 * Sets up the analog input terminal and passes its parameters through an archive; the stored form
 * ends with the tag, the run form leaves it out.
 */
#include "diagram/blocks/io/io_ai.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoAi)

CIoAi::CIoAi(const CRect& rect) : CIoTerminal(rect) { InitBlock(runfile::TypeCode::ANIN, 0); }

void CIoAi::SerializeParams(CArchive& ar) { ar.ExchangeAll(m_point.number, m_subKind, m_point.tag); }

void CIoAi::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_point.number, m_subKind); }

} // namespace dcs::diagram
