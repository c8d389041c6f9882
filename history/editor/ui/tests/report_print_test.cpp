// The report printed to PDF from the list as shown: an A4 page (8.27 × 11.7 inches) counts 11 × 8
// whole inches; a list of exactly one page of rows prints on two pages; the preview draws the
// pages it is asked for.
#include "history/editor/ui/report_printer.h"
#include "views_fixture.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <fstream>
#include <regex>
#include <sstream>

namespace dcs::history {
namespace {

using viewtest::Views;

std::unique_ptr<QPrinter> a4Pdf(const std::filesystem::path& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(file.string()));
    printer->setPageSize(QPageSize(QSizeF(8.27, 11.7), QPageSize::Inch));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer;
}

int pdfPages(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string pdf = s.str();
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(ReportPrintTest, OnePageOfRowsPrintsOnTwoPages)
{
    Views v("print_pdf");
    testing::DefinitionsBuilder builder;
    for (int i = 0; i < 46; ++i)
        builder.normal("AI01_" + std::to_string(100 + i), HistoryPointKind::AI);
    builder.write(v.project.folder());
    v.Open();
    v.view->m_today = [] { return ReportDate{2026, 12, 14}; };
    ASSERT_EQ(v.view->topLevelItemCount(), 46);

    const auto pdf = v.project.folder() / "report.pdf";
    auto printer = a4Pdf(pdf);
    const ReportJob job = v.view->MakeJob(*printer);
    EXPECT_EQ(job.measures.m_nPageHeight, 279);
    EXPECT_EQ(job.measures.m_nPageWidth, 203);
    EXPECT_EQ(job.measures.m_nLinesPerPage, 46);
    EXPECT_EQ(job.measures.m_nPageCount, 2);
    EXPECT_EQ(job.date.year, 2026);
    EXPECT_EQ(job.widths, (std::vector<int>{80, 140, 50, 50, 50, 90}));

    const ReportPage two = BuildReportPage(*v.doc, job, 2);
    ASSERT_GE(two.texts.size(), 2u);
    EXPECT_EQ(two.texts[0].text, "历史数据库报告（续）");
    EXPECT_EQ(two.texts[1].text, "记录类型：普通记录    (续)");
    EXPECT_EQ(two.texts.back().text, "共 2 页，第 2 页      打印时间：2026年12月14日");

    PrintReport(*printer, *v.doc, job);
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST(ReportPrintTest, APageDrawsItsTextsInside)
{
    Views v("print_image");
    testing::DefinitionsBuilder().normal("AI01", HistoryPointKind::AI).write(v.project.folder());
    v.Open();
    // A page of 8 × 11 inches at 50 dots per inch.
    QImage image(400, 550, QImage::Format_RGB32);
    image.fill(Qt::white);
    const ReportJob job = MakeReportJob(*v.doc, RecordKind::Normal, {{"AI01", "说明", "1", "3", "5", "1.000000"}},
                                        {"点名"}, {80}, 400, 550, 50, 50, {2026, 12, 14});
    QPainter painter(&image);
    DrawReportPage(painter, BuildReportPage(*v.doc, job, 1), 50, 50);
    painter.end();
    // Ink in the title band (20 mm down, from 40 mm across), none beyond the page's right margin.
    int titleInk = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 128;
            titleInk += ink && y >= 39 && y < 47 && x >= 78 ? 1 : 0;
            outside += ink && x > 380 ? 1 : 0;
        }
    EXPECT_GT(titleInk, 20);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace dcs::history
