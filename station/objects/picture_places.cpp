// The objects of a station window's picture by place.
#include "station/objects/picture_places.h"

#include "graphics/model/group.h"
#include "graphics/model/line.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/rect_shape.h"
#include "graphics/model/type_codes.h"
#include "station/objects/clock.h"
#include "station/objects/data.h"
#include "station/objects/line.h"
#include "station/objects/switch.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <typeinfo>
#include <unordered_map>

namespace dcs::station {

namespace code = graphics::type_code;

namespace {

// What an object's class is of the classes the places tell apart. A class is what it is for the
// object's life, so the casts are asked once for each class and the rest is cast statically.
struct Kinds {
    bool data = false, onOff = false, clock = false, shape = false, line = false, turningLine = false,
         group = false;
};

const Kinds& kindsOf(const graphics::CDraw& o)
{
    // By the address of the class's type information: a class met with two such addresses (from
    // two libraries) is only asked twice.
    thread_local std::unordered_map<const std::type_info*, Kinds> known;
    const std::type_info* type = &typeid(o);
    if (const auto found = known.find(type); found != known.end())
        return found->second;
    Kinds k;
    k.data = dynamic_cast<const CData*>(&o) != nullptr;
    k.onOff = dynamic_cast<const CSwitch*>(&o) != nullptr;
    k.clock = dynamic_cast<const CClock*>(&o) != nullptr;
    k.shape = dynamic_cast<const graphics::RectShape*>(&o) != nullptr;
    k.line = dynamic_cast<const graphics::CLine*>(&o) != nullptr;
    k.turningLine = dynamic_cast<const CLine*>(&o) != nullptr;
    k.group = dynamic_cast<const graphics::CGroup*>(&o) != nullptr;
    return known.emplace(type, k).first->second;
}

constexpr int kDrawingReach = 20;

CRect covering(const CRect& a, const CRect& b)
{
    const CRect x = graphics::NormalizeRect(a), y = graphics::NormalizeRect(b);
    return {std::min(x.left, y.left), std::min(x.top, y.top), std::max(x.right, y.right), std::max(x.bottom, y.bottom)};
}

// The rectangle an object's drawing starts from: its position rectangle with, where it has them,
// its own rectangle, its end points (and the square a turning needle sweeps about its pivot) or
// its group rectangle and members'. A rectangle without width or height still places the object.
CRect drawnRect(const graphics::CDraw& o)
{
    CRect r = graphics::NormalizeRect(o.position);
    const Kinds& k = kindsOf(o);
    if (k.shape) {
        r = covering(r, static_cast<const graphics::RectShape&>(o).shapeRect);
    } else if (k.line) {
        const auto& line = static_cast<const graphics::CLine&>(o);
        r = covering(r, {line.start.x, line.start.y, line.end.x, line.end.y});
        if (k.turningLine && line.rotate != 0) {
            const auto& needle = static_cast<const CLine&>(o);
            const std::int64_t length = std::llabs(std::int64_t{needle.baseStart.x} - needle.baseEnd.x) +
                                        std::llabs(std::int64_t{needle.baseStart.y} - needle.baseEnd.y);
            const auto at = [](std::int64_t v) { return graphics::ClampCoordinate(v); };
            r = covering(r, {at(line.end.x - length), at(line.end.y - length), at(line.end.x + length),
                             at(line.end.y + length)});
            r = covering(r, needle.SweepSquare());
        }
    } else if (k.group) {
        const auto& group = static_cast<const graphics::CGroup&>(o);
        r = covering(r, group.groupRect);
        for (const auto& member : group.members)
            r = covering(r, drawnRect(*member));
    }
    return r;
}

// The rectangles where a moving object's drawing stands now: a text display's last drawing; a
// group's reach and its text displays' last drawings.
void placesNow(const graphics::CDraw& o, std::vector<CRect>& out)
{
    if (const PaintedText* shown = ShownText(o)) {
        out.push_back(shown->Area());
        return;
    }
    out.push_back(DrawingReach(o));
    if (kindsOf(o).group)
        for (const auto& member : static_cast<const graphics::CGroup&>(o).members)
            if (HoldsTextDisplay(*member))
                placesNow(*member, out);
}

// The grid's cells along an axis: at most this many, each of at least kSmallestCell units; a place
// over more than kMostCellsOfAPlace of them is not put in the grid.
constexpr int kMostCells = 256;
constexpr int kSmallestCell = 64;
constexpr std::int64_t kMostCellsOfAPlace = 256;

} // namespace

const PaintedText* ShownText(const graphics::CDraw& o)
{
    switch (o.typeCode) {
    case code::CData:
        return kindsOf(o).data ? &static_cast<const CData&>(o).painted : nullptr;
    case code::CSwitch:
        return kindsOf(o).onOff ? &static_cast<const CSwitch&>(o).painted : nullptr;
    case code::CClock:
        return kindsOf(o).clock ? &static_cast<const CClock&>(o).painted : nullptr;
    default:
        return nullptr;
    }
}

bool RectsMeet(const CRect& a, const CRect& b)
{
    const CRect x = graphics::NormalizeRect(a), y = graphics::NormalizeRect(b);
    return x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom;
}

CRect DrawingReach(const graphics::CDraw& o) { return graphics::InflateRect(drawnRect(o), kDrawingReach, kDrawingReach); }

bool HoldsTextDisplay(const graphics::CDraw& o)
{
    if (ShownText(o))
        return true;
    if (!kindsOf(o).group)
        return false;
    const auto& group = static_cast<const graphics::CGroup&>(o);
    return std::any_of(group.members.begin(), group.members.end(), [](const auto& m) { return HoldsTextDisplay(*m); });
}

AreaIndex::AreaIndex(std::vector<CRect> areas) : m_areas(std::move(areas))
{
    if (m_areas.size() <= kFew)
        return;
    for (std::size_t i = 0; i < m_areas.size(); ++i) {
        const CRect a = graphics::NormalizeRect(m_areas[i]);
        if (cells(a) > kMostCellsOfAnArea) {
            m_large.push_back(i);
            continue;
        }
        for (std::int64_t r = cell(a.top); r <= cell(a.bottom); ++r)
            for (std::int64_t c = cell(a.left); c <= cell(a.right); ++c)
                m_cells[key(c, r)].push_back(i);
    }
}

std::int64_t AreaIndex::cell(int v)
{
    const std::int64_t q = std::int64_t{v} / kCell;
    return (v < 0 && std::int64_t{v} % kCell != 0) ? q - 1 : q;
}

std::int64_t AreaIndex::cells(const CRect& r) { return (cell(r.right) - cell(r.left) + 1) * (cell(r.bottom) - cell(r.top) + 1); }

template <class Each>
bool AreaIndex::visit(const CRect& rect, Each each) const
{
    const CRect r = graphics::NormalizeRect(rect);
    // Few areas, or a rectangle over many cells: every area in turn.
    if (m_areas.size() <= kFew || cells(r) > std::int64_t(m_areas.size())) {
        for (std::size_t i = 0; i < m_areas.size(); ++i)
            if (each(i))
                return true;
        return false;
    }
    for (std::int64_t y = cell(r.top); y <= cell(r.bottom); ++y)
        for (std::int64_t x = cell(r.left); x <= cell(r.right); ++x)
            if (const auto found = m_cells.find(key(x, y)); found != m_cells.end())
                for (std::size_t i : found->second)
                    if (each(i))
                        return true;
    for (std::size_t i : m_large)
        if (each(i))
            return true;
    return false;
}

std::vector<std::size_t> AreaIndex::Met(const CRect& r) const
{
    std::vector<std::size_t> met;
    visit(r, [&](std::size_t i) {
        if (RectsMeet(m_areas[i], r))
            met.push_back(i);
        return false;
    });
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    return met;
}

bool AreaIndex::Meets(const CRect& r) const
{
    return visit(r, [&](std::size_t i) { return RectsMeet(m_areas[i], r); });
}

bool PicturePlaces::stale() const { return !m_built || m_indexed.size() != m_objects.size(); }

std::size_t PicturePlaces::cellIndex(int column, int row) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
}

