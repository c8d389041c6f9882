// The shared ground of the trigonometric and inverse trigonometric blocks (CMathSin, CMathAsin):
// a function selector with k and Bias, AO = k·f(AI) + Bias. Their stored record and run record
// are one: the selector as a 16-bit word in the diagram file and as an int32 in the run record.
#pragma once

#include "diagram/blocks/common/template_block.h"

#include <array>
#include <string_view>

namespace dcs::diagram {

class CMathTrigBlock : public CTemplateBlock {
public:
    CMathTrigBlock() = default;
    explicit CMathTrigBlock(const CRect& rect) : CTemplateBlock(rect) {}

    int m_function = 0;  // the function list's entry: 0, 1 or 2
    double m_k = 1.0;    // "系数k："
    double m_bias = 0.0; // "偏置Bias："

protected:
    // Stored record: the selector's low 16 bits (read back without sign), k, Bias.
    void ExchangeParams(CArchive& ar) override;
    // Run record: the selector as an int32, k, Bias.
    void ExchangeRunParams(CArchive& ar) override;
    // The selected function's name at the offset in Arial 10 (none for a selector outside 0 to 2).
    void DrawFunctionName(const BlockFace& face, FaceOffset at, const std::array<std::string_view, 3>& names) const;
    // The caption is written in the face's font.
    int CaptionHeight() const override { return 10; }
};

} // namespace dcs::diagram
