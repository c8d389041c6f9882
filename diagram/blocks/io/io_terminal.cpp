// The face of the point terminals.
#include "diagram/blocks/io/io_terminal.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

void CIoTerminal::Draw(DrawContext& dc, const IDiagramView* view)
{
    static constexpr const char* kKinds[] = {"Ai", "Ao", "Di", "Do", "Am", "Dm", "Tm"};
    const int k = m_typeCode - 20;
    const char* kind = k >= 0 && k < 7 ? kKinds[k] : "";
    // The value terminals put their kind text a little further left.
    DrawTerminal(*this, dc, view, kind, k >= 4 ? 5 : 8, m_point.tag);
}

} // namespace dcs::diagram
