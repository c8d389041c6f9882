// Printing the history database report on a Qt printer (or its preview): the page's dots and
// resolution, the fonts of the report, and each page drawn from its texts and rules in twips.
#pragma once

#include "history/editor/report_pages.h"

class QPainter;
class QPrinter;

namespace dcs::history {

struct PageDots {
    int width = 0;
    int height = 0;
    int dpiX = 0;
    int dpiY = 0;
};

// The whole page of the printer in device dots.
PageDots PrinterPageDots(const QPrinter& printer);

// Draws one page; the painter works in the device's dots at the given resolution.
void DrawReportPage(QPainter& painter, const ReportPage& page, int dpiX, int dpiY);

// Prints the pages of the job (the printer's page range when one is set).
void PrintReport(QPrinter& printer, const CParvekDoc& doc, const ReportJob& job);

} // namespace dcs::history
