// The terminal record shared by the seven point terminals (CIoAi, CIoAo, CIoDi, CIoDo, CIoAm, CIoDm,
// CIoTm): the bound point's number and tag after the common stored record, and the number after
// the common run-record part. The number is also the tail of the online change frame.
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/common/bound_points.h"

namespace dcs::diagram {

class CIoTerminal : public CAnalogBlock {
public:
    CIoTerminal() = default;
    explicit CIoTerminal(const CRect& rect) : CAnalogBlock(rect) {}

    BoundPoint m_point; // number (0 = not bound) and tag of the bound point

    // The terminal's own face (marker triangle, kind text, tag), without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    // Stored: number, tag. Run record and online frame: number.
    void SerializeParams(CArchive& ar) override { m_point.Serialize(ar); }
    void ExchangeRunParams(CArchive& ar) override { ar.Exchange(m_point.number); }
};

} // namespace dcs::diagram
