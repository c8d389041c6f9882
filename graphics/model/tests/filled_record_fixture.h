// Hand-built records of the filled ellipse, rectangle, rounded rectangle and polygon with a distinct
// value in every field, in the graphics editor's form or in the operator stations' form (date
// markers and a state table in the newest or the earlier layout), and the check of those values.
#pragma once

#include "graphics/model/filled_shape.h"
#include "graphics/model/tests/record_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace dcs::graphics::test {

// The form of a filled shape's record: the editor's, or the stations' with its markers and a state
// table (all fields distinct from `tableBase` up; defaults for 0) in the newest or earlier layout.
struct Form {
    bool station = false;
    bool newest = true;
    int tableBase = 0;
};
inline constexpr Form kEditor{};
inline constexpr Form kStation{true, true, 0};

// `count` of the five ranges.
inline void filledRanges(Fixture& r, int base, bool valueFirst, int count = 5)
{
    for (int k = 0; k < count; ++k) {
        const int high = base / 0x10000;
        const double value = high + 0.5 + k;
        if (valueFirst)
            r.d(value).i({base + k});
        else
            r.i({base + k}).d(value);
        r.i({base / 0x10000 * 10 + k});
    }
}

inline void filledTail(Fixture& r, bool gradient)
{
    r.i({258, 259, 260}).s("t4").s("t5").i({261, 262, 0x0F0F0F, 0x111111, 263, 264}).d(9.5);
    r.i({265, 266}).d(10.25).d(11.25).i({267, 268, 13, 14, 15, 16, 269, 270, 271, 272, 273});
    if (gradient)
        r.i({274, 275});
    r.i({276, 277, 278, 279});
}

inline void writeStateTableOf(Fixture& r, const Form& form)
{
    if (form.station)
        writeStateTable(r, stateTableOf(form.tableBase), form.newest);
}

inline void expectCommon(const FilledShape& s, int borderCount = 5, int fillCount = 5)
{
    EXPECT_EQ(s.shapeRect, (CRect{5, 6, 75, 86}));
    EXPECT_EQ(s.lineWidth, 251);
    EXPECT_EQ(s.hideCondition, 252);
    EXPECT_EQ(s.hatchStyle, 253);
    EXPECT_EQ(s.borderColour, 0x0D0D0Du);
    EXPECT_EQ(s.fillColour, 0x0E0E0Eu);
    EXPECT_EQ(s.borderRangeOn, 254);
    EXPECT_EQ(s.fillRangeOn, 255);
    EXPECT_EQ(s.hideOn, 256);
    EXPECT_EQ(s.fillMode, 257);
    EXPECT_EQ(s.reservedStrings, (std::array<std::string, 5>{"s1", "s2", "s3", "t4", "t5"}));
    EXPECT_EQ(s.hideThreshold, 8.5);
    for (int k = 0; k < borderCount; ++k)
        EXPECT_EQ(s.borderRanges[static_cast<std::size_t>(k)],
                  (ColourRange{0x300000u + static_cast<Color>(k), 48.5 + k, 480 + k}));
    for (int k = 0; k < fillCount; ++k)
        EXPECT_EQ(s.fillRanges[static_cast<std::size_t>(k)],
                  (ColourRange{0x400000u + static_cast<Color>(k), 64.5 + k, 640 + k}));
    EXPECT_EQ(s.linkKind, 258);
    EXPECT_EQ(s.stateLineColourOn, 259);
    EXPECT_EQ(s.stateColourOn, 260);
    EXPECT_EQ(s.stateLineColour0, 261u);
    EXPECT_EQ(s.stateLineColour1, 262u);
    EXPECT_EQ(s.stateColour0, 0x0F0F0Fu);
    EXPECT_EQ(s.stateColour1, 0x111111u);
    EXPECT_EQ(s.hideState, 263);
    EXPECT_EQ(s.blinkCondition, 264);
    EXPECT_EQ(s.blinkThreshold, 9.5);
    EXPECT_EQ(s.blinkState, 265);
    EXPECT_EQ(s.moveOn, 266);
    EXPECT_EQ(s.moveHigh, 10.25);
    EXPECT_EQ(s.moveLow, 11.25);
    EXPECT_EQ(s.moveDistance, 267);
    EXPECT_EQ(s.moveDirection, 268);
    EXPECT_EQ(s.moveOrigin, (CRect{13, 14, 15, 16}));
    EXPECT_EQ(s.reservedFifteens, (std::array<int, 4>{269, 270, 271, 272}));
    EXPECT_EQ(s.fillStyle, 273);
    EXPECT_EQ(s.packedStation, 276);
    EXPECT_EQ(s.packedBlock, 277);
    EXPECT_EQ(s.packedType, 278);
    EXPECT_EQ(s.packedBit, 279);
}

