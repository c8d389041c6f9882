// The sixteen primary-air pipes of the boiler: their names and the coefficients of the air and
// powder computation, one table for every place that needs them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace dcs::combustion {

inline constexpr std::size_t kPipeCount = 16;

// Four groups of four: pipe i belongs to group i / 4 and has the number i mod 4 + 1.
inline constexpr std::array<std::string_view, kPipeCount> kPipeNames = {
    "甲1", "甲2", "甲3", "甲4", "乙1", "乙2", "乙3", "乙4",
    "丙1", "丙2", "丙3", "丙4", "丁1", "丁2", "丁3", "丁4"};

struct PipeCoefficients {
    double k0; // flow coefficient
    double k2; // static-pressure coefficient
};

inline constexpr std::array<PipeCoefficients, kPipeCount> kPipeCoefficients = {{
    {0.8388, 0.2522}, {0.8237, 0.4004}, {0.8, 0.4567},    {0.8482, 0.3958},
    {0.7809, 0.516},  {0.827, 0.4675},  {0.8373, 0.2644}, {0.7183, 0.4722},
    {0.8123, 0.3507}, {0.7321, 0.5341}, {0.7838, 0.3237}, {0.7393, 0.4903},
    {0.8941, 0.3164}, {0.7579, 0.4857}, {0.8494, 0.3155}, {0.8258, 0.3903},
}};

// The velocity coefficient, the same for every pipe.
inline constexpr double kK1 = 1.0638;

} // namespace dcs::combustion
