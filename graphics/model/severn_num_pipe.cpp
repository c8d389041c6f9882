// CSevernNumPipe: record and turn.
#include "graphics/model/severn_num_pipe.h"

#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Exchanges the digit cell's record in a fixed order and turns the cell by a quarter.
DCS_IMPLEMENT_SERIAL(CSevernNumPipe, &CDraw::classCRuntime, 1)

CSevernNumPipe::CSevernNumPipe() : RectShape(30, true) { pointName = "AI-001"; }

void CSevernNumPipe::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeColour(ar, backgroundColour);
    ExchangeColour(ar, litColour);
    ExchangeColour(ar, unlitColour);
    ar.Exchange(digitPosition);
}

void CSevernNumPipe::Flip(int kind)
{
    if (kind != 0 && kind != 1)
        return;
    TurnRect();
    // Copied after the turn, because the shared shape code relies on `position` and `shapeRect`
    // being equal.
    position = shapeRect;
}

} // namespace dcs::graphics
