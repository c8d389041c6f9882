// Drawing the chart and parameter pages.
#include "combustion/core/guidance_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace dcs::combustion {

namespace {

using namespace tools;

// Paints one of two pages, a chart of three bar bands or a table, from one set of readings and
// results. DrawGuidancePage sets the starting tools and the frame, then hands over to drawChart or
// drawParameters, which place everything by whole-number arithmetic on W and H. The chart gets the
// edge of each bar from BarTop, and both pages turn numbers into text here. Nothing is kept
// between calls apart from what the context holds. Later shapes cover earlier ones, so the order
// of the drawing calls is part of the layout.
std::string format(const char* fmt, double v)
{
    char buffer[400]; // a double in "%f" takes at most 309 digits before the point
    std::snprintf(buffer, sizeof buffer, fmt, v);
    return buffer;
}

// The scale labels of the chart page: tick d, label, x = W / divisor.
struct ScaleLabel {
    int tick;
    const char* text;
    int divisor;
};
// The labels hold only together with the band factors in drawChart. With 30 ticks to the page, 40
// m/s stands H * 40 / 150 = 8 ticks above the band's bottom at tick 10, hence tick 2; 1.2 kg/kg
// and 200 ℃ also come out 8 ticks up, at 12 and 22.
constexpr std::array<ScaleLabel, 12> kScaleLabels = {{
    {2, "40", 20}, {4, "30", 20}, {6, "20", 20}, {8, "10", 20},
    {12, "1.2", 20}, {14, "0.9", 20}, {16, "0.6", 20}, {18, "0.3", 20},
    {22, "200", 24}, {24, "150", 24}, {26, "100", 24}, {28, "50", 20},
}};

// The captions of the chart page's bands, at y = H x k / 300.
struct Caption {
    const char* text;
    int k;
};
constexpr std::array<Caption, 15> kBandCaptions = {{
    {"m/s", 2}, {"一", 22}, {"次", 42}, {"风", 62}, {"速", 82},
    {"kg/kg", 102}, {"煤", 122}, {"粉", 143}, {"浓", 162}, {"度", 182},
    {"℃", 202}, {"混", 222}, {"合", 242}, {"温", 262}, {"度", 282},
}};

// The row captions and the units of the parameter page, by row.
struct TableRow {
    int row;
    const char* caption; // null: none
    const char* unit;
};
constexpr std::array<TableRow, 8> kTableRows = {{
    {0, "  名  称 ", "单位"},
    {1, "一次动压", "Pa"},
    {2, "静 压 差", "Pa"},
    {3, "热风温度", "℃"},
    {4, "混合温度", "℃"},
    {5, nullptr, ""},
    {6, "一次风速", "m/s"},
    {7, "煤粉浓度", "kg/kg"},
}};

void drawChart(DrawContext& dc, int W, int H, const GuidanceInputs& in, const GuidanceOutputs& out)
{
    dc.SetTextColor(kBlack);
    dc.Line({0, H / 3 + 1}, {W, H / 3 + 1});
    dc.Line({0, 2 * H / 3 + 1}, {W, 2 * H / 3 + 1});
    dc.Line({W / 10, 0}, {W / 10, H});
    for (int d = 0; d < 30; ++d) {
        // Multiplying first keeps the ticks evenly spread: with H = 100 tick 29 lies at 2900 / 30
        // + 1 = 97, while dividing first would put it at 88.
        const int y = H * d / 30 + 1;
        dc.Line({d % 2 == 0 ? W / 12 : W / 11, y}, {W / 10, y});
    }
    for (const ScaleLabel& label : kScaleLabels)
        dc.Text(W / label.divisor, H * label.tick / 30 + 1 - 8, label.text);
    for (const Caption& caption : kBandCaptions)
        dc.Text(W / 200, H * caption.k / 300, caption.text);

    struct Band {
        const PipeValues& values;
        double factor;
        int bottom;
        int upper;
        int valueY;
        int nameY;
        const char* format;
    };
    // Each band is a third of the page, so the factors set the full scales: 50 m/s, 1.5 kg/kg and
    // 250 ℃. A changed factor needs new entries in kScaleLabels.
    const std::array<Band, 3> bands = {{
        {out.V, 1.0 / 150, H / 3, 0, 13, 0, "%4.1f"},
        {out.C, 2.0 / 9, 2 * H / 3, H / 3 + 2, H / 3 + 15, H / 3 + 2, "%4.2f"},
        {in.Tm, 1.0 / 750, H, 2 * H / 3 + 2, 2 * H / 3 + 15, 2 * H / 3 + 2, "%3.0f"},
    }};
    const int barW = 30 * W / 1000;
    for (const Band& band : bands) {
        for (std::size_t i = 0; i < kPipeCount; ++i) {
            // Sixteen steps of W / 18 after a margin of W / 9: with W = 900 the bars start at 100,
            // 150 and so on to 850, and the last one, 27 wide, ends at 877.
            const int left = static_cast<int>(i) * W / 18 + W / 9;
            const double value = band.values[i];
            const int top = BarTop(H, value, band.factor, band.bottom, band.upper);
            dc.SetPen(kWhitePen);
            dc.SetBrush(kWhiteBrush);
            // The white part covers whatever stood above the bar, from the top of the band down,
            // so the value has to be written after it.
            dc.Rectangle({left, band.upper, left + barW, top - 1});
            dc.SetPen(kGreenPen);
            dc.SetBrush(kGreenBrush);
            dc.Rectangle({left, top, left + barW, band.bottom});
            dc.SetTextColor(kGreen);
            dc.Text(left, band.valueY, format(band.format, value));
        }
        dc.SetTextColor(kBlack);
        // The names stand at the top of the band, where the white rectangles begin, and would be
        // painted over if they were drawn before the bars.
        for (std::size_t k = 0; k < kPipeCount; ++k)
            dc.Text(static_cast<int>(k) * W / 18 + W / 9, band.nameY, std::string(kPipeNames[k]));
    }
}

void drawParameters(DrawContext& dc, int W, int H, const GuidanceInputs& in, const GuidanceOutputs& out)
{
    // The page is twenty columns wide: two for captions, sixteen for pipes, two for units. With W
    // = 1000 a column is 50, the pipes run from 100 to 900 and the units from there to 1000.
    const int colW = ColumnWidth(W);
    const int rowH = ParameterRowHeight(H);
    const auto rowY = [rowH](int r) { return rowH / 4 + r * rowH; };
    const auto columnX = [colW](std::size_t k) { return (static_cast<int>(k) + 2) * colW + colW / 8; };

    dc.SetPen(kGreyPen);
    dc.SetBrush(kGreyBrush);
    dc.Rectangle({0, 0, 2 * colW, H});
    dc.Rectangle({0, 0, W, rowH});
    dc.SetBackground(true, kGrey);
    dc.SetPen(kBlackPen);
    for (const TableRow& row : kTableRows)
        if (row.caption)
            dc.Text(W / 200, rowY(row.row), row.caption);
    for (int k = 0; k < static_cast<int>(kPipeCount); ++k)
        dc.Line({(k + 2) * colW, 0}, {(k + 2) * colW, H});
    dc.SetTextColor(kBlack);
    for (std::size_t k = 0; k < kPipeCount; ++k)
        dc.Text(columnX(k), rowH / 4, std::string(kPipeNames[k]));

    dc.SetBackground(true, kWhite);
    dc.SetTextColor(kGreen);
    // The order has to match rows 1 to 4 of kTableRows, because the index plus one is the row; row
    // 5 stays empty and the results follow in rows 6 and 7.
    const std::array<const PipeValues*, 4> inputs = {&in.Pd, &in.Ps, &in.Th, &in.Tm};
    for (std::size_t k = 0; k < kPipeCount; ++k)
        for (std::size_t r = 0; r < inputs.size(); ++r)
            dc.Text(columnX(k), rowY(static_cast<int>(r) + 1), format("%4.0f", (*inputs[r])[k]));
    dc.SetTextColor(kBlack);
    for (std::size_t k = 0; k < kPipeCount; ++k) {
        dc.Text(columnX(k), rowY(6), format("%4.1f", out.V[k]));
        dc.Text(columnX(k), rowY(7), format("%4.2f", out.C[k]));
    }

    dc.SetBackground(true, kGrey);
    dc.SetTextColor(kBlack);
    dc.SetPen(kBlackPen);
    dc.SetBrush(kGreyBrush);
    dc.Rectangle({W - 2 * colW, 0, W, H});
    for (const TableRow& row : kTableRows)
        dc.Text(W - (5 * colW) / 4, rowY(row.row), row.unit);
    // The rules come last, since the grey rectangles of the caption and unit columns would cover
    // them.
    for (int r = 1; r <= 15; ++r)
        dc.Line({0, r * rowH}, {W, r * rowH});
}

} // namespace

