// The printed history database report without a drawing surface: what one page holds (texts and
// rules in twips, 1440 to the inch, y growing upwards so that positions down the page are
// negative), worked out from the list as shown (its rows, titles and column widths), the document's
// recall groups, the page measures and the date of printing.
#pragma once

#include "history/editor/parvek_doc.h"
#include "history/editor/print_layout.h"

#include <string>
#include <vector>

namespace dcs::history {

enum class ReportFont { Title, Small, Body };

struct ReportText {
    int x = 0;
    int y = 0; // top of the text
    ReportFont font = ReportFont::Body;
    std::string text;
};

struct ReportRule {
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    int width = 0; // twips; 0 is the surface's thin pen
};

struct ReportPage {
    std::vector<ReportText> texts;
    std::vector<ReportRule> rules;
};

struct ReportDate {
    int year = 2000; // full year
    int month = 1;
    int day = 1;
};

// One print job: the list's kind and rows as shown (sorted as on screen), the list's column titles
// and current widths in pixels, the page measures and the date.
struct ReportJob {
    RecordKind kind = RecordKind::Normal;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> titles;
    std::vector<int> widths;
    PrintMeasures measures;
    ReportDate date;
};

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerLine = 280;
// Font heights in twips.
inline constexpr int kTitleFontHeight = 280, kSmallFontHeight = 140, kBodyFontHeight = 180;

int MillimetresToTwips(int mm);
int PixelsToTwips(int pixels);

// The lines of the job (PrintLines of the kind and the rows) and the measures for a page of
// `deviceWidth` × `deviceHeight` dots.
ReportJob MakeReportJob(const CParvekDoc& doc, RecordKind kind, std::vector<std::vector<std::string>> rows,
                        std::vector<std::string> titles, std::vector<int> widths, int deviceWidth, int deviceHeight,
                        int dpiX, int dpiY, ReportDate date);

// Page `page` (from 1): header, the page's body lines, footer.
ReportPage BuildReportPage(const CParvekDoc& doc, const ReportJob& job, int page);

} // namespace dcs::history
