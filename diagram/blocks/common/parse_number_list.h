// Number lists typed in block dialogs: every decimal number read out of a text ("1., 1., ",
// "1 1", "t1=3s"), and the text that a list read back from a run record shows.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace dcs::diagram {

// Scans `text` for numbers and stores them, in text order, into `values`; sets `count` to the
// number stored. Any character other than a digit, '-' or '.' separates numbers; a number is an
// optional '-', digits with an optional decimal point (at least one digit in all) and an optional
// exponent. A '-' or '.' that begins no number is skipped like a separator. The scan stops once
// `values` is full, so `count` never exceeds its size; places beyond `count` keep what they held.
void ParseNumberList(std::string_view text, std::span<double> values, int& count);

// Each value with six decimals and a comma behind it ("1.000000,2.500000,"), independently of the
// process locale; empty for no values.
std::string NumberListText(std::span<const double> values);

} // namespace dcs::diagram
