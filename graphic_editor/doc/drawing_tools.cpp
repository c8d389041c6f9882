// The tool and creation tables and the placement rules.
#include "graphic_editor/doc/drawing_tools.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dcs::graphics {

namespace {

using E = ToolEffect;

// Read in two ways: ToolCommands hands out the whole array as a view, FindToolCommand a pointer to
// one row. Both refer to static data, so callers may keep them. Two commands, 32834 and 32848,
// share kAreaSelect, so a tool code does not lead back to a single command.
constexpr ToolCommand kToolCommands[] = {
    {32785, "选中", tool::kSelect, E::HideCaret},
    {32834, "全选", tool::kAreaSelect, E::None},
    {32848, "部分选中", tool::kAreaSelect, E::None},
    {32786, "直线", tool::kLine, E::SolidLine},
    {32787, "矩形", tool::kSolidRect, E::SolidFill},
    {32788, "矩形\n矩形", tool::kHollowRect, E::None},
    {32789, "圆角矩形", tool::kSolRoundRect, E::CornerDialog},
    {32790, "圆角矩形\n圆角矩形", tool::kHolRoundRect, E::CornerDialog},
    {32791, "椭圆", tool::kSolEllipse, E::SolidFill},
    {32792, "椭圆\n椭圆", tool::kHolEllipse, E::None},
    {32793, "扇形", tool::kSolSector, E::SolidFill},
    {32794, "扇形\n扇形", tool::kHolSector, E::None},
    {32795, "多边形", tool::kSolPolygon, E::SolidFillVertices},
    {32796, "多边形\n多边形", tool::kHolPolygon, E::NoVertices},
    {32797, "折线", tool::kFoldLine, E::NoVertices},
    {32799, "文字", tool::kText, E::StartText},
    {32800, "时钟", tool::kClock, E::None},
    {32801, "动态数据", tool::kData, E::DataFormat},
    {32802, "棒图", tool::kBar, E::None},
    {32803, "实时曲线", tool::kTrendCurve, E::None},
    {32804, "历史曲线\n历史曲线", tool::kHistoryCurve, E::None},
    {32805, "XY关系曲线", tool::kXYCurve, E::None},
    {32806, "按钮", tool::kButton, E::ButtonSeeds},
    {32807, "报警窗口", tool::kAlarm, E::None},
    {32868, "热点\n热点", tool::kHotSpot, E::None},
    {32869, "开关量\n开关量", tool::kSwitch, E::None},
    {32870, "指针\n指针", tool::kPointer, E::None},
    {32898, "弹出对话框\n弹出对话框", tool::kPopup, E::None},
    {32908, "七段数码管\n七段数码管", tool::kSevenSegment, E::None},
};

using P = Placement;

// code, class, kind name, placement, small, default size, captures, owner view, background, undo,
// invalidates
constexpr CreationRow kCreationTable[] = {
    {type_code::CLine, "CLine", "直线", P::Line, 3, {0, 0}, true, true, true, true, false},
    {type_code::CSolidRect, "CSolidRect", "矩形", P::SquareRect, 3, {0, 0}, true, true, true, true, false},
    {type_code::CHollowRect, "CHollowRect", "空矩形", P::NonEmptyRect, 0, {0, 0}, true, false, true, false, false},
    {type_code::CSolRoundRect, "CSolRoundRect", "实圆角矩形", P::Rect, 3, {0, 0}, true, true, true, true, false},
    {type_code::CHolRoundRect, "CHolRoundRect", "圆角矩形", P::NonEmptyRect, 0, {0, 0}, true, false, true, false, false},
    {type_code::CSolEllipse, "CSolEllipse", "实椭圆", P::SquareRect, 3, {0, 0}, true, true, true, true, false},
    {type_code::CHolEllipse, "CHolEllipse", "椭圆", P::NonEmptyRect, 0, {0, 0}, true, false, true, false, false},
    {type_code::CSolSector, "CSolSector", "实扇形", P::NonEmptyRect, 0, {0, 0}, true, true, true, true, false},
    {type_code::CHolSector, "CHolSector", "扇形", P::NonEmptyRect, 0, {0, 0}, true, false, true, false, false},
    {type_code::CSolPolygon, "CSolPolygon", "实多边形", P::Vertices, 0, {0, 0}, false, true, true, true, false},
    {type_code::CHolPolygon, "CHolPolygon", "多边形", P::Vertices, 0, {0, 0}, false, true, true, false, false},
    {type_code::CFoldLine, "CFoldLine", "折线", P::Vertices, 0, {0, 0}, false, true, true, true, false},
    {type_code::CText, "CText", "文字", P::Text, 0, {0, 0}, false, true, false, true, true},
    {type_code::CClock, "CClock", "时钟", P::AtRelease, 0, {0, 0}, false, true, false, true, true},
    {type_code::CData, "CData", "动态点", P::AtRelease, 0, {0, 0}, false, true, false, true, true},
    {type_code::CBar, "CBar", "棒图", P::RectOrDefault, 10, {20, 100}, true, true, false, true, false},
    {type_code::CNewRtCurve, "CNewRtCurve", "实时曲线", P::RectOrDefault, 20, {300, 200}, false, true, true, true, false},
    {type_code::CXYCurve, "CXYCurve", "XY关系曲线", P::RectOrDefault, 20, {300, 200}, false, true, true, true, true},
    {type_code::CQVButton, "CQVButton", "按钮", P::RectOrDefault, 10, {50, 30}, false, true, false, true, false},
    {type_code::CAlarm, "CAlarm", "报警", P::AlarmRect, 10, {0, 0}, true, true, false, true, false},
    {type_code::CHot, "CHot", "热点", P::RectOrClickSize, 0, {30, 30}, true, true, false, true, false},
    {type_code::CSwitch, "CSwitch", "开关量", P::AtRelease, 0, {0, 0}, false, true, false, true, true},
    {type_code::CPointer, "CPointer", "指针", P::RectOrDefault, 10, {20, 20}, true, true, false, true, false},
    {type_code::CMyBitmap, "CMyBitmap", "位图", P::Inserted, 0, {0, 0}, false, true, true, true, true},
    {type_code::CCondPopDlg, "CCondPopDlg", "条件弹出", P::RectOrClickSize, 0, {30, 30}, true, true, false, true, false},
};

// One short axis is enough: with small 3, a drag of 50 by 2 counts as small. With small 0 the
// answer is always false, because a distance is never below 0.
bool IsSmall(CPoint press, CPoint release, int small)
{
    // The comparison is strict, so a move of exactly small units in both axes is large enough.
    return std::abs(release.x - press.x) < small || std::abs(release.y - press.y) < small;
}

// The two points may be opposite corners in any order: (10, 40) and (30, 20) give left 10, top 20,
// right 30, bottom 40.
CRect Spanned(CPoint a, CPoint b) { return NormalizeRect({a.x, a.y, b.x, b.y}); }

// The point becomes the left top corner. A bar of default size 20 by 100 placed at (50, 60) covers
// {50, 60, 70, 160}.
CRect AtPoint(CPoint p, CPoint size) { return {p.x, p.y, p.x + size.x, p.y + size.y}; }

} // namespace

