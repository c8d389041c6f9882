// Exchange of floats, colours, points, rectangles and checked counts of the picture records.
#include "graphics/model/record_io.h"

#include "graphics/model/picture_geometry.h"

#include <bit>
#include <cstdint>
#include <string>

namespace dcs::graphics {

namespace {

// Moves single fields between a picture record and memory, one function serving both directions,
// with the archive's mode choosing between reading and writing. The checked functions note the
// offset before the read and test the value after it, so an error points at the start of the bad
// field. When storing, the checks do nothing and values go out as they are.
void checkCoordinate(CArchive& ar, int v, std::size_t at) { CheckLoadedCoordinate(ar, v, at); }

} // namespace

void CheckLoadedCoordinate(CArchive& ar, int v, std::size_t at)
{
    // Both limits themselves are accepted.
    if (ar.IsLoading() && (v < -kMaxStoredCoordinate || v > kMaxStoredCoordinate))
        ar.FailAt(ArchiveError::Kind::BadValue, "coordinate " + std::to_string(v) + " lies beyond any picture", at);
}

// Loading the marker and then 7 gives 7 with marked true; loading 7 alone gives 7 with marked
// false. A value equal to the marker must not be stored unmarked, since loading would take it for
// the marker and read the next field as the value.
void ExchangeMarkedInt(CArchive& ar, int& value, int marker, bool& marked)
{
    if (ar.IsStoring()) {
        if (marked)
            ar.WriteInt(marker);
        ar.WriteInt(value);
        return;
    }
    value = ar.ReadInt();
    marked = value == marker;
    if (marked)
        value = ar.ReadInt();
}

void ExchangeFloat(CArchive& ar, float& v)
{
    if (ar.IsLoading())
        v = std::bit_cast<float>(ar.ReadDWord());
    else
        ar.WriteDWord(std::bit_cast<std::uint32_t>(v));
}

void ExchangeColour(CArchive& ar, Color& v)
{
    if (ar.IsLoading())
        v = ar.ReadDWord();
    else
        ar.WriteDWord(v);
}

void ExchangeRawPoint(CArchive& ar, CPoint& p) { ar.ExchangeAll(p.x, p.y); }

void ExchangeRawRect(CArchive& ar, CRect& r) { ar.ExchangeAll(r.left, r.top, r.right, r.bottom); }

void ExchangePoint(CArchive& ar, CPoint& p)
{
    std::size_t at = ar.offset();
    ExchangeRawPoint(ar, p);
    if (ar.IsLoading()) {
        checkCoordinate(ar, p.x, at);
        // y starts four bytes after x; ExchangeRect counts its fields the same way.
        checkCoordinate(ar, p.y, at + 4);
    }
}

void ExchangeRect(CArchive& ar, CRect& r)
{
    std::size_t at = ar.offset();
    ExchangeRawRect(ar, r);
    if (ar.IsLoading()) {
        checkCoordinate(ar, r.left, at);
        checkCoordinate(ar, r.top, at + 4);
        checkCoordinate(ar, r.right, at + 8);
        checkCoordinate(ar, r.bottom, at + 12);
    }
}

void ExchangeCount(CArchive& ar, int& count, int min, int max, const char* what)
{
    std::size_t at = ar.offset();
    ar.Exchange(count);
    CheckLoadedCount(ar, count, min, max, what, at);
}

void CheckLoadedCount(CArchive& ar, int count, int min, int max, const char* what, std::size_t at)
{
    // Both bounds are allowed: with 0 to 5, a count of 5 passes and 6 is refused.
    if (ar.IsLoading() && (count < min || count > max))
        ar.FailAt(ArchiveError::Kind::BadValue,
                  std::string(what) + " " + std::to_string(count) + " outside " + std::to_string(min) + " to " +
                      std::to_string(max),
                  at);
}

} // namespace dcs::graphics
