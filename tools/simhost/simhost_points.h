// The point list of the simulator host stand-in: one point a line, "A <name>" for an analog point
// or "D <name>" for a digital one, numbered from 1 in each kind in the order of the lines; blank
// lines and lines starting with "#" are passed over. Names are UTF-8 here, GBK in the areas (at
// most 20 bytes).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::simhost {

struct PointList {
    // Index 0 of each kind is not a point.
    std::vector<std::optional<std::string>> analog{std::nullopt};
    std::vector<std::optional<std::string>> digital{std::nullopt};
};

class PointListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PointListError naming the line of a line that is not a point.
PointList parsePointList(std::string_view text);

// The index of a point given by its index or its name in a kind's list; nothing when there is none.
std::optional<int> findPoint(const std::vector<std::optional<std::string>>& points, std::string_view key);

} // namespace dcs::simhost
