/*
 * Draws a block's name as a vertical word.
 */
#include "diagram/blocks/control/control_face.h"

#include <string>

namespace dcs::diagram {

void DrawLetterColumn(DrawContext& dc, const CQvObj& block, std::string_view word, int dx, int dxOfI, int firstDy)
{
    const CRect r = FaceRect(block);
    dc.SetFont("Arial", 15);
    int dy = firstDy;
    for (char c : word) {
        dc.Text(r.left + (c == 'I' ? dxOfI : dx), r.top + dy, std::string(1, c));
        // Y grows upwards, so subtracting moves down: six letters from -30 end at -105.
        dy -= 15;
    }
}

} // namespace dcs::diagram
