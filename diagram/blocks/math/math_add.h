// CMathAdd: 加法功能块 (type 8), AO = k1·AI1 + k2·AI2 + k3·AI3 + k4·AI4.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CMathAdd : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathAdd)
public:
    CMathAdd() = default;
    explicit CMathAdd(const CRect& rect);

    double m_k1 = 1.0; // "k1:"
    double m_k2 = 1.0; // "k2:"
    double m_k3 = 1.0; // "k3:"
    double m_k4 = 1.0; // "k4:"

protected:
    // Stored record, run record and online tail: k1, k2, k3, k4.
    void ExchangeParams(CArchive& ar) override;
    // A plus sign and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
