// The page measures of the printed history database report.
#include "history/editor/print_layout.h"

#include <algorithm>

namespace dcs::history {

namespace {

// Converts a printer's page from dots to millimetres, derives from it the lines per page and the
// page count, and counts the body lines of a job for each kind of record list.
constexpr double kMillimetresPerInch = 25.4000508;
constexpr double kLinesPerMillimetre = 0.20247428571428572;

int wholeInchesInMillimetres(int dots, int dpi)
{
    if (dpi <= 0)
        return 0;
    // Integer division drops the partial inch: 7016 dots at 600 dpi are 11 inches, hence 279 mm.
    const int wholeInches = dots / dpi;
    return static_cast<int>(wholeInches * kMillimetresPerInch);
}

} // namespace

PrintMeasures ComputePrintMeasures(int deviceWidth, int deviceHeight, int dpiX, int dpiY, int lines)
{
    PrintMeasures m;
    m.m_nPageHeight = wholeInchesInMillimetres(deviceHeight, dpiY);
    m.m_nPageWidth = wholeInchesInMillimetres(deviceWidth, dpiX);
    m.m_nBodyHeight = m.m_nPageHeight - PrintMeasures::kHeaderHeight - PrintMeasures::kFooterHeight -
                      PrintMeasures::kTopMargin;
    m.m_nBodyWidth = m.m_nPageWidth - PrintMeasures::kRightMargin - PrintMeasures::kLeftMargin;
    // A page too small for one line still takes one, so that the page count stays defined.
    m.m_nLinesPerPage = std::max(1, static_cast<int>(m.m_nBodyHeight * kLinesPerMillimetre));
    // Zero or negative line counts still give one page. With a 279 mm page the body is 229 mm and
    // holds 46 lines, so 100 lines take 100 / 46 + 1 = 3 pages.
    m.m_nPageCount = std::max(lines, 0) / m.m_nLinesPerPage + 1;
    return m;
}

int PrintLines(const CParvekDoc& doc, RecordKind kind, int rows)
{
    if (kind != RecordKind::RecallGroups && kind != RecordKind::RecallItems)
        return rows;
    int lines = 0;
    // For both recall kinds `rows` is ignored and all groups are counted. A group with 2 triggers
    // and 10 items takes 17 lines; null groups take none.
    for (const auto& g : doc.Definitions().m_MemList)
        if (g)
            lines += std::clamp(g->m_nTrigCount, 0, CMemStyle::kMaxTriggers) +
                     static_cast<int>(g->m_pItemList->GetCount()) + 5;
    return lines;
}

} // namespace dcs::history
