// The shared ground of the delay and pulse blocks (CTimeDelayOn, CTimeDelayOff, CTimePcm,
// CTimePulse): input "DI", output "DO" and one delay time. The controller runs no algorithm for
// them.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CTimeDelayBlock : public CTemplateBlock {
public:
    CTimeDelayBlock() = default;
    explicit CTimeDelayBlock(const CRect& rect) : CTemplateBlock(rect) {}

    double m_dDelayTime = 0.0; // "延时时间：" (no unit shown)

protected:
    // Stored record, run record and online tail: the delay time.
    void ExchangeParams(CArchive& ar) override;
    // The title in Arial 10 at the offset, then "DI" and "DO" in Arial 8.
    void DrawTitledFace(const BlockFace& face, const char* title, FaceOffset at) const;
};

} // namespace dcs::diagram
