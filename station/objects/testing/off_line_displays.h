// A numeric display and a switch of station 1 on opaque boxes whose off-line texts (the point name,
// the caption stored second) are far longer than what they show on line, and a picture of both
// among what their off-line texts cover, for the tests of windows whose station comes back on line.
#pragma once

#include "graphics/model/object_list.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "station/objects/data.h"
#include "station/objects/switch.h"
#include "station/objects/testing/station_fixture.h"

namespace dcs::station::test {

// AI `number` at `origin` as "%5.1f" in yellow on black, 宋体 of height 20; off line
// "LAB10CP001 通讯中断".
void SetLongOffLineValue(CData& d, CPoint origin, int number);
// DI `number` at `origin`: "停止" in white on red, "运行" in black on blue, 宋体 of height 20; off
// line "LAB10AP001XB01".
void SetLongOffLineSwitch(CSwitch& s, CPoint origin, int number);

// A white label "远方" at `at` on `colour` (an opaque text, which a window that redraws its labels
// on every tick draws alike each time); `background` is the picture's. The station's class or
// PelmonB's.
template <class Text>
std::shared_ptr<Text> OpaqueLabel(CPoint at, Color colour, Color background)
{
    auto t = Placed<Text>(graphics::type_code::CText, {at.x, at.y, at.x + 40, at.y + 20}, background);
    t->text = "远方";
    t->fontChosen = 1;
    t->font.height = 20;
    t->faceName = "宋体";
    t->textColour = Rgb(255, 255, 255);
    t->backgroundColour = colour;
    t->transparent = 0;
    return t;
}

// On a blue panel (200, 40, 800, 200): the switch of DI 1 (SetLongOffLineSwitch) at (540, 58) and
// the value of AI 1 (SetLongOffLineValue) at (231, 98), each with a label (OpaqueLabel) that its
// text off line covers, and a one-pixel yellow frame 2 units around `cell` (where the value's text
// stands on line); last, another switch of DI 1 at (420, 240) on the picture's background
// (`background`). The station's classes or PelmonB's.
template <class Panel, class Switch, class Data, class Text>
graphics::DrawObjectList DisplaysOnAPanel(const CRect& cell, Color background)
{
    namespace code = graphics::type_code;
    auto panel = Placed<Panel>(code::CSolidRect, {200, 40, 800, 200}, background);
    panel->fillColour = panel->borderColour = Rgb(0, 64, 160);
    auto s = Placed<Switch>(code::CSwitch, {}, background);
    SetLongOffLineSwitch(*s, {540, 58}, 1);
    auto d = Placed<Data>(code::CData, {}, background);
    SetLongOffLineValue(*d, {231, 98}, 1);
    auto frame = Placed<Panel>(code::CSolidRect, graphics::InflateRect(cell, 2, 2), background);
    frame->borderColour = Rgb(255, 255, 0);
    frame->fillMode = 1;
    frame->fillStyle = 6; // no fill
    auto outside = Placed<Switch>(code::CSwitch, {}, background);
    SetLongOffLineSwitch(*outside, {420, 240}, 1);
    return {panel, s, d, frame, OpaqueLabel<Text>({330, 100}, panel->fillColour, background),
            OpaqueLabel<Text>({600, 60}, panel->fillColour, background), outside};
}

} // namespace dcs::station::test
