// Record and face of the delay and pulse blocks.
#include "diagram/blocks/sources/time_delay_block.h"

namespace dcs::diagram {

void CTimeDelayBlock::ExchangeParams(CArchive& ar) { ar.Exchange(m_dDelayTime); }

void CTimeDelayBlock::DrawTitledFace(const BlockFace& face, const char* title, FaceOffset at) const
{
    face.Text(10, at, title);
    face.Text(8, {5, 17}, "DI");
    face.Text(8, {35, 17}, "DO");
}

} // namespace dcs::diagram
