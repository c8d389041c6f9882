// The palette's cells worked out by hand, the colour combo's table and what a palette pick gives
// each kind of object.
#include "graphic_editor/doc/colour_tables.h"
#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/line.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

TEST(PaletteCells, GreysAndTheColourCube)
{
    struct Case {
        int column, row;
        int red, green, blue;
    };
    const Case cases[] = {
        {0, 0, 255, 255, 255}, {0, 10, 23, 23, 23},   {0, 11, 0, 0, 0},
        {1, 0, 0, 0, 0},       {2, 0, 0, 0, 51},      {6, 5, 0, 255, 255},
        {7, 0, 51, 0, 0},      {13, 3, 102, 153, 0},  {18, 5, 102, 255, 255},
        {1, 6, 153, 0, 0},     {18, 11, 255, 255, 255}, {12, 7, 204, 51, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteCellColour(c.column, c.row), Rgb(c.red, c.green, c.blue)) << c.column << "," << c.row;
}

TEST(ColourCombo, SixteenFixedColours)
{
    const auto& c = ComboColours();
    EXPECT_EQ(c[1], 0x000080u) << "dark red";
    EXPECT_EQ(c[9], 0x0000FFu) << "red";
    EXPECT_EQ(c[12], 0xFF0000u) << "blue";
    EXPECT_EQ(c[15], 0xFFFFFFu);
}

TEST(PalettePick, ColoursByTypeCode)
{
    const Color fore = 0x123456, fill = 0x654321;
    CLine line(0, 0, 10, 10, 0, 1);
    line.typeCode = type_code::CLine;
    ASSERT_TRUE(ApplyPaletteColours(line, fore, fill));
    EXPECT_EQ(line.lineColours[0], fore);
    EXPECT_EQ(line.lineColours[1], 0u);

    CHolEllipse outline(CRect{0, 0, 10, 10}, 0, 1);
    outline.typeCode = type_code::CHolEllipse;
    ASSERT_TRUE(ApplyPaletteColours(outline, fore, fill));
    EXPECT_EQ(outline.lineColours[0], fore);

    CFoldLine polyline;
    polyline.typeCode = type_code::CFoldLine;
    ASSERT_TRUE(ApplyPaletteColours(polyline, fore, fill));
    EXPECT_EQ(polyline.lineColour, fore);

    CSolidRect filled(CRect{0, 0, 10, 10}, 0, 0, 1);
    filled.typeCode = type_code::CSolidRect;
    ASSERT_TRUE(ApplyPaletteColours(filled, fore, fill));
    EXPECT_EQ(filled.borderColour, fore);
    EXPECT_EQ(filled.fillColour, fill);

    CSolSector shape3d(CRect{0, 0, 10, 10}, 0, 0, 1);
    shape3d.typeCode = type_code::CSolSector;
    ASSERT_TRUE(ApplyPaletteColours(shape3d, fore, fill));
    EXPECT_EQ(shape3d.borderColour, fore);
    EXPECT_EQ(shape3d.fillColour, fill);

    CText text;
    text.typeCode = type_code::CText;
    ASSERT_TRUE(ApplyPaletteColours(text, fore, fill));
    EXPECT_EQ(text.textColour, fore);
    EXPECT_EQ(text.backgroundColour, fill);

    CGroup group;
    group.typeCode = type_code::CGroup;
    EXPECT_FALSE(ApplyPaletteColours(group, fore, fill));
}

} // namespace
} // namespace dcs::graphics
