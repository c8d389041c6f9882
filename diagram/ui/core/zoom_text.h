// The key rules of the zoom box: which typed characters it takes and what Enter makes of its text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dcs::diagram {

// Whether the box takes the typed character `c` into its text `text`: a digit always, a point
// only when the text (blanks at either end not counted) is not empty and holds no point yet.
bool ZoomBoxAccepts(std::string_view text, char32_t c);
// The text after Enter: "%" appended unless it already ends with "%".
std::string ZoomTextAfterEnter(std::string_view text);
// The first number of a zoom text ("12.5%" -> 12.5); nothing when it holds none.
std::optional<double> ZoomPercent(std::string_view text);

} // namespace dcs::diagram