void PicturePlaces::build()
{
    m_built = true;
    m_indexed.clear();
    m_moving.clear();
    m_large.clear();
    m_cells.clear();
    m_seen.assign(m_objects.size(), 0);
    m_reach.assign(m_objects.size(), CRect{});
    m_query = 0;
    // The places of the objects that stay, and the grid over all of them.
    std::vector<std::pair<std::size_t, CRect>> staying;
    std::optional<CRect> bounds;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const graphics::CDraw& o = *m_objects[i];
        m_indexed.push_back(&o);
        if (HoldsTextDisplay(o)) {
            m_moving.push_back(i);
            continue;
        }
        const CRect place = DrawingReach(o);
        m_reach[i] = place;
        staying.emplace_back(i, place);
        bounds = bounds ? covering(*bounds, place) : place;
    }
    if (!bounds)
        return;
    // Cells of at least kSmallestCell units, at most kMostCells along each axis; a place beyond
    // them (a damaged picture's far coordinates) lies in the cells at the edge.
    const std::int64_t width = std::int64_t{bounds->right} - bounds->left + 1;
    const std::int64_t height = std::int64_t{bounds->bottom} - bounds->top + 1;
    const std::int64_t longest = std::max(width, height);
    m_cell = static_cast<int>(std::max<std::int64_t>(kSmallestCell, (longest + kMostCells - 1) / kMostCells));
    m_origin = {bounds->left, bounds->top};
    m_columns = static_cast<int>((width + m_cell - 1) / m_cell);
    m_rows = static_cast<int>((height + m_cell - 1) / m_cell);
    m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    const auto column = [this](int x) {
        return static_cast<int>(std::clamp<std::int64_t>((std::int64_t{x} - m_origin.x) / m_cell, 0, m_columns - 1));
    };
    const auto row = [this](int y) {
        return static_cast<int>(std::clamp<std::int64_t>((std::int64_t{y} - m_origin.y) / m_cell, 0, m_rows - 1));
    };
    for (const auto& [position, place] : staying) {
        const CRect p = graphics::NormalizeRect(place);
        // A place over very many cells (a panel under the whole picture) is looked at in every
        // search instead.
        if (std::int64_t{row(p.bottom) - row(p.top) + 1} * (column(p.right) - column(p.left) + 1) > kMostCellsOfAPlace) {
            m_large.push_back(position);
            continue;
        }
        for (int r = row(p.top); r <= row(p.bottom); ++r)
            for (int c = column(p.left); c <= column(p.right); ++c)
                m_cells[cellIndex(c, r)].push_back(position);
    }
}

