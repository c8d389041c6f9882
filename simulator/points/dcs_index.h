// An index of the six linkable DCS point lists by point number and by tag (the first record of
// each), for the walks over whole relation tables.
#pragma once

#include "simulator/points/point_lists.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace dcs::simulator {

// One record of a linkable list seen through what the relation bookkeeping uses.
struct DcsPointRef {
    const std::string* tag = nullptr;
    std::int32_t number = 0;
    InputLinkMark* input = nullptr;    // AI, DI, RT, TC
    OutputLinkMarks* output = nullptr; // AO, DO
    CObject* record = nullptr;
};

class DcsIndex {
public:
    explicit DcsIndex(const DcsPointLists& points);

    // The list position of a kind letter in "adrtAD", or nothing for any other letter.
    static std::optional<std::size_t> kindSlot(char kind);

    const DcsPointRef* byNumber(char kind, std::int32_t number) const;
    const DcsPointRef* byTag(char kind, const std::string& tag) const;

private:
    template <class List>
    void add(std::size_t slot, const List& list);

    struct Kind {
        std::vector<DcsPointRef> refs;
        std::unordered_map<std::int32_t, std::size_t> numbers;
        std::unordered_map<std::string, std::size_t> tags;
    };
    std::array<Kind, 6> m_kinds;
};

} // namespace dcs::simulator
