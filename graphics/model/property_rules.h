// What the animation sheets and the animation link dialog are given before they run and what an
// object takes back after OK, as plain functions: the EditProperties of the line, the group, the
// polyline and the four filled shapes is "preset, run the dialog, apply on OK", so the dialogs only
// show and edit the data.
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/property_pages.h"

#include <string>

namespace dcs::graphics {

class CFoldLine;
class CGroup;
class CLine;
class FilledShape;

// "模拟量", "开关量", "三位开关", "打包点" for the link kinds 0 to 3; empty for any other.
std::string LinkKindName(int linkKind);
// The number that the leading decimal digits of a text give (0 when there are none).
int LeadingDecimal(const std::string& text);

// The filled shapes (sheet titled by the class). Presetting looks up second points in `db`.
void PresetFilledSheet(FilledShape& shape, DynamicSheet& sheet, const PointDatabase& db);
void ApplyFilledSheet(FilledShape& shape, const DynamicSheet& sheet, const PointDatabase& db);

// The straight line (sheet "直线属性").
void PresetLineSheet(const CLine& line, DynamicSheet& sheet);
void ApplyLineSheet(CLine& line, const DynamicSheet& sheet);

// The group (sheet "成组属性").
void PresetGroupSheet(const CGroup& group, DynamicSheet& sheet);
void ApplyGroupSheet(CGroup& group, const DynamicSheet& sheet);

// The polyline (dialog 140).
void PresetFoldLineDialog(const CFoldLine& line, AnimationLinkData& data);
void ApplyFoldLineDialog(CFoldLine& line, const AnimationLinkData& data);

// The choice of pages 221 and 222 for a stored link kind (packed point, 3, is their third choice,
// 2) and back.
int PageChoiceOfKind(int linkKind);
int KindOfPageChoice(int choice);
// A packed point kept in the point binding (lines and groups): station, number as block, kind as
// type and the name read as a decimal number as the bit.
PackedChoice PackedFromBinding(const CDraw& object);

// The point binding of an object as a page shows it, and the binding taken from a page.
PointChoice BoundPoint(const CDraw& object);
void Bind(CDraw& object, const PointChoice& point);
// The same for the settings dialogs of the animation link dialog: their browse dialog holds the
// point (the kind filter stays as the dialog sets it).
void PresetBrowse(const CDraw& object, BrowseState& browse);
void BindBrowsed(CDraw& object, const BrowseState& browse);

} // namespace dcs::graphics