std::vector<std::size_t> PicturePlaces::Meeting(const std::vector<CRect>& areas)
{
    if (stale())
        build();
    std::vector<std::size_t> found = find(areas);
    // A list changed under the index (an object put in another's place) is indexed again.
    const auto moved = [this](std::size_t position) { return m_objects[position].get() != m_indexed[position]; };
    if (std::any_of(found.begin(), found.end(), moved)) {
        build();
        found = find(areas);
    }
    return found;
}

std::vector<std::size_t> PicturePlaces::find(const std::vector<CRect>& areas)
{
    std::vector<std::size_t> found;
    if (areas.empty())
        return found;
    if (!m_cells.empty()) {
        if (++m_query == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_query = 1;
        }
        const auto clampTo = [](std::int64_t v, int last) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, last)); };
        for (const CRect& area : areas) {
            const CRect a = graphics::NormalizeRect(area);
            const int left = clampTo((std::int64_t{a.left} - m_origin.x) / m_cell, m_columns - 1);
            const int right = clampTo((std::int64_t{a.right} - m_origin.x) / m_cell, m_columns - 1);
            const int top = clampTo((std::int64_t{a.top} - m_origin.y) / m_cell, m_rows - 1);
            const int bottom = clampTo((std::int64_t{a.bottom} - m_origin.y) / m_cell, m_rows - 1);
            for (int r = top; r <= bottom; ++r)
                for (int c = left; c <= right; ++c)
                    for (std::size_t position : m_cells[cellIndex(c, r)])
                        if (m_seen[position] != m_query && RectsMeet(m_reach[position], a)) {
                            m_seen[position] = m_query;
                            found.push_back(position);
                        }
        }
    }
    const AreaIndex set(areas);
    for (std::size_t position : m_large)
        if (set.Meets(m_reach[position]))
            found.push_back(position);
    std::vector<CRect> now;
    for (std::size_t position : m_moving) {
        now.clear();
        placesNow(*m_objects[position], now);
        if (std::any_of(now.begin(), now.end(), [&set](const CRect& r) { return set.Meets(r); }))
            found.push_back(position);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace dcs::station
