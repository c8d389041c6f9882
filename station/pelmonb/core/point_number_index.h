// Finding a point by kind and number without walking its list: for every kind the first position
// of each point number, built once after the lists are loaded. It answers what a walk from the
// list's head answers (the first point of that number), so the scan's look-ups by number stay
// linear in the number of points.
#pragma once

#include "station/core/station_points.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace dcs::station::pelmonb {

class PointNumberIndex {
public:
    // Indexes the lists as they stand; the lists must not change afterwards without a rebuild.
    void Build(const StationPoints& points);

    // The position of the first point of that number in the kind's list, or nothing. `hint` is a
    // position where the number is likely to stand (the record's own position in the scan): when
    // the point there has that number the answer takes no search.
    std::optional<std::size_t> Find(PointKind kind, std::int32_t number, std::size_t hint) const;
    std::optional<std::size_t> Find(PointKind kind, std::int32_t number) const;

private:
    struct Kind {
        std::vector<std::int32_t> numbers;                         // by position
        std::vector<std::uint32_t> first;                          // by position: the first position of its number
        std::vector<std::pair<std::int32_t, std::uint32_t>> sorted; // (number, first position), by number
    };
    std::array<Kind, kPointKinds> m_kinds;
};

} // namespace dcs::station::pelmonb
