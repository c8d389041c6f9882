// Own stored members shared by several block kinds: numbers (and tags) of bound database points
// and the partner reference of the old return-point connectors. Numbers are stored as int32.
// Every block class that binds points tells which (IPointBindings), so the dialogs see what is taken.
#pragma once

#include "platform/archive/archive.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dcs::diagram {

// Implemented by every block class that binds points, so the dialogs can see what is taken.
class IPointBindings {
public:
    virtual ~IPointBindings() = default;
    // The bound point numbers in the order the block's own kind gives them (0 = not bound).
    virtual std::vector<int> BoundPointNumbers() const = 0;
};

// One bound point: its number (0 = not bound) and its tag.
struct BoundPoint {
    std::int32_t number = 0;
    std::string tag;
    void Serialize(CArchive& ar) { ar.ExchangeAll(number, tag); }
};

// N bound points: the N numbers, then the N tags.
template <std::size_t N>
struct BoundPointSet {
    std::array<std::int32_t, N> numbers{};
    std::array<std::string, N> tags;
    void Serialize(CArchive& ar)
    {
        for (auto& n : numbers) ar.Exchange(n);
        for (auto& t : tags) ar.Exchange(t);
    }
    std::vector<int> Numbers() const { return std::vector<int>(numbers.begin(), numbers.end()); }
};

// N numbers of bound logic points (0 = not bound).
template <std::size_t N>
struct BoundNumbers {
    std::array<std::int32_t, N> numbers{};
    void Serialize(CArchive& ar)
    {
        for (auto& n : numbers) ar.Exchange(n);
    }
    std::vector<int> Numbers() const { return std::vector<int>(numbers.begin(), numbers.end()); }
};

// Partner of a return-point input connector: page and block number of its output end (both 0 =
// not linked), then the output end's computation sequence number.
struct ReturnPointRef {
    std::int32_t page = 0;
    std::int32_t block = 0;
    std::int32_t sequence = 0;
    void Serialize(CArchive& ar) { ar.ExchangeAll(page, block, sequence); }
};

} // namespace dcs::diagram
