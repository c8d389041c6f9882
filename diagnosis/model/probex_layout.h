// Where the self-diagnosis display puts things: the network overview's rows, slots, unit and
// partner icons, drops and serpentine buses; the card view's rows, card icons and CAN drops; the
// scroll sizes of both modes; and the picture that shows a unit's state.
#pragma once

#include "platform/draw/geometry.h"

#include <cstdint>
#include <vector>

namespace dcs::diagnosis {

// The overview's layout constants.
inline constexpr int kBusLeftA = 20;
inline constexpr int kBusRightA = 1100;
inline constexpr int kBusLeftB = 40;
inline constexpr int kBusRightB = 1120;
inline constexpr int kRowPitch = 120;
inline constexpr int kColumnPitch = 200;
inline constexpr int kNetBOffset = 20;
inline constexpr int kDropOffsetB = 15;
inline constexpr int kSlotsPerRow = 5;
inline constexpr int kIconWidth = 40;
inline constexpr int kIconHeight = 40;
inline constexpr int kPartnerOffset = 70; // the partner icon stands this far right of the unit's
inline constexpr int kFirstRowY = 50;
inline constexpr int kIconTop = 100; // below its row's A bus
inline constexpr int kIconLeft = 58;  // of the first column
inline constexpr int kDropA = 12;    // the A drop's x from the icon's left

// The card view's.
inline constexpr int kCardColumnPitch = 130;
inline constexpr int kCardRowPitch = 120;
inline constexpr int kCardsPerRow = 7;
inline constexpr int kMaxLaidOutCards = 100;

// The station whose number stands for the outside data (no partner, no link).
inline constexpr std::int32_t kOutsideDataStation = 50;
inline constexpr std::int32_t kPartnerNumberOffset = 50;

struct Slot {
    int row = 0;
    int column = 0;
    bool operator==(const Slot&) const = default;
};

struct Segment {
    CPoint from;
    CPoint to;
    bool operator==(const Segment&) const = default;
};

// The two buses of every row and the connectors between rows: the A lines and connectors, then the
// B lines and connectors.
struct BusLines {
    std::vector<Segment> a;
    std::vector<Segment> b;
};

// Rows of `count` slots at `perRow` a row, plus one.
constexpr int RowCountFor(int count, int perRow) { return count / perRow + 1; }
constexpr int RowY(int row) { return kRowPitch * row + kFirstRowY; }
BusLines Buses(int rowCount);

// The overview: process stations first, then operator and engineer stations.
Slot OverviewSlot(int k);
CRect UnitIcon(Slot slot);
CRect PartnerIcon(Slot slot);
// The drops of an icon: A from its row's A bus, B from its row's B bus, down to the icon's top.
Segment DropA(const CRect& icon, int row);
Segment DropB(const CRect& icon, int row);
// (1024, 120 rows + 150).
CPoint OverviewScrollSize(int rowCount);

// The card view.
Slot CardSlot(int k);
CRect CardIcon(Slot slot);
CPoint CardScrollSize(int cardRowCount);

// The pictures of the program.
enum class Picture : int { Computer = 130, Grey = 131, Card = 132, Green = 134, Blue = 135, Olive = 136, Red = 137 };

// The picture of a unit in `state`, as master or standby. A state that no picture stands for shows
// the grey one (no state known).
Picture UnitPicture(std::int32_t state, bool master);

} // namespace dcs::diagnosis
