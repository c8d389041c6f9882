// CIoReturnAI: 模拟量返回点输入端 (type 102); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoReturnAI : public CQvRect {
    DCS_DECLARE_BLOCK(CIoReturnAI)
public:
    CIoReturnAI() = default;
    explicit CIoReturnAI(const CRect& rect);

    // Own stored members.
    ReturnPointRef m_partner; // the CIoReturnAO it reads

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
