// The air and powder computation.
#include "combustion/core/guidance_computation.h"

#include <cmath>

namespace dcs::combustion {

namespace {

// sqrt(364.9516309386298)
constexpr double kSqrtDensityTerm = 19.103707256410464;

double clamp(double v, double low, double high)
{
    // Both comparisons are false for NaN, which would come through unlimited, so readings have to
    // pass finiteReading first.
    if (v > high)
        return high;
    if (v < low)
        return low;
    return v;
}

bool finiteReading(const GuidanceInputs& in, std::size_t i)
{
    return std::isfinite(in.Pd[i]) && std::isfinite(in.Ps[i]) && std::isfinite(in.Th[i]) && std::isfinite(in.Tm[i]);
}

} // namespace

GuidanceFilters& ProcessFilters()
{
    static GuidanceFilters filters;
    return filters;
}

double PipeConcentration(std::size_t pipe, double V, double w, double M, double Tb, double Ta, double Hd, double Hs,
                         double& D)
{
    // V is proportional to w, so leaving here also keeps w = 0 out of the division by M * w below.
    if (V <= 8.5)
        return 0;
    D = 0.9 * D + (Hs - kPipeCoefficients[pipe].k2 * Hd) * 100;
    if (D < 0)
        D = 0;
    const double r = (Ta + 273) / (Tb + 273);
    // Tb = 102 and Ta = 27 give r = 300 / 375 = 0.8, so the temperature drop alone adds 0.2 / 0.8
    // = 0.25.
    const double C = (1 - r) / r + D * 0.10235 / (M * w * r);
    return C < 0 ? 0 : C;
}

void ComputeAirAndPowder(const GuidanceInputs& in, bool& initialised, GuidanceFilters& f, GuidanceOutputs& out)
{
    // Decided once per step, so that a pipe is left out of all the loops below together; a NaN let
    // into a filter would stay there, since each new value builds on the old one.
    std::array<bool, kPipeCount> take{};
    for (std::size_t i = 0; i < kPipeCount; ++i)
        take[i] = finiteReading(in, i);

    if (!initialised) {
        initialised = true;
        for (std::size_t i = 0; i < kPipeCount; ++i) {
            if (!take[i])
                continue;
            f.Hd[i] = in.Pd[i] * 0.001;
            f.Hs[i] = in.Ps[i] * 0.001;
            // The factor 1000 starts D where the step in PipeConcentration settles: D = 0.9 * D +
            // 100 * x rests at 1000 * x.
            f.D[i] = (f.Hs[i] - kPipeCoefficients[i].k2 * f.Hd[i]) * 1000;
            f.Hd[i] = clamp(f.Hd[i], 0, 1.5);
            f.Hs[i] = clamp(f.Hs[i], 0, 2.0);
            if (f.D[i] < 0)
                f.D[i] = 0;
        }
    }

    PipeValues Tb{}, Ta{}, w{}, M{};
    for (std::size_t i = 0; i < kPipeCount; ++i) {
        if (!take[i])
            continue;
        // A fifth of the new reading, with Pa turned into kPa: at a steady 500 Pa the filter rests
        // at 0.4 + 0.1 = 0.5.
        f.Hd[i] = 0.8 * f.Hd[i] + 0.0002 * in.Pd[i];
        f.Hs[i] = 0.8 * f.Hs[i] + 0.0002 * in.Ps[i];
        f.Hd[i] = clamp(f.Hd[i], 0, 1.5);
        f.Hs[i] = clamp(f.Hs[i], 0, 2.0);
        Tb[i] = clamp(in.Th[i] - 5, 10, 120);
        Ta[i] = clamp(in.Tm[i], 10, 120);
    }

    for (std::size_t i = 0; i < kPipeCount; ++i) {
        if (!take[i])
            continue;
        const double T = Tb[i] + 273;
        w[i] = kPipeCoefficients[i].k0 * 4.43 / kSqrtDensityTerm * std::sqrt(T * f.Hd[i] * 101.9716);
        M[i] = w[i] * 36.3614751 / T;
        out.V[i] = clamp((Ta[i] + 273) * kK1 * w[i] / T, 0, 80);
    }

    for (std::size_t i = 0; i < kPipeCount; ++i)
        if (take[i])
            out.C[i] = PipeConcentration(i, out.V[i], w[i], M[i], Tb[i], Ta[i], f.Hd[i], f.Hs[i], f.D[i]);
}

} // namespace dcs::combustion
