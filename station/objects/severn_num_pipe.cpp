// The station's seven-segment digit: digit choice, segments and drawing.
#include "station/objects/severn_num_pipe.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace dcs::station {

// Turns the bound value into one decimal digit and paints it as seven polygons. The tick needs
// UpdateInputs first, then picks the digit, keeps it in lastDigit and draws; a full repaint draws
// lastDigit without looking at the value again. Digit choice, geometry and lit bits are free
// functions, tied together by the common segment order.
DCS_IMPLEMENT_SERIAL(CSevernNumPipe, &graphics::CSevernNumPipe::classCRuntime, 1)

namespace {

std::string fixed4(int width, double v)
{
    // 400 characters hold any double in this format, whose longest form has 309 integer digits;
    // the clamp covers an error return and a would-be length beyond the buffer.
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%*.4f", width, v);
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

// A digit character's number; a blank, a sign or anything else gives 0.
int digitOf(const std::string& text, std::size_t at)
{
    if (at >= text.size() || text[at] < '0' || text[at] > '9')
        return 0;
    return text[at] - '0';
}

} // namespace

int SevenSegmentDigit(double v, int position, int last)
{
    if (position < 0 || position > 9)
        return last;
    if (position >= 6) {
        // Finding the dot makes the number of integer digits irrelevant: 123.4567 at position 7
        // reads the second decimal, 5. Infinity and NaN print without a dot and give 0.
        const std::string text = fixed4(10, v);
        const std::size_t dot = text.find('.');
        return dot == std::string::npos ? 0 : digitOf(text, dot + 1 + static_cast<std::size_t>(position - 6));
    }
    // The first magnitude the value reaches picks the width: at least 100000 "%10.4f", 10000
    // "%9.4f" ... at least 0 "%5.4f"; the position counts from the hundred-thousands.
    static constexpr double kFloors[6] = {100000.0, 10000.0, 1000.0, 100.0, 10.0, 0.0};
    for (int j = 0; j < 6; ++j) {
        // The width is one less than the printed length, so no blanks lead and index 0 is the
        // first digit. For 123.4567, j is 3: position 2 gives 0, position 3 gives 1 and position 5
        // gives 3.
        if (v >= kFloors[j])
            return position < j ? 0 : digitOf(fixed4(10 - j, v), static_cast<std::size_t>(position - j));
    }
    // Reached by negative values and NaN, which pass no floor; this concerns the integer positions
    // only.
    return 0;
}

std::array<std::vector<CPoint>, 7> SevenSegments(const CRect& c)
{
    const int L = c.left, T = c.top, R = c.right, B = c.bottom;
    // Bar thickness, half height and half thickness: a cell 60 wide and 120 high gives t = 10, H =
    // 60, s = 5. The 2-pixel insets keep neighbouring segments apart.
    const int t = std::min(B - T, R - L) / 6, H = (B - T) / 2, s = t / 2;
    return {{
        {{L + 2, T}, {R - 2, T}, {R - t - 2, T + t}, {L + t + 2, T + t}},
        {{R - t, T + 2 + t}, {R, T + 2}, {R, T + H - 2}, {R - t, T + H - t - 2}},
        {{R - t, T + H + t + 2}, {R, T + H + 2}, {R, B - 2}, {R - t, B - t - 2}},
        {{L + t + 2, B - t}, {R - t - 2, B - t}, {R - 2, B}, {L + 2, B}},
        {{L, T + H + 2}, {L + t, T + H + t + 2}, {L + t, B - t - 2}, {L, B - 2}},
        {{L, T + 2}, {L + t, T + 2 + t}, {L + t, T + H - t - 2}, {L, T + H - 2}},
        {{L + 2, T + H}, {L + s + 2, T + H - s - 1}, {R - s - 2, T + H - s - 1}, {R - 2, T + H},
         {R - s - 2, T + H + s + 1}, {L + s + 2, T + H + s + 1}},
    }};
}

unsigned LitSegments(int digit)
{
    // Bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left, 5 upper left, 6 middle.
    static constexpr unsigned kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    return digit >= 0 && digit <= 9 ? kDigits[digit] : 0x7F;
}

void CSevernNumPipe::UpdateInputs(const StationInputs& in)
{
    value = static_cast<float>(in.Value(pointKind, pointNumber));
}

void CSevernNumPipe::DrawDynamic(DrawContext& dc)
{
    // Passing the previous digit in lets a position outside 0 to 9 keep what is shown.
    lastDigit = static_cast<std::int16_t>(SevenSegmentDigit(value, digitPosition, lastDigit));
    DrawDigit(dc);
}

void CSevernNumPipe::Draw(DrawContext& dc)
{
    DrawDigit(dc);
    if (selected == 1)
        InvertHandles(dc);
}

void CSevernNumPipe::DrawDigit(DrawContext& dc)
{
    const auto segments = SevenSegments(shapeRect);
    const unsigned lit = LitSegments(lastDigit);
    dc.FillRect(shapeRect, backgroundColour);
    dc.Save();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Color c = (lit >> i) & 1U ? litColour : unlitColour;
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, c});
        dc.SetBrush(LogBrush{BS_SOLID, c, 0});
        dc.Polygon(segments[i]);
    }
    dc.Restore();
}

} // namespace dcs::station
