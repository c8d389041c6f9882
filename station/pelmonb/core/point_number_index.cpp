// The index of the points by number.
#include "station/pelmonb/core/point_number_index.h"

#include <algorithm>

namespace dcs::station::pelmonb {

void PointNumberIndex::Build(const StationPoints& points)
{
    for (std::size_t k = 0; k < kPointKinds; ++k) {
        Kind& index = m_kinds[k];
        const auto list = points.Of(static_cast<PointKind>(k));
        index.numbers.resize(list.size());
        index.sorted.clear();
        index.sorted.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            index.numbers[i] = list[i].pointNumber;
            index.sorted.emplace_back(list[i].pointNumber, static_cast<std::uint32_t>(i));
        }
        // By number, and for equal numbers by position: the first of each number is its first point.
        std::sort(index.sorted.begin(), index.sorted.end());
        // For the numbers 5, 3, 5 the sort gives (3,1), (5,0), (5,2); unique keeps the head of
        // each run, which leaves (3,1), (5,0).
        index.sorted.erase(std::unique(index.sorted.begin(), index.sorted.end(),
                                       [](const auto& a, const auto& b) { return a.first == b.first; }),
                           index.sorted.end());
        index.first.resize(list.size());
        // list.size() as the hint lies just past the end of first, so Find searches and does not
        // read first while it is being filled. The result holds a value because each number was
        // entered in sorted above.
        for (std::size_t i = 0; i < list.size(); ++i)
            index.first[i] = *Find(static_cast<PointKind>(k), index.numbers[i], list.size());
    }
}

std::optional<std::size_t> PointNumberIndex::Find(PointKind kind, std::int32_t number, std::size_t hint) const
{
    const Kind& index = m_kinds[static_cast<std::size_t>(kind)];
    // The answer is first[hint], not hint, since an earlier point may share the number. A hint
    // past the end or at another number falls through to the search.
    if (hint < index.first.size() && index.numbers[hint] == number)
        return index.first[hint];
    const auto it = std::lower_bound(index.sorted.begin(), index.sorted.end(), number,
                                     [](const auto& entry, std::int32_t n) { return entry.first < n; });
    if (it == index.sorted.end() || it->first != number)
        return std::nullopt;
    return it->second;
}

std::optional<std::size_t> PointNumberIndex::Find(PointKind kind, std::int32_t number) const
{
    // The largest std::size_t fails the bound test on the hint, so this overload goes straight to
    // the search.
    return Find(kind, number, static_cast<std::size_t>(-1));
}

} // namespace dcs::station::pelmonb
