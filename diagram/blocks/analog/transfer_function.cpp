/*
 * Turns coefficient lists into controller arrays and converts them from and to text. Normalisation
 * checks its input before it writes any output, so a refusal leaves the caller's values alone.
 */
#include "diagram/blocks/analog/transfer_function.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <charconv>

namespace dcs::diagram {

bool NormaliseTransferFunction(std::span<const double> p, std::span<const double> q, int& order,
                               Ctf1Array& denominator, Ctf1Array& numerator, double& feedthrough)
{
    const std::size_t n = p.size(), m = q.size();
    // The empty test must precede p[0], and m <= n keeps the unsigned n - m from wrapping.
    if (n == 0 || n > kCtf1ArraySize || m > n || p[0] == 0.0)
        return false;
    // The numerator right-aligned in n places: R[j] is the coefficient of s^(n-1-j).
    Ctf1Array r{};
    // With n = 3 and q = {1, 3}, r becomes {0, 1, 3}.
    for (std::size_t j = n - m; j < n; ++j)
        r[j] = q[j - (n - m)];

    order = static_cast<int>(n) - 1;
    for (std::size_t i = 0; i + 1 < n; ++i)
        denominator[i] = p[i + 1] / p[0];
    feedthrough = r[0] / p[0];
    for (std::size_t k = 0; k + 1 < n; ++k)
        numerator[k] = r[k + 1] / p[0];
    numerator[n - 1] = r[n - 1];
    return true;
}

CoefficientList ReadCoefficientList(std::string_view text)
{
    CoefficientList list;
    ParseNumberList(text, list.values, list.count);
    return list;
}

std::string CoefficientListText(std::span<const double> values)
{
    std::string text;
    for (double v : values) {
        // The longest finite double needs 317 characters here: sign, 309 digits, point and six
        // decimals.
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
        text.append(buf, res.ptr);
        text += ',';
    }
    return text;
}

} // namespace dcs::diagram