std::span<const ToolCommand> ToolCommands() { return kToolCommands; }

const ToolCommand* FindToolCommand(int command)
{
    for (const ToolCommand& c : kToolCommands)
        if (c.command == command)
            return &c;
    // A command that chooses no tool ends here, so callers must test for null before they read a
    // row.
    return nullptr;
}

std::span<const CreationRow> CreationTable() { return kCreationTable; }

// The key is the object's type code from type_code, not the tool code of the tool namespace. Null
// means the kind has no creation row.
const CreationRow* FindCreationRow(int code)
{
    for (const CreationRow& r : kCreationTable)
        if (r.code == code)
            return &r;
    return nullptr;
}

CPoint ShiftLineEnd(CPoint start, CPoint end)
{
    // Absolute distances keep the angle between 0 and a right angle, so one threshold serves drags
    // in all four directions.
    const double width = std::abs(end.x - start.x);
    const double height = std::abs(end.y - start.y);
    // atan2 copes with a width of 0, where a division would not. The constant lies just below a
    // quarter of pi, so an exact diagonal such as 10 by 10 turns vertical. From (0, 0) to (10, 4)
    // the angle is about 0.38 and the end becomes (10, 0).
    if (std::atan2(height, width) >= 0.78539815)
        return {start.x, end.y};
    return {end.x, start.y};
}

