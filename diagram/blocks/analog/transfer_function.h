// The data rules of the transfer function I block: normalising the typed coefficient lists into
// the arrays that the controller reads, and the list forms of the run record and the upload.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace dcs::diagram {

// Entries of the coefficient arrays and of each list in the run record.
inline constexpr int kCtf1ArraySize = 20;
using Ctf1Array = std::array<double, kCtf1ArraySize>;

// Normalises the denominator list P (a_n first) and the numerator list Q (b_m first):
// order = N - 1; denominator[i] = P[i+1] / P[0]; the numerator right-aligned in N places R gives
// feedthrough = R[0] / P[0] and numerator[k] = R[k+1] / P[0] for k < N - 1, while
// numerator[N - 1] keeps R[N - 1] undivided. Entries from N on keep their contents.
// Changes nothing and returns false unless 1 <= N <= 20, P[0] != 0 and M <= N (what the dialog's
// OK check guarantees).
bool NormaliseTransferFunction(std::span<const double> denominatorList, std::span<const double> numeratorList,
                               int& order, Ctf1Array& denominator, Ctf1Array& numerator, double& feedthrough);

// A coefficient list as the run record and the online frame carry it: the count of numbers read
// from the text (at most 20) and 20 places, the numbers first, then zeros.
struct CoefficientList {
    int count = 0;
    Ctf1Array values{};
};
CoefficientList ReadCoefficientList(std::string_view text);

// The text rebuilt from uploaded numbers: each in the form "%f," (six decimals, a comma, no blank),
// written independently of the process locale.
std::string CoefficientListText(std::span<const double> values);

} // namespace dcs::diagram
