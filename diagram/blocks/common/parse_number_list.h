// Reads every decimal number out of a text typed in a block dialog ("1., 1., ", "1 1", "t1=3s").
#pragma once

#include <span>
#include <string_view>

namespace dcs::diagram {

// Scans `text` for numbers and stores them, in text order, into `values`; sets `count` to the
// number stored. Any character other than a digit, '-' or '.' separates numbers; a number is an
// optional '-', digits with an optional decimal point (at least one digit in all) and an optional
// exponent. A '-' or '.' that begins no number is skipped like a separator. The scan stops once
// `values` is full, so `count` never exceeds its size; places beyond `count` keep what they held.
void ParseNumberList(std::string_view text, std::span<double> values, int& count);

} // namespace dcs::diagram
