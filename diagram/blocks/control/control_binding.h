// Binding the pins of the control blocks to points of the station's database, as their parameter
// dialogs do: which logic (DM) and numeric (AM) points the lists offer, the texts of the lists,
// choosing a pin, binding by selection and unbinding by double click. The station's points are
// taken whole, however many there are.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/point_binding.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace dcs::diagram {

// Logic points that the document's blocks bind and that a dialog of `ownType` (CControlDevice,
// CControlEdevice, CControlDgms or CControlDSetpoint) does not offer: a logic-point terminal its
// point, PID and single-neuron blocks their fourth point, the analog manual station its third and
// fourth, the digital manual station its four, the digital set-point generator its point, the
// drives their 19, 21 or 31 pins. A block of the dialog's own kind does not count at a position
// where its binding equals the dialog's own binding at the same position.
std::set<int> TakenLogicPoints(int ownType, std::span<const int> own, std::span<const ObjectPointBindings> objects);
// Numeric points taken for the analog set-point generator's dialog: a numeric-point terminal its
// point, PID and single-neuron blocks their first three, the analog manual station its first two,
// other analog set-point generators their point unless it equals `own`.
std::set<int> TakenNumericPoints(int own, std::span<const ObjectPointBindings> objects);

// The station's points of one list (records with m_pointNumber, m_station, m_tag, m_description),
// in list order, all of them.
template <class List>
std::vector<PointChoice> AllStationPoints(const List& list, int station)
{
    std::vector<PointChoice> out;
    for (const auto& rec : list)
        if (rec && rec->m_station == station)
            out.push_back({rec->m_pointNumber, rec->m_tag, rec->m_description});
    return out;
}

// The pins of a dialog with their bindings (numbers and tags) and the pin the list binds.
struct PinBindingState {
    std::vector<BoundPoint> pins;
    std::size_t current = 0;

    // Makes pin k current. Returns the list text to select: the entry of the record of the whole
    // point list (any station) that has the pin's number, whose tag becomes the pin's tag; an empty
    // text clears the selection (number 0); nothing leaves the selection as it was (no record).
    std::optional<std::string> ChoosePin(std::size_t k, std::span<const PointChoice> wholeList);
    // A selection in the list binds the station point of that text to the current pin.
    bool Select(std::span<const PointChoice> stationPoints, const std::string& text);
    // A double click unbinds the current pin when the text is its point's entry (same number or
    // same tag). Returns true when it unbound.
    bool DoubleClick(std::span<const PointChoice> stationPoints, const std::string& text);
};

// Bindings of a block of N pins as the dialog works on them, and back.
template <std::size_t N>
PinBindingState BindingStateOf(const BoundPointSet<N>& set)
{
    PinBindingState s;
    for (std::size_t i = 0; i < N; ++i)
        s.pins.push_back({set.numbers[i], set.tags[i]});
    return s;
}
template <std::size_t N>
void ApplyBindingState(const PinBindingState& s, BoundPointSet<N>& set)
{
    for (std::size_t i = 0; i < N && i < s.pins.size(); ++i) {
        set.numbers[i] = s.pins[i].number;
        set.tags[i] = s.pins[i].tag;
    }
}

} // namespace dcs::diagram