PageExtent DrawingExtent(bool rasterDisplay, int clientWidth, int clientHeight)
{
    if (!rasterDisplay)
        return {kPrintWidth, kPrintHeight};
    return {clientWidth, clientHeight};
}

int ColumnWidth(int W) { return std::max(W / 20, 35); }
int RowHeight(int H) { return H / 15; }
int ParameterRowHeight(int H) { return std::max(RowHeight(H), 30); }

int BarTop(int H, double value, double factor, int bottom, int upper)
{
    double height = static_cast<double>(H) * value * factor;
    // This has to come before the limiting: std::clamp lets NaN through, and converting NaN to int
    // is undefined.
    if (std::isnan(height))
        height = 0;
    // Far beyond any page either way: the bar is limited below, or lies below its band.
    height = std::clamp(height, -1e9, 1e9);
    // With H = 600, bottom = 200 and factor 1 / 150, a velocity of 20.1 gives a height of 80.4,
    // cut to 80, and a top of 120; a velocity of 60 would end above the band and is held at
    // `upper`.
    const int top = bottom - static_cast<int>(height);
    return top < upper ? upper : top;
}

void DrawGuidancePage(DrawContext& dc, GuidancePage page, PageExtent extent, const GuidanceInputs& in,
                      const GuidanceOutputs& out)
{
    const int W = extent.W;
    const int H = extent.H;
    dc.SetPen(kBlackPen);
    dc.SetBrush(kWhiteBrush);
    // drawParameters writes its row captions before it sets a text colour of its own, so they rely
    // on this black.
    dc.SetTextColor(kBlack);
    dc.SetBackground(true, kWhite);
    dc.Polyline({{-2, -2}, {W + 1, -2}, {W + 1, H + 1}, {-2, H + 1}, {-2, -2}});
    if (page == GuidancePage::Chart)
        drawChart(dc, W, H, in, out);
    else
        drawParameters(dc, W, H, in, out);
}

} // namespace dcs::combustion
