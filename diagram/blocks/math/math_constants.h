// Constants of the math blocks' defaults.
#pragma once

namespace dcs::diagram {

// The double nearest to Euler's number (what exp(1.0) gives): the default base of the exponential
// and the logarithm blocks.
inline constexpr double kEuler = 2.718281828459045;

} // namespace dcs::diagram