int DragQuadrant(CPoint press, CPoint release)
{
    // An axis without movement counts as right or down, so a press and release at one point give
    // quadrant 1. From (50, 50) to (80, 20) is right but not down, which gives 3.
    const bool right = release.x >= press.x;
    const bool down = release.y >= press.y;
    if (right)
        return down ? 1 : 3;
    return down ? 4 : 2;
}

// An empty result has two meanings: the drag was cancelled, or the kind is not placed by a drag at
// all. Only row.placement tells them apart.
std::optional<CRect> PlacedRect(const CreationRow& row, CPoint press, CPoint release, bool shiftOnly)
{
    const CRect dragged = Spanned(press, release);
    switch (row.placement) {
    case Placement::Line:
        // Both axes must be short here, unlike in IsSmall, which would reject a level line of 50
        // by 0.
        if (std::abs(release.x - press.x) < row.small && std::abs(release.y - press.y) < row.small)
            return std::nullopt;
        // The rectangle is normalised and no longer shows which way the line runs. That has to
        // come from the press and release points.
        return Spanned(press, shiftOnly ? ShiftLineEnd(press, release) : release);
    case Placement::SquareRect:
    case Placement::Rect: {
        if (IsSmall(press, release, row.small))
            return std::nullopt;
        CRect r = dragged;
        // Both kinds share the smallness test, but only SquareRect obeys Shift.
        if (shiftOnly && row.placement == Placement::SquareRect) {
            // The shorter side wins and the left top corner of the normalised rectangle stays put,
            // not the press point. Press (100, 100) and release (60, 40) span {60, 40, 100, 100},
            // and the square is {60, 40, 100, 80}.
            const int side = std::min(RectWidth(r), RectHeight(r));
            r.right = r.left + side;
            r.bottom = r.top + side;
        }
        return r;
    }
    case Placement::NonEmptyRect:
        if (RectWidth(dragged) == 0 || RectHeight(dragged) == 0)
            return std::nullopt;
        return dragged;
    case Placement::RectOrDefault:
        // The default size replaces the whole drag, even when one axis was long: a bar dragged 5
        // by 200 becomes 20 by 100 from the press point.
        return IsSmall(press, release, row.small) ? AtPoint(press, row.defaultSize) : dragged;
    case Placement::RectOrClickSize:
        // Only an exact click gives the default size. A drag of a single unit is taken as drawn.
        return press == release ? AtPoint(press, row.defaultSize) : dragged;
    case Placement::AlarmRect:
        if (IsSmall(press, release, row.small))
            return std::nullopt;
        // Left and right are both the press x, and only the y values are sorted. The release x
        // counts for the smallness test alone.
        return CRect{press.x, std::min(press.y, release.y), press.x, std::max(press.y, release.y)};
    case Placement::AtRelease:
        return CRect{release.x, release.y, release.x, release.y};
    case Placement::Vertices:
    case Placement::Text:
    case Placement::Inserted:
        return std::nullopt;
    }
    // Reached only with a value outside the enumeration, since the cases above all return.
    return std::nullopt;
}

LogFont CreationFont(const DrawingAttributes& a)
{
    // Only the value 1 selects the chosen font, which is then returned whole. With any other value
    // logFont is ignored.
    if (a.fontChosen == 1)
        return a.logFont;
    // Fields not assigned below keep the defaults of LogFont.
    LogFont f;
    f.height = 20;
    f.weight = 400;
    f.charSet = 0;
    f.pitchAndFamily = 0x20;
    f.faceName = "Arial";
    return f;
}

} // namespace dcs::graphics
