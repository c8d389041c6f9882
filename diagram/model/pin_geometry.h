// Where the pins of a block lie, by orientation: where they are drawn and where lines attach.
// Inputs and outputs are numbered from 1; the rectangle is normalised first.
#pragma once

#include "platform/draw/geometry.h"

namespace dcs::diagram {

class CQvObj;

// Drawing spacing of n pins on a vertical edge: trunc(height / (n + 1)) reduced to a multiple of 5.
int VerticalDrawSpacing(const CRect& r, int n);
// Attachment spacing on a vertical edge (orientation 1): trunc(height / (n + 1)).
int VerticalAttachSpacing(const CRect& r, int n);
// Spacing on a horizontal edge as a real number: width / (n + 1).
double HorizontalDrawSpacing(const CRect& r, int n);
// Attachment spacing on a horizontal edge: trunc(width / (n + 1)).
int HorizontalAttachSpacing(const CRect& r, int n);

// The point on the block's edge where input / output i is drawn.
CPoint InputDrawPoint(const CQvObj& block, int i);
CPoint OutputDrawPoint(const CQvObj& block, int i);
// The point where a line attaches to input / output i.
CPoint InputAttachPoint(const CQvObj& block, int i);
CPoint OutputAttachPoint(const CQvObj& block, int i);
// Whether `p` is near input / output i (inside the pin's window, within 3 units of it).
bool NearInput(const CQvObj& block, int i, CPoint p);
bool NearOutput(const CQvObj& block, int i, CPoint p);

// The signal kind of input / output i: 0 analog, 1 digital (0 for a pin the block does not list).
int InputKind(const CQvObj& block, int i);
int OutputKind(const CQvObj& block, int i);

} // namespace dcs::diagram
