// The type-code table of the picture objects.
#include "graphics/model/type_codes.h"

#include <algorithm>
#include <array>

namespace dcs::graphics {

namespace {

// Keeps one constant table that pairs each type code with its class name and caption, and hands it
// out whole or searched by code. The table lives for the whole run, so the span and the entry
// pointers stay valid and callers own nothing.
constexpr std::array<TypeCodeEntry, 26> kTable{{
    {1, "CLine", "直线"},
    {2, "CSolidRect", "矩形"},
    {3, "CHollowRect", "空矩形"},
    {4, "CSolRoundRect", "实圆角矩形"},
    {5, "CHolRoundRect", "圆角矩形"},
    {6, "CSolEllipse", "实椭圆"},
    {7, "CHolEllipse", "椭圆"},
    {8, "CSolSector", "实扇形"},
    {9, "CHolSector", "扇形"},
    {10, "CSolPolygon", "实多边形"},
    {11, "CHolPolygon", "多边形"},
    {12, "CFoldLine", "折线"},
    {13, "CText", "文字"},
    {14, "CClock", "时钟"},
    {15, "CData", "动态点"},
    {16, "CBar", "棒图"},
    {17, "CNewRtCurve", "实时曲线"},
    {19, "CXYCurve", "XY关系曲线"},
    {20, "CQVButton", "按钮"},
    {21, "CAlarm", "报警"},
    {24, "CGroup", "组"},
    {25, "CHot", "热点"},
    {26, "CSwitch", "开关量"},
    {27, "CPointer", "指针"},
    {28, "CMyBitmap", "位图"},
    {40, "CCondPopDlg", "条件弹出"},
}};

} // namespace

std::span<const TypeCodeEntry> TypeCodeTable() { return kTable; }

const TypeCodeEntry* FindTypeCode(int code)
{
    // The codes have gaps, so a code is no index: code 19 sits at index 17. Code 18 has no row,
    // runs to the end and gives null.
    auto it = std::find_if(kTable.begin(), kTable.end(), [code](const TypeCodeEntry& e) { return e.code == code; });
    return it == kTable.end() ? nullptr : &*it;
}

} // namespace dcs::graphics
