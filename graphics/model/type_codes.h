// The type codes of the picture objects with their class names and captions. The editor sets an
// object's code and both captions from this table right after it constructs the object.
#pragma once

#include <span>

namespace dcs::graphics {

namespace type_code {
inline constexpr int CLine = 1;
inline constexpr int CSolidRect = 2;
inline constexpr int CHollowRect = 3;
inline constexpr int CSolRoundRect = 4;
inline constexpr int CHolRoundRect = 5;
inline constexpr int CSolEllipse = 6;
inline constexpr int CHolEllipse = 7;
inline constexpr int CSolSector = 8;
inline constexpr int CHolSector = 9;
inline constexpr int CSolPolygon = 10;
inline constexpr int CHolPolygon = 11;
inline constexpr int CFoldLine = 12;
inline constexpr int CText = 13;
inline constexpr int CClock = 14;
inline constexpr int CData = 15;
inline constexpr int CBar = 16;
inline constexpr int CNewRtCurve = 17;
inline constexpr int CXYCurve = 19;
inline constexpr int CQVButton = 20;
inline constexpr int CAlarm = 21;
inline constexpr int CGroup = 24;
inline constexpr int CHot = 25;
inline constexpr int CSwitch = 26;
inline constexpr int CPointer = 27;
inline constexpr int CMyBitmap = 28;
inline constexpr int CCondPopDlg = 40;
} // namespace type_code

struct TypeCodeEntry {
    int code;
    const char* className;
    const char* caption; // UTF-8
};

// Every code the editor assigns, in code order.
std::span<const TypeCodeEntry> TypeCodeTable();
// The entry of a code; null for a code the editor does not assign.
const TypeCodeEntry* FindTypeCode(int code);

} // namespace dcs::graphics
