/*
 * Gives the block its PCM type code and title; record and pin names come from CTimeDelayBlock.
 */
#include "diagram/blocks/sources/time_pcm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimePcm)

CTimePcm::CTimePcm(const CRect& rect) : CTimeDelayBlock(rect) { InitBlock(runfile::TypeCode::PCM, 1); }

void CTimePcm::DrawFace(const BlockFace& face) const { DrawTitledFace(face, "PCM", {15, 16}); }

} // namespace dcs::diagram
