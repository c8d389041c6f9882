// The grid and the page frame.
#include "diagram/model/page_drawing.h"

#include "platform/draw/draw_context.h"

#include <cstdio>
#include <ctime>

namespace dcs::diagram {

// Paints the page background in logical units, where y runs downwards as negative numbers. The
// grid has a fixed extent of 205 by 154 dots, while the frame and title block are measured from
// the page's right and bottom edges and so move with its size. Texts are centred in their cells by
// measured width.
void DrawGrid(DrawContext& dc)
{
    for (int x = 0; x <= 1020; x += 5)
        for (int y = 0; y <= 765; y += 5)
            dc.SetPixel({x, -y}, Rgb(192, 192, 192));
}

namespace {

// The text centred horizontally in the rectangle, from its top.
void CenteredText(DrawContext& dc, int left, int top, int right, const std::string& text)
{
    if (text.empty())
        return;
    const int width = dc.TextWidth(text);
    // In a cell from 608 to 808, a text 60 wide starts at 678. One wider than the cell gets a
    // negative offset and sticks out equally on both sides.
    dc.Text(left + (right - left - width) / 2, top, text);
}

} // namespace

void DrawFrame(DrawContext& dc, const TitleBlock& b)
{
    // For a page of 1024 by 768 the frame's lower right corner is (1008,-750), and the title block
    // spans x 608 to 1008 and y -650 to -750.
    const int W = b.width, H = b.height;
    // Paired with Restore at the end, so the caller's pen, brush and font survive the changes made
    // here.
    dc.Save();
    dc.SetNullBrush();
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, Rgb(0, 0, 0)});
    dc.Polyline({{0, -10}, {W - 16, -10}, {W - 16, -H + 18}, {0, -H + 18}, {0, -10}});
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(0, 0, 0)});
    dc.Line({W - 416, -H + 118}, {W - 16, -H + 118});
    dc.Line({W - 416, -H + 118}, {W - 416, -H + 18});
    dc.SetPen(LogPen{PS_SOLID, {0, 0}, Rgb(0, 0, 0)});
    dc.Line({W - 416, -H + 78}, {W - 16, -H + 78});
    dc.Line({W - 416, -H + 48}, {W - 16, -H + 48});
    dc.Line({W - 366, -H + 78}, {W - 366, -H + 18});
    dc.Line({W - 316, -H + 78}, {W - 316, -H + 48});
    dc.Line({W - 266, -H + 78}, {W - 266, -H + 48});
    dc.Line({W - 216, -H + 118}, {W - 216, -H + 18});
    dc.Line({W - 166, -H + 48}, {W - 166, -H + 18});

    LogFont font;
    font.height = 15;
    font.weight = 600;
    font.pitchAndFamily = 0x30; // FF_MODERN
    font.faceName = "宋体";
    dc.SetFont(font);
    CenteredText(dc, W - 416, b.printing ? -H + 113 : -H + 106, W - 216, b.designUnit);
    CenteredText(dc, W - 216, -H + 106, W - 16, b.userUnit);
    CenteredText(dc, W - 416, -H + 71, W - 366, "设计");
    CenteredText(dc, W - 366, -H + 71, W - 316, b.designer);
    CenteredText(dc, W - 316, -H + 71, W - 266, "审核");
    CenteredText(dc, W - 266, -H + 71, W - 216, b.checker);
    CenteredText(dc, W - 216, -H + 71, W - 16, b.pageTitle);
    CenteredText(dc, W - 416, -H + 41, W - 366, "日期");
    CenteredText(dc, W - 366, -H + 41, W - 216, b.date);
    CenteredText(dc, W - 216, -H + 41, W - 166, "图号");
    CenteredText(dc, W - 174, -H + 41, W - 16, b.sheets);
    dc.Restore();
}

std::string TitleBlockDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    // tm_year counts from 1900 and tm_mon from 0. Single digits are padded with a space, not a
    // zero.
    std::snprintf(buf, sizeof buf, "%4d - %2d - %2d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buf;
}

} // namespace dcs::diagram
