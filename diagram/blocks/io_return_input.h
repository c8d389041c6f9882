// CIoReturnInput: 数字量返回点输入端 (type 95); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoReturnInput : public CQvRect {
    DCS_DECLARE_BLOCK(CIoReturnInput)
public:
    CIoReturnInput() = default;
    explicit CIoReturnInput(const CRect& rect);

    // Own stored members.
    ReturnPointRef m_partner; // the CIoReturnOutput it reads

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
