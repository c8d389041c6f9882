// What the self-diagnosis display draws, as lists of items without pixels: the overview's picture
// without states (the paint) and with the states of the last tick, the card view's two pictures.
// The view draws the items in order; tests read them.
#pragma once

#include "diagnosis/model/probex_layout.h"
#include "diagnosis/model/probex_model.h"

#include <string>
#include <vector>

namespace dcs::diagnosis {

// Pens and colours.
inline constexpr Color kBackground = Rgb(192, 192, 192);
inline constexpr Color kTextBackground = Rgb(192, 192, 192);
inline constexpr LogPen kDefaultPen{PS_SOLID, {1, 1}, 0};
inline constexpr LogPen kBusPenA{PS_SOLID, {3, 3}, Rgb(0, 128, 0)};
inline constexpr LogPen kBusPenB{PS_SOLID, {3, 3}, Rgb(0, 0, 255)};
inline constexpr LogPen kBusFaultPen{PS_SOLID, {3, 3}, Rgb(255, 0, 0)};
inline constexpr LogPen kGoodDropPen{PS_SOLID, {2, 2}, Rgb(0, 128, 0)};
inline constexpr LogPen kFaultDropPen{PS_DOT, {1, 1}, Rgb(255, 0, 0)};
inline constexpr LogPen kLinkNormalPen{PS_SOLID, {3, 3}, Rgb(0, 128, 0)};
inline constexpr LogPen kLinkFilesDifferPen{PS_SOLID, {3, 3}, Rgb(255, 255, 0)};
inline constexpr LogPen kLinkFaultPen{PS_SOLID, {3, 3}, Rgb(255, 0, 0)};
inline constexpr LogPen kCardActivePen{PS_SOLID, {2, 2}, Rgb(0, 128, 0)};
inline constexpr LogPen kCardGoodPen{PS_SOLID, {2, 2}, Rgb(128, 128, 0)};
inline constexpr LogPen kCardFaultPen{PS_DOT, {1, 1}, Rgb(255, 0, 0)};
inline constexpr Color kNetAColour = Rgb(0, 128, 0);
inline constexpr Color kNetBColour = Rgb(0, 0, 255);
inline constexpr Color kDefaultText = 0;

// The back button of the card view.
inline constexpr CRect kBackRect{5, 5, 50, 30};

struct DrawItem {
    enum class Kind { Line, Text, Picture, Button, RaisedButton };
    Kind kind = Kind::Line;
    Segment line;          // Line
    LogPen pen;            // Line
    CPoint at;             // Text: top-left
    std::string text;      // Text
    Color colour = 0;      // Text
    CRect rect;            // Picture, Button, RaisedButton
    Picture picture = Picture::Grey;
    bool stretched = false; // Picture: stretched into the rectangle, else copied unscaled (cut)
};
using DrawList = std::vector<DrawItem>;

// The overview's rows for the model's stations.
int OverviewRowCount(const ProbexModel& model);
// The overview without states: grey units labelled n and n + 50, the station kinds, black drops.
DrawList OverviewPaint(const ProbexModel& model);
// The overview with the states of the last tick.
DrawList OverviewTick(const ProbexModel& model);

// The cards of a station in card-list order (at most 100), by their index in the card list.
std::vector<std::size_t> StationCards(const ProbexModel& model, std::int32_t station);
int CardRowCount(const ProbexModel& model, std::int32_t station);
// The card view of a station without and with states.
DrawList CardPaint(const ProbexModel& model, std::int32_t station);
DrawList CardTick(const ProbexModel& model, std::int32_t station);

// The label prefix of a card kind ("AI:" .. "DO:"); empty for another kind.
std::string CardPrefix(std::int32_t cardKind);

} // namespace dcs::diagnosis