inline Fixture ellipseRecord(int borderCount = 5, int fillCount = 5, Form form = kEditor)
{
    Fixture r;
    r.i({5, 6, 75, 86, 251, borderCount, fillCount, 252, 253, 0x0D0D0D, 0x0E0E0E});
    if (form.station)
        r.i({kNewestStateTableMarker});
    r.i({254, 255, 256, 257});
    r.s("s1").s("s2").s("s3").d(8.5);
    filledRanges(r, 0x300000, false, borderCount);
    filledRanges(r, 0x400000, false, fillCount);
    filledTail(r, true);
    writeStateTableOf(r, form);
    return r;
}

// The markers of the rectangle and the polygon: the table's before the line width, the newest
// layout's before the next field.
inline void lineWidthWithMarkers(Fixture& r, const Form& form)
{
    if (form.station)
        r.i({kStateTableMarker});
    r.i({251});
    if (form.station && form.newest)
        r.i({kNewestLayoutMarker});
}

inline Fixture rectRecord(int borderCount = 5, int fillCount = 5, Form form = kEditor)
{
    Fixture r;
    r.i({5, 6, 75, 86});
    lineWidthWithMarkers(r, form);
    r.i({borderCount, fillCount, 252, 253, 254, 255, 256, 257});
    r.s("s1").s("s2").s("s3").i({0x0D0D0D, 0x0E0E0E}).d(8.5);
    filledRanges(r, 0x300000, true, borderCount);
    filledRanges(r, 0x400000, true, fillCount);
    filledTail(r, true);
    writeStateTableOf(r, form);
    return r;
}

inline Fixture roundRectRecord(int borderCount = 5, int fillCount = 5)
{
    Fixture r;
    r.i({5, 6, 75, 86, 17, 18, 251, borderCount, fillCount, 252, 253}).f(0.625f).i({254, 255, 256, 257}).d(8.5);
    r.s("s1").s("s2").s("s3").i({0x0D0D0D, 0x0E0E0E});
    filledRanges(r, 0x300000, false, borderCount);
    filledRanges(r, 0x400000, false, fillCount);
    filledTail(r, false);
    return r;
}

inline Fixture polygonRecord(int vertexCount = 3, int borderCount = 5, int fillCount = 5, Form form = kEditor)
{
    Fixture r;
    r.i({5, 6, 75, 86});
    lineWidthWithMarkers(r, form);
    r.i({vertexCount, borderCount, fillCount, 252, 253, 0x0D0D0D, 0x0E0E0E});
    r.s("s1").s("s2").s("s3").d(8.5).i({254, 255, 256, 257});
    for (int k = 0; k < vertexCount; ++k)
        r.f(0.5f / static_cast<float>(k + 1)).f(0.25f * static_cast<float>(k % 5));
    filledRanges(r, 0x300000, true);
    filledRanges(r, 0x400000, true);
    filledTail(r, false);
    writeStateTableOf(r, form);
    return r;
}


} // namespace dcs::graphics::test
