// The state table of the filled shapes and groups as the operator stations store them: nine
// entries, each bound to a digital point, whose colours replace the shape's (or a group's members')
// while the entry's point is 1; and the date markers that announce the table in a record. A marker
// is written in place of an int field; the field itself follows it. The graphics editor writes its
// records without markers and table; a record read with them keeps them.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dcs::graphics {

// Filled rectangle and polygon: a state table follows the record (before the line width).
inline constexpr std::int32_t kStateTableMarker = 20050731;
// Filled rectangle and polygon: that table has the newest layout (before the line range count, or
// the polygon's vertex count).
inline constexpr std::int32_t kNewestLayoutMarker = 20050824;
// Filled ellipse (before the border range switch) and group (before the member count): a state
// table in the newest layout follows.
inline constexpr std::int32_t kNewestStateTableMarker = 20051012;

inline constexpr std::size_t kStateTableEntries = 9;

struct StateTableEntry {
    Color fillColour = 0;
    Color lineColour = 0;
    Color flashColour = 0; // the colour that alternates with the entry's while flashing
    std::string name;      // the entry point's name; an empty name switches the entry off
    int extra = 0;         // stored, no meaning
    int kind = 0;          // the entry point's kind (0 AI .. 8 TM)
    int number = 0;        // the entry point's number
    int fillOn = 0;
    int lineOn = 0;
    int flashOn = 0;
    friend bool operator==(const StateTableEntry&, const StateTableEntry&) = default;
};

struct StateTable {
    std::array<StateTableEntry, kStateTableEntries> entries{};
    int on = 0;      // 1: the table is used
    int flashOn = 0; // 1: the entries' flash colours alternate with their colours
    friend bool operator==(const StateTable&, const StateTable&) = default;
};

// Newest: fill colours, line colours, names, extras, kinds, numbers, switches (fill, line, flash
// per entry), on, flash colours, flash on. Earlier: the flash colours right after the line colours.
enum class StateTableLayout { Earlier, Newest };

void ExchangeStateTable(CArchive& ar, StateTable& table, StateTableLayout layout);

// The markers a record carries. Loading sets them from the record; storing writes the ones set.
// An object made in the editor carries none (the editor's form), one read keeps what it was read
// with, and the operator stations' classes store every record in the newest form.
struct RecordMarkers {
    bool stateTable = false;   // a state table follows the record
    bool newestLayout = false; // rectangle and polygon: the table has the newest layout
    static constexpr RecordMarkers Newest() { return {true, true}; }
    friend bool operator==(const RecordMarkers&, const RecordMarkers&) = default;
};

} // namespace dcs::graphics
