// The objects of a station window's picture by place: which of them a drawing in an area of the
// window may meet, found without walking the whole picture, for the displays that give the area
// their last drawing covered back to the picture (picture_restore.h). The objects whose places do
// not change while the picture is shown are indexed on a grid once per picture; those whose places
// do (the text displays, whose boxes follow their texts, and the groups that hold one) are looked
// at where they stand now.
#pragma once

#include "graphics/model/object_list.h"
#include "station/objects/painted_area.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dcs::station {

// What a text display (value, switch, clock) drew last; null for the other objects.
const PaintedText* ShownText(const graphics::CDraw& o);

// Whether the object is a text display or a group that holds one (at any depth).
bool HoldsTextDisplay(const graphics::CDraw& o);

// Whether the two rectangles (normalised here) share a unit.
bool RectsMeet(const CRect& a, const CRect& b);

// The rectangle beyond which the full repaint's drawing of an object cannot show: its position
// rectangle with, where it has them, its own rectangle (a shape's), its end points (a line's; the
// square a turning needle sweeps) or its group rectangle and members', grown by the reach of a
// drawing (the editor repaints an object's rectangle grown by 10, a bar's by 20).
CRect DrawingReach(const graphics::CDraw& o);

// Rectangles looked up by place: which of them another rectangle meets, through a grid of cells
// when they are many.
class AreaIndex {
public:
    explicit AreaIndex(std::vector<CRect> areas);
    const std::vector<CRect>& Areas() const { return m_areas; }
    // The areas `r` meets, by their places in the list, in order.
    std::vector<std::size_t> Met(const CRect& r) const;
    bool Meets(const CRect& r) const;

private:
    // Calls `each` with the index of every area that may meet `r` (some more than once) until it
    // returns true; whether one did.
    template <class Each>
    bool visit(const CRect& r, Each each) const;

    static constexpr std::size_t kFew = 8;
    static constexpr int kCell = 64;
    static constexpr std::int64_t kMostCellsOfAnArea = 1024;
    static std::int64_t cell(int v);
    static std::int64_t cells(const CRect& r);
    static std::uint64_t key(std::int64_t column, std::int64_t row)
    {
        return (static_cast<std::uint64_t>(row) << 32) ^ static_cast<std::uint32_t>(column);
    }

    std::vector<CRect> m_areas;
    std::vector<std::size_t> m_large; // areas over more cells than kMostCellsOfAnArea
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
};

class PicturePlaces {
public:
    // The list must outlive the index (the window's object list, which owns the objects).
    explicit PicturePlaces(const graphics::DrawObjectList& objects) : m_objects(objects) {}
    PicturePlaces(const PicturePlaces&) = delete;
    PicturePlaces& operator=(const PicturePlaces&) = delete;

    const graphics::DrawObjectList& Objects() const { return m_objects; }

    // The positions in the list, in list order, of the objects whose drawing may meet `area`: the
    // text displays whose last drawing meets it, the others (a group with all its members) whose
    // drawing's reach meets it. The index is made at the first call and again when the list has
    // changed under it (another count, or another object in a place found); a window that puts
    // other objects in its list attaches them again (AttachObjects), which makes another index.
    std::vector<std::size_t> Meeting(const CRect& area) { return Meeting(std::vector<CRect>{area}); }
    // The same for any of the areas (each object once).
    std::vector<std::size_t> Meeting(const std::vector<CRect>& areas);

private:
    bool stale() const;
    void build();
    std::vector<std::size_t> find(const std::vector<CRect>& areas);
    std::size_t cellIndex(int column, int row) const;

    const graphics::DrawObjectList& m_objects;
    bool m_built = false;
    std::vector<const graphics::CDraw*> m_indexed; // the list as the index was made
    std::vector<std::size_t> m_moving;             // places that follow the drawing
    std::vector<std::size_t> m_large;              // places over more cells than the grid takes
    // The grid: cells of m_cell units from m_origin, m_columns x m_rows, each with the positions
    // of the objects whose reach meets it.
    CPoint m_origin;
    int m_cell = 64;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::vector<std::size_t>> m_cells;
    std::vector<CRect> m_reach;        // the reach of each object that stays, as indexed
    std::vector<std::uint32_t> m_seen; // the query that last took each position
    std::uint32_t m_query = 0;
};

} // namespace dcs::station
