// The page measures of the printed history database report, in millimetres: the printer's page
// counted in whole inches, the body between the header and footer bands, the lines that fit one
// page (one line is 4.939 mm) and the pages of the job.
#pragma once

#include "history/editor/parvek_doc.h"

namespace dcs::history {

struct PrintMeasures {
    static constexpr int kTopMargin = 20, kHeaderHeight = 20, kFooterHeight = 10, kLeftMargin = 20, kRightMargin = 20;

    int m_nPageHeight = 0;
    int m_nPageWidth = 0;
    int m_nBodyHeight = 0;
    int m_nBodyWidth = 0;
    int m_nLinesPerPage = 0;
    int m_nPageCount = 0;
};

// The measures of a page of `deviceWidth` × `deviceHeight` dots at the given dots per inch, for a
// job of `lines` body lines.
PrintMeasures ComputePrintMeasures(int deviceWidth, int deviceHeight, int dpiX, int dpiY, int lines);

// The body lines of a job: the recall groups and their items print as blocks (triggers + items
// + 5 lines per group); every other list, SOE names included, one line per row.
int PrintLines(const CParvekDoc& doc, RecordKind kind, int rows);

} // namespace dcs::history
