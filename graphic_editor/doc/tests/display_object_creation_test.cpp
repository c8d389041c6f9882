// The drawing tools' creation of the display objects: the measured data and clock texts, the bar's
// preview values, the alarm window's fixed width and lines, the pointer's and pop-up's colours.
#include "graphic_editor/doc/display_object_creation.h"

#include "graphic_editor/doc/colour_tables.h"

#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/cond_pop.h"
#include "graphics/model/data_object.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

template <class T>
std::unique_ptr<T> Make(int code, const DrawingAttributes& a, CRect rect)
{
    RecordingContext measure;
    CreationInput in{a, rect, TopLeft(rect), BottomRight(rect)};
    in.measure = &measure;
    const Creator& make = CreatorOf(code);
    EXPECT_TRUE(make) << code;
    auto made = make(in);
    auto* typed = dynamic_cast<T*>(made.get());
    EXPECT_TRUE(typed) << code;
    made.release();
    return std::unique_ptr<T>(typed);
}

TEST(DisplayObjectCreation, EachKindTakesItsCreationValues)
{
    DrawingAttributes a;
    a.foreColor = 0x0000FF;
    a.fillColor = 0x00FF00;
    a.backColor = 0x123456;
    a.numberFormat = "%5.4f";
    a.faceName = "宋体"; // not chosen: the objects keep "Arial"

    auto data = Make<CData>(type_code::CData, a, {100, 50, 100, 50});
    // "1.2365" in the creation font (20 high), 6 units a byte
    EXPECT_EQ(data->shapeRect, (CRect{100, 50, 136, 70}));
    EXPECT_EQ(data->position, data->shapeRect);
    EXPECT_FLOAT_EQ(data->value, 1.2365413f);
    EXPECT_EQ(data->valueFormat, "%5.4f");
    EXPECT_EQ(data->faceName, "Arial");
    EXPECT_EQ(data->font.height, 16);
    EXPECT_EQ(data->font.weight, 200);
    EXPECT_EQ(data->pointName, "AI-001");
    EXPECT_EQ(data->station, 1);

    a.numberFormat = "%s%n"; // a damaged format never reaches a data object
    EXPECT_EQ(Make<CData>(type_code::CData, a, {0, 0, 0, 0})->valueFormat, "%5.4f");

    auto bar = Make<CBar>(type_code::CBar, a, {10, 10, 30, 110});
    EXPECT_EQ(bar->previewMax, 1.6f);
    EXPECT_EQ(bar->previewMin, 0.0f);
    EXPECT_EQ(bar->value, 1.07f);
    EXPECT_EQ(bar->creationFore, 0x0000FFu);
    EXPECT_EQ(bar->creationFill, 0x00FF00u);

    // "时间" and 9 blanks: 15 bytes, 90 units; the window is 8 times as wide; 15-unit lines
    auto alarm = Make<CAlarm>(type_code::CAlarm, a, {50, 50, 50, 150});
    EXPECT_EQ(alarm->shapeRect, (CRect{50, 50, 770, 150}));
    EXPECT_EQ(alarm->lineCount, 6);
    EXPECT_EQ(alarm->stationFilter, 1);

    auto pointer = Make<CPointer>(type_code::CPointer, a, {0, 0, 20, 20});
    EXPECT_EQ(pointer->colour, 0x0000FFu);
    EXPECT_EQ(pointer->background, 0x123456u);
    EXPECT_EQ(pointer->position, (CRect{0, 0, 20, 20}));

    auto pop = Make<CCondPopDlg>(type_code::CCondPopDlg, a, {0, 0, 30, 30});
    EXPECT_EQ(pop->frameColour, 0x0000FFu);
    EXPECT_EQ(pop->windowName, "");
    EXPECT_EQ(pop->condition, 0);

    auto clock = Make<CClock>(type_code::CClock, a, {5, 6, 5, 6});
    EXPECT_EQ(clock->format, "%H:%M:%S");
    EXPECT_EQ(clock->formatIndex, 5);
    EXPECT_EQ(clock->shapeRect, (CRect{5, 6, 5 + 8 * 6, 6 + 20}));
    EXPECT_EQ(clock->textExtent, (CPoint{48, 20}));
    EXPECT_NE(clock->time.seconds, 0);
}

TEST(DisplayObjectCreation, PalettePicksColourClocksDataAndPointers)
{
    CData data(0, 0, LogFont{}, "Arial", 1, 2, "%5.4f");
    data.typeCode = type_code::CData;
    ASSERT_TRUE(ApplyPaletteColours(data, 0x0000FF, 0x00FF00));
    EXPECT_EQ(data.textColour, 0x0000FFu);
    EXPECT_EQ(data.backgroundColour, 0x00FF00u);
    CClock clock(CRect{}, 0, 0, LogFont{}, "Arial", "", 1, 2);
    clock.typeCode = type_code::CClock;
    ASSERT_TRUE(ApplyPaletteColours(clock, 0x0000FF, 0x00FF00));
    EXPECT_EQ(clock.backgroundColour, 0x00FF00u);
    CPointer pointer(CRect{0, 0, 20, 20}, 1);
    pointer.typeCode = type_code::CPointer;
    ASSERT_TRUE(ApplyPaletteColours(pointer, 0x0000FF, 0x00FF00));
    EXPECT_EQ(pointer.colour, 0x0000FFu);
    CBar bar(CRect{0, 0, 20, 100}, 1, 2, "");
    bar.typeCode = type_code::CBar;
    EXPECT_FALSE(ApplyPaletteColours(bar, 0x0000FF, 0x00FF00)) << "a bar takes no palette colours";
}

} // namespace
} // namespace dcs::graphics
