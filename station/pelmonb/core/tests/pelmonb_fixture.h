// Helpers shared by PelmonB's core tests: a log that keeps its lines and point records added to a
// database list by number.
#pragma once

#include "platform/log/log.h"
#include "pointdb/point_database.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

template <class T>
T& Add(CTypedObList<T>& list, std::int32_t number)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    list.AddTail(p);
    return *p;
}

} // namespace dcs::station::pelmonb::test
