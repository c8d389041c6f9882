// Helpers shared by PelmonB's core tests: a log that keeps its lines, and the station tests' point
// records and area images.
#pragma once

#include "platform/log/log.h"
#include "station/core/testing/area_images.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::station::pelmonb::test {

struct LineLog : Log {
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
    bool mentions(std::string_view text) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    }
};

using station::test::AddPoint;
using station::test::AreaImages;

} // namespace dcs::station::pelmonb::test
