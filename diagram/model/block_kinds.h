// The block kind table: for every kind of block the shape number of its drawing tool, its class
// name, its type code (shape - 4), its pins, its default size, its command text and its palette.
#pragma once

#include "runfile/type_codes.h"

#include <optional>
#include <span>
#include <string_view>

namespace dcs::diagram {

// The type code of the text object, which is no block kind of the run file.
inline constexpr runfile::TypeCode kTextTypeCode = static_cast<runfile::TypeCode>(-1);

// Tool bar holding the kind's insertion command.
enum class Palette : char {
    None = 0,           // no insertion command
    NoButton = '-',     // a command without a button
    Frame = 'F',        // the frame's own tool bar
    Sources = 'S', Math = 'M', InputOutput = 'I', Logic = 'L', Selection = 'C',
    Control = 'K', Time = 'T', Linear = 'N', Nonlinear = 'X',
};

struct BlockKind {
    int shape;
    std::string_view className;
    std::optional<int> typeCode; // unset for the plain rectangle
    int ai, di, ao, dout;
    int width, height;
    std::string_view name;       // command text (tool tip) or dialog title
    Palette palette;

    // The plain rectangle has 2 inputs and 1 output without kinds.
    bool kindless() const { return !typeCode; }
    int inputs() const { return kindless() ? 2 : ai + di; }
    int outputs() const { return kindless() ? 1 : ao + dout; }
};

std::span<const BlockKind> BlockKinds();
const BlockKind* KindByShape(int shape);
const BlockKind* KindByType(int typeCode);
const BlockKind* KindByClass(std::string_view className);

} // namespace dcs::diagram
