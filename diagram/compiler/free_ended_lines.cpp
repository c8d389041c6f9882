/*
 * Collects the lines that lack a block at either end and words them for a message box.
 * FreeEndedLines gathers and sorts them, and FreeEndedLinesText turns that list into text, keeping
 * its order.
 */
#include "diagram/compiler/free_ended_lines.h"

#include "diagram/compiler/compile_messages.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_obj.h"

#include <algorithm>
#include <tuple>

namespace dcs::diagram {

namespace {
const char* const kFreeEndedLine = "第%d页第%d号连线的终端未连接!";
const char* const kMoreFreeEndedLines = "另有%d条连线的终端未连接!";
// A message box stays on the screen with this many lines named.
constexpr std::size_t kNamedAtMost = 20;
} // namespace

std::vector<FreeEndedLine> FreeEndedLines(const CDovoDoc& doc)
{
    std::vector<FreeEndedLine> lines;
    // Only the block numbers decide, with 0 meaning unattached; the pin numbers are not looked at.
    for (const auto& obj : doc.Objects())
        if (obj->IsLine() && (obj->m_fromBlock == 0 || obj->m_toBlock == 0))
            lines.push_back({obj->m_page, obj->m_lineNumber});
    std::sort(lines.begin(), lines.end(), [](const FreeEndedLine& a, const FreeEndedLine& b) {
        return std::tie(a.page, a.lineNumber) < std::tie(b.page, b.lineNumber);
    });
    return lines;
}

std::string FreeEndedLinesText(const std::vector<FreeEndedLine>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kNamedAtMost; ++i) {
        if (!text.empty())
            text += '\n';
        text += FormatMessage(kFreeEndedLine, lines[i].page, lines[i].lineNumber);
    }
    // With 22 lines, 20 are named and the last line counts 2; with exactly 20 there is no such
    // line.
    if (lines.size() > kNamedAtMost)
        text += '\n' + FormatMessage(kMoreFreeEndedLines, static_cast<int>(lines.size() - kNamedAtMost));
    return text;
}

} // namespace dcs::diagram
