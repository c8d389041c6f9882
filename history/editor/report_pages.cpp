// The pages of the printed history database report.
#include "history/editor/report_pages.h"

#include <algorithm>
#include <cstdio>

namespace dcs::history {

namespace {

// Lays out one page of the history report as positioned texts and rules. MakeReportJob runs once,
// counting the lines and deriving the measures; BuildReportPage then adds header, body and footer
// in that order, because the header works out the right end that the other rules share. For each
// page the body is walked from its very first line, and BodyWriter keeps what falls on that page,
// so pages can be built in whatever order. Recall kinds print the document's groups, the other
// kinds the rows held in the job.
constexpr double kTwipsPerMillimetre = 56.6928;

std::string format(const char* pattern, auto... values)
{
    // snprintf cuts the result at 255 bytes, so text of open length, such as a group's
    // description, is appended outside this function.
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

bool printsGroups(RecordKind kind) { return kind == RecordKind::RecallGroups || kind == RecordKind::RecallItems; }

std::string kindLine(const CParvekDoc& doc, RecordKind kind)
{
    switch (kind) {
    case RecordKind::Normal: return "普通记录";
    case RecordKind::Hour: return "小时记录";
    case RecordKind::Day: return "日记录";
    case RecordKind::Soe: return "SOE触发条件";
    case RecordKind::RecallGroups:
    case RecordKind::RecallItems: return format("追忆记录——共有 %d 个追忆记录组", doc.Definitions().m_nMemCount);
    }
    return {};
}

// Draws the page's lines from `first` (inclusive) to `last` (exclusive) of the job; lines
// outside are counted only.
class BodyWriter {
public:
    BodyWriter(ReportPage& page, const ReportJob& job, int page_, int limit, int rightEnd)
        : m_page(page), m_limit(limit), m_rightEnd(rightEnd)
    {
        const PrintMeasures& m = job.measures;
        m_first = (page_ - 1) * m.m_nLinesPerPage;
        m_last = page_ * m.m_nLinesPerPage;
        m_top = -MillimetresToTwips(PrintMeasures::kTopMargin + PrintMeasures::kHeaderHeight);
        m_left = MillimetresToTwips(PrintMeasures::kLeftMargin);
    }

    // The texts of one line at their x offsets (twips from the left margin).
    void Line(const std::vector<std::pair<int, std::string>>& texts)
    {
        // The limit is tested against where a text starts. One that starts inside it is kept
        // whole, however far it runs.
        if (Shown())
            for (const auto& [offset, text] : texts)
                if (m_left + offset <= m_limit)
                    m_page.texts.push_back({m_left + offset, Y(), ReportFont::Body, text});
        ++m_line;
    }
    void Rule(int width)
    {
        // A rule takes a whole line of the page, like a text, and lies 140 twips below that line's
        // top, in the middle of its 280.
        if (Shown())
            m_page.rules.push_back({m_left, m_rightEnd, Y() - kTwipsPerLine / 2, width});
        ++m_line;
    }

private:
    bool Shown() const { return m_line >= m_first && m_line < m_last; }
    int Y() const { return m_top - (m_line - m_first) * kTwipsPerLine; }

    ReportPage& m_page;
    int m_limit;
    int m_rightEnd;
    int m_first = 0;
    int m_last = 0;
    int m_top = 0;
    int m_left = 0;
    int m_line = 0;
};

// The header; returns the right end of its rule.
int PrintPageHeader(const CParvekDoc& doc, const ReportJob& job, int page, ReportPage& out, int limit)
{
    using M = PrintMeasures;
    const int left = MillimetresToTwips(M::kLeftMargin);
    const int titleY = -MillimetresToTwips(M::kTopMargin);
    out.texts.push_back({2 * left, titleY, ReportFont::Title, page > 1 ? "历史数据库报告（续）" : "历史数据库报告"});
    out.texts.push_back({left, -MillimetresToTwips(M::kTopMargin + M::kHeaderHeight - 10), ReportFont::Small,
                         "记录类型：" + kindLine(doc, job.kind) + (page > 1 ? "    (续)" : "")});

    const int titlesY = -MillimetresToTwips(M::kTopMargin + M::kHeaderHeight - 5);
    int x = left;
    if (printsGroups(job.kind)) {
        // The recall kinds have no title row, so these widths only fix the right end: 1142 + 1142
        // + 1285 + 1428 = 4997 twips from the left margin.
        for (const int px : {80, 80, 90, 100})
            x += PixelsToTwips(px);
    } else {
        const std::size_t columns = std::min(job.titles.size(), job.widths.size());
        // Titles and widths may differ in number, and the shorter list decides. A column is
        // printed when its start is within the limit, and its full width is then added to x.
        for (std::size_t c = 0; c < columns && x <= limit; ++c) {
            out.texts.push_back({x, titlesY, ReportFont::Small, job.titles[c]});
            x += PixelsToTwips(job.widths[c]);
        }
    }
    const bool heavy = page == 1 && printsGroups(job.kind);
    // 200 twips under the title's line.
    out.rules.push_back({left, x, titleY - kTitleFontHeight - 200, heavy ? 28 : 0});
    return x;
}

void PrintPageFooter(const ReportJob& job, int page, int rightEnd, ReportPage& out)
{
    using M = PrintMeasures;
    const int left = MillimetresToTwips(M::kLeftMargin);
    const int y = -MillimetresToTwips(M::kTopMargin + M::kHeaderHeight + job.measures.m_nBodyHeight);
    out.rules.push_back({left, rightEnd, y, 0});
    // The century is fixed text, so 2024 passes 24 and prints as 2024.
    out.texts.push_back({left, y - 283, ReportFont::Small,
                         format("共 %d 页，第 %d 页      打印时间：20%02d年%d月%d日", job.measures.m_nPageCount, page,
                                job.date.year % 100, job.date.month, job.date.day)});
}

} // namespace

// The cast drops the fraction: 10 mm is 566.928 and gives 566.
int MillimetresToTwips(int mm) { return static_cast<int>(mm * kTwipsPerMillimetre); }
// Seven pixels make 100 twips. Multiplying before the division keeps the precision, and the rest
// is dropped: 80 pixels give 1142.
int PixelsToTwips(int pixels) { return pixels * 100 / 7; }

ReportJob MakeReportJob(const CParvekDoc& doc, RecordKind kind, std::vector<std::vector<std::string>> rows,
                        std::vector<std::string> titles, std::vector<int> widths, int deviceWidth, int deviceHeight,
                        int dpiX, int dpiY, ReportDate date)
{
    ReportJob job;
    job.kind = kind;
    // The rows must be counted before the next line moves them into the job.
    const int lines = PrintLines(doc, kind, static_cast<int>(rows.size()));
    job.rows = std::move(rows);
    job.titles = std::move(titles);
    job.widths = std::move(widths);
    job.measures = ComputePrintMeasures(deviceWidth, deviceHeight, dpiX, dpiY, lines);
    job.date = date;
    return job;
}

ReportPage BuildReportPage(const CParvekDoc& doc, const ReportJob& job, int page)
{
    using M = PrintMeasures;
    ReportPage out;
    const int limit = MillimetresToTwips(M::kLeftMargin + job.measures.m_nBodyWidth - M::kRightMargin);
    const int rightEnd = PrintPageHeader(doc, job, page, out, limit);
    BodyWriter body(out, job, page, limit, rightEnd);
    if (printsGroups(job.kind)) {
        const auto at = [](int px) { return PixelsToTwips(px); };
        for (const auto& g : doc.Definitions().m_MemList) {
            // A null group takes up no line at all.
            if (!g)
                continue;
            body.Line({{0, format("追忆记录组%d , 说明: ", g->m_nGroup) + g->m_strDesc}});
            body.Line({{0, format("触发条件 (%d个):", g->m_nTrigCount)}});
            // The line above prints the stored count as it is; only the held value may index the
            // trigger arrays.
            const int triggers = std::clamp(g->m_nTrigCount, 0, CMemStyle::kMaxTriggers);
            for (int t = 0; t < triggers; ++t) {
                const auto i = static_cast<std::size_t>(t);
                body.Line({{0, g->m_strTrigName[i]}, {at(80), format("触发值：%d", g->m_nTrigValue[i])}});
            }
            body.Line({{0, "点名"}, {at(80), "采样间隔时间"}, {at(170), "触发前点数"}, {at(270), "触发后点数"}});
            body.Rule(0);
            for (const auto& item : *g->m_pItemList)
                if (item)
                    body.Line({{0, item->m_strName},
                               {at(80), std::to_string(item->m_nInterval)},
                               {at(170), std::to_string(item->m_nBefore)},
                               {at(270), std::to_string(item->m_nAfter)}});
            // A group with 2 triggers and 3 items takes 10 lines: two headings, two triggers, the
            // titles, a rule, three items and this rule. The measures rest on PrintLines, so lines
            // added or dropped here need the same change there.
            body.Rule(28);
        }
    } else {
        for (const auto& row : job.rows) {
            std::vector<std::pair<int, std::string>> texts;
            int offset = 0;
            for (std::size_t c = 0; c < row.size() && c < job.widths.size(); ++c) {
                texts.emplace_back(offset, row[c]);
                // Each width is converted by itself, as in PrintPageHeader, so the rounding is the
                // same and the cells stand under their titles.
                offset += PixelsToTwips(job.widths[c]);
            }
            body.Line(texts);
        }
    }
    PrintPageFooter(job, page, rightEnd, out);
    return out;
}

} // namespace dcs::history
