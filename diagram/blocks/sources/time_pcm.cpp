#include "diagram/blocks/sources/time_pcm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimePcm)

CTimePcm::CTimePcm(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::PCM, 1); }

} // namespace dcs::diagram
