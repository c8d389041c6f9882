// Single-neuron adaptive controller SNC (92): four neuron inputs (set-point, error, change of the
// error, integral of the error), weights adapted each scan by a supervised Hebbian rule and
// normalised to unit absolute sum, output = weighted sum times a gain that grows with the cube of
// the error.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"

#include <cmath>

namespace dcs::controller {

namespace {

std::int32_t MoSNC(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    constexpr std::size_t kStatus = 8, kCounter = 12, kHeld = 16, kOutput = 24, kWeights = 32, kInputs = 64;
    static const FrameSpec s{kCounter, kStatus, {kHeld}};
    // learningRate, gain, gainCorrection, amPointPV, amPointSP, amPointAO.
    static const ParamOffsets<6> p(TypeCode::SNC, {220, 228, 236, 284, 288, 292});
    c.trace << "start MoSNC\n";
    BlockFrame f(c, TypeCode::SNC, blockId);
    if (!f.found()) {
        c.trace << "wrong the index is -1\n";
        return -1;
    }
    f.connectInputs(s);
    f.countExecution(s);

    const double pv = f.ai(0), sp = f.ai(1);
    const double eta = paramAt<double>(f, p[0]);
    const double K = paramAt<double>(f, p[1]);
    const double corr = paramAt<double>(f, p[2]);
    double w[4], x[4];
    for (std::size_t i = 0; i < 4; ++i) {
        w[i] = f.state<double>(kWeights + 8 * i);
        x[i] = f.state<double>(kInputs + 8 * i);
    }
    const double u = f.state<double>(kOutput);

    // Learning with the previous scan's inputs and output; the error x2 teaches.
    w[0] += eta * x[1] * x[0] * u;
    w[1] += eta * u * x[1] * x[1];
    w[2] += eta * x[2] * x[1] * u;
    w[3] += eta * x[3] * x[1] * u;
    double sum = std::fabs(w[2]) + std::fabs(w[0]) + std::fabs(w[3]) + std::fabs(w[1]);
    // Weights that all vanished (or ran out of range) start again from 1 each.
    if (!(sum > 0) || !std::isfinite(sum)) {
        for (double& wi : w)
            wi = 1.0;
        sum = 4.0;
    }

    const double previousError = x[1];
    x[0] = sp;
    x[1] = sp - pv;
    x[2] = x[1] - previousError;
    x[3] = x[3] + dt * x[1];
    // The gain term divides by SP squared: without a set-point only the gain K remains.
    double gainTerm = K;
    if (x[0] != 0)
        gainTerm = corr * K * x[1] * x[1] * x[1] / x[0] / x[0] + K;
    const double output =
        (w[3] / sum * x[3] + w[2] / sum * x[2] + w[0] / sum * x[0] + w[1] / sum * x[1]) * gainTerm;

    // A scan whose inputs or results are not finite changes no state: the output stays.
    bool finite = std::isfinite(output);
    for (std::size_t i = 0; i < 4; ++i)
        finite = finite && std::isfinite(w[i]) && std::isfinite(x[i]);
    if (finite) {
        for (std::size_t i = 0; i < 4; ++i) {
            f.setState(kWeights + 8 * i, w[i]);
            f.setState(kInputs + 8 * i, x[i]);
        }
        f.setState(kOutput, output);
    }
    const double ao = std::isfinite(f.state<double>(kOutput)) ? f.state<double>(kOutput) : 0.0;
    f.setAo(0, ao);

    // A point named more than once takes the last of PV, SP, output.
    mirrorToAm(c.points, paramAt<std::int32_t>(f, p[3]), pv);
    mirrorToAm(c.points, paramAt<std::int32_t>(f, p[4]), sp);
    mirrorToAm(c.points, paramAt<std::int32_t>(f, p[5]), ao);

    holdForceAnalog(f, s, 0, kHeld);
    f.setState(kHeld, f.ao(0));
    const std::int32_t result = f.checkRange(s);
    if (result == 0)
        traceLine(c, "The Output of SNC Model %d is %f.\n", f.instance(), f.ao(0));
    return result;
}

} // namespace

void registerSncAlgorithms(AlgorithmTable& table)
{
    // Where the runtime record keeps its `statusWord`.
    constexpr std::size_t kSncStatusWord = 8;
    table.add(TypeCode::SNC, MoSNC);
    table.setStatusWordAt(TypeCode::SNC, kSncStatusWord);
}

} // namespace dcs::controller
