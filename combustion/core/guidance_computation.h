// The primary-air velocity and coal-powder concentration of every pipe, worked out from the
// measured dynamic pressure, static pressure difference, hot-air and mixture temperatures.
#pragma once

#include "combustion/core/guidance_pipes.h"

#include <array>

namespace dcs::combustion {

using PipeValues = std::array<double, kPipeCount>;

// The readings of one tick, as the shared area holds them.
struct GuidanceInputs {
    PipeValues Pd{}; // primary-air dynamic pressure, Pa
    PipeValues Ps{}; // static pressure difference, Pa
    PipeValues Th{}; // hot-air temperature, ℃
    PipeValues Tm{}; // mixture temperature, ℃
};

struct GuidanceOutputs {
    PipeValues V{}; // primary-air velocity, m/s, in [0, 80]
    PipeValues C{}; // powder concentration, kg/kg, never negative
};

// The filters, kept for the life of the process (ProcessFilters) and started from the first
// reading of a view.
struct GuidanceFilters {
    PipeValues Hd{}; // filtered dynamic pressure, kPa, in [0, 1.5]
    PipeValues Hs{}; // filtered static difference, kPa, in [0, 2.0]
    PipeValues D{};  // filtered pressure-balance term, never negative
};

// The one set of filters of the program.
GuidanceFilters& ProcessFilters();

// The concentration of one pipe once its velocity is known (w and M the flow terms of the velocity
// step, Tb and Ta the limited temperatures, Hd and Hs the filtered pressures): 0 with D unchanged at
// a velocity of 8.5 m/s or less; otherwise D takes its filter step (never negative) and the
// concentration follows from it (never negative).
double PipeConcentration(std::size_t pipe, double V, double w, double M, double Tb, double Ta, double Hd, double Hs,
                         double& D);

// One 500 ms step over the sixteen pipes. While `initialised` is false the filters are first set
// from this reading and `initialised` becomes true. A pipe with a reading that is not a finite
// number skips the step: its filters, velocity and concentration keep their values.
void ComputeAirAndPowder(const GuidanceInputs& in, bool& initialised, GuidanceFilters& filters,
                         GuidanceOutputs& out);

} // namespace dcs::combustion
