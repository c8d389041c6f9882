// Exchange of the field kinds of the picture object records that the archive has no call for:
// floats as their 4 stored bytes, colours, points and rectangles (as 16-byte blocks), and counts
// that must fit the arrays they size.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/geometry.h"

namespace dcs::graphics {

// The float's 4 bytes, neither converted nor rounded.
void ExchangeFloat(CArchive& ar, float& v);
void ExchangeColour(CArchive& ar, Color& v);
// Geometry that the object computes with: loading refuses coordinates beyond kMaxStoredCoordinate.
void ExchangePoint(CArchive& ar, CPoint& p);
void ExchangeRect(CArchive& ar, CRect& r);
// Rectangles and pairs that are only kept (no computation reads them): loaded as stored.
void ExchangeRawPoint(CArchive& ar, CPoint& p);
void ExchangeRawRect(CArchive& ar, CRect& r);
// An int32 count; loading refuses a value outside [min, max] (`what` names it in the error).
void ExchangeCount(CArchive& ar, int& count, int min, int max, const char* what);
// Loading: refuses a coordinate read at `at` that lies beyond kMaxStoredCoordinate.
void CheckLoadedCoordinate(CArchive& ar, int v, std::size_t at);
// An int field that a date marker may precede in newer records. Loading: `marked` tells whether
// the int read was the marker (the field then follows). Storing: the marker first when `marked`.
void ExchangeMarkedInt(CArchive& ar, int& value, int marker, bool& marked);
// Loading: refuses a count read at `at` that lies outside [min, max].
void CheckLoadedCount(CArchive& ar, int count, int min, int max, const char* what, std::size_t at);

} // namespace dcs::graphics
