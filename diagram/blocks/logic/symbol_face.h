// What the symbols of the dynamic blocks (delay, differentiator, integrator, discrete transfer
// function) share: the box they are drawn in and "%g" numbers.
#pragma once

#include "diagram/model/qv_obj.h"
#include "platform/draw/draw_context.h"

#include <string>

namespace dcs::diagram {

// L = left + 4, T = top - 4, R = right - 6, B = bottom + 6 (y grows upward).
struct SymbolBox {
    int L, T, R, B;
};
SymbolBox SymbolBoxOf(const CQvObj& block);

// A number as "%g" writes it.
std::string FormatG(double v);

} // namespace dcs::diagram
