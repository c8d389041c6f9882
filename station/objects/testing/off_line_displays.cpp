// The displays with long off-line texts.
#include "station/objects/testing/off_line_displays.h"

#include "graphics/model/type_codes.h"

namespace dcs::station::test {

namespace {

// Turns a given value display or switch into one whose off-line text is far longer than its
// on-line text. Both setters let place fill the shared fields, overwriting any earlier position
// and binding, and then add their own texts and colours.
constexpr const char* kLongName = "LAB10CP001 通讯中断";

template <class T>
void place(T& o, int typeCode, CPoint origin, int kind, int number)
{
    o.typeCode = typeCode;
    o.station = 1;
    o.pointKind = kind;
    o.pointNumber = number;
    o.textOrigin = origin;
    o.shapeRect = o.position = {origin.x, origin.y, origin.x + 10, origin.y + 10};
    o.font.height = 20;
    o.font.faceName = "宋体";
    o.transparent = 0;
}

} // namespace

void SetLongOffLineValue(CData& d, CPoint origin, int number)
{
    place(d, graphics::type_code::CData, origin, 0, number);
    // Both names hold the long text, so the off-line text is the same whichever of them is drawn.
    d.pointName = d.caption2 = kLongName;
    d.valueFormat = "%5.1f";
    d.textColour = Rgb(255, 255, 0);
    d.backgroundColour = Rgb(0, 0, 0);
}

void SetLongOffLineSwitch(CSwitch& s, CPoint origin, int number)
{
    place(s, graphics::type_code::CSwitch, origin, 4, number);
    s.pointName = "LAB10AP001XB01";
    s.text0 = "停止";
    s.text1 = "运行";
    s.text0Colour = Rgb(255, 255, 255);
    s.text1Colour = Rgb(0, 0, 0);
    s.background0 = Rgb(200, 0, 0);
    s.background1 = Rgb(0, 0, 255);
}

} // namespace dcs::station::test
