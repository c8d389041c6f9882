// The report on the printer.
#include "history/editor/ui/report_printer.h"

#include "history/editor/ui/parvek_dialog.h"
#include "platform/draw/qt/font_map.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace dcs::history {

namespace {

// "宋体" and "Courier New" as installed fonts; the heights are cell heights in twips.
QFont reportFont(ReportFont font, int dpiY)
{
    const char* face = font == ReportFont::Body ? "Courier New" : "宋体";
    const int twips = font == ReportFont::Title ? kTitleFontHeight
                      : font == ReportFont::Small ? kSmallFontHeight
                                                  : kBodyFontHeight;
    const QString family = installedFamily(face);
    QFont f(family);
    f.setStyleHint(font == ReportFont::Body ? QFont::TypeWriter : QFont::AnyStyle);
    const double cell = static_cast<double>(twips) * dpiY / kTwipsPerInch;
    f.setPixelSize(std::max(1, static_cast<int>(cell * emPerCellHeight(family))));
    f.setWeight(font == ReportFont::Title ? QFont::Bold : QFont::Normal);
    return f;
}

} // namespace

PageDots PrinterPageDots(const QPrinter& printer)
{
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    return {page.width(), page.height(), printer.resolution(), printer.resolution()};
}

void DrawReportPage(QPainter& painter, const ReportPage& page, int dpiX, int dpiY)
{
    const auto dx = [dpiX](int x) { return static_cast<double>(x) * dpiX / kTwipsPerInch; };
    const auto dy = [dpiY](int y) { return -static_cast<double>(y) * dpiY / kTwipsPerInch; };
    painter.save();
    for (const ReportRule& r : page.rules) {
        QPen pen(Qt::black);
        pen.setWidthF(r.width > 0 ? dx(r.width) : 0);
        painter.setPen(pen);
        painter.drawLine(QPointF(dx(r.x1), dy(r.y)), QPointF(dx(r.x2), dy(r.y)));
    }
    painter.setPen(Qt::black);
    for (const ReportText& t : page.texts) {
        const QFont font = reportFont(t.font, dpiY);
        painter.setFont(font);
        painter.drawText(QPointF(dx(t.x), dy(t.y) + QFontMetricsF(font, painter.device()).ascent()), qs(t.text));
    }
    painter.restore();
}

void PrintReport(QPrinter& printer, const CParvekDoc& doc, const ReportJob& job)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const int last = job.measures.m_nPageCount;
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? std::min(printer.toPage(), last) : last;
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        DrawReportPage(painter, BuildReportPage(doc, job, page), printer.resolution(), printer.resolution());
    }
    painter.end();
}

} // namespace dcs::history
