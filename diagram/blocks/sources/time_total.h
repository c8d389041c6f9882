// CTimeTotal: 积算器功能块 (type 69); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimeTotal : public CQvRect {
    DCS_DECLARE_BLOCK(CTimeTotal)
public:
    CTimeTotal() = default;
    explicit CTimeTotal(const CRect& rect);
};

} // namespace dcs::diagram
