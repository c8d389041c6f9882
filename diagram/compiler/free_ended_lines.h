// The lines of a diagram that reach no pin at one end: drawn from an output and dropped short of
// an input, or drawn from an input and never brought to an output. The input such a line is meant
// to feed runs on its start value; the compiler names these lines after a successful compilation.
#pragma once

#include <string>
#include <vector>

namespace dcs::diagram {

class CDovoDoc;

struct FreeEndedLine {
    int page = 0;
    int lineNumber = 0;
    friend bool operator==(const FreeEndedLine&, const FreeEndedLine&) = default;
};

// The free-ended lines of the document, by page and then by line number.
std::vector<FreeEndedLine> FreeEndedLines(const CDovoDoc& doc);

// The lines named one to a line ("第%d页第%d号连线的终端未连接!"), at most the first 20, the rest
// counted in a last line; empty when there are none.
std::string FreeEndedLinesText(const std::vector<FreeEndedLine>& lines);

} // namespace dcs::diagram
