// A log that keeps the texts of its messages, for tests that check what a window said.
#pragma once

#include "platform/log/log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::station::pelmonb::test {

struct MessageLog : Log {
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
    int count(std::string_view text) const
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(text)));
    }
    bool has(std::string_view text) const { return count(text) > 0; }
};

} // namespace dcs::station::pelmonb::test
