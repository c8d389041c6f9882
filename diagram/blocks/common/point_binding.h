// Binding the pins of the PID and single-neuron blocks to points of the station's database:
// which points the dialog offers, the texts of its lists, and binding and unbinding a pin.
#pragma once

#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/blocks/common/bound_points.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace dcs::diagram {

// The point bindings of one object of the document, in the order its own block kind gives them.
struct ObjectPointBindings {
    int typeCode = 0;
    std::vector<int> points;
};

// The points the PID and single-neuron blocks bind: PV, SP, output and digital output, with tags.
class FourPointBindings : public IPointBindings {
public:
    std::vector<int> BoundPointNumbers() const override { return {m_pvPoint, m_spPoint, m_aoPoint, m_doPoint}; }
    BoundPoints Points() const { return {m_pvPoint, m_spPoint, m_aoPoint, m_doPoint}; }
    void SetPoints(const BoundPoints& p)
    {
        m_pvPoint = p.pv;
        m_spPoint = p.sp;
        m_aoPoint = p.ao;
        m_doPoint = p.dout;
    }

    int m_pvPoint = 0;
    int m_spPoint = 0;
    int m_aoPoint = 0;
    int m_doPoint = 0;
    std::string m_pvTag;
    std::string m_spTag;
    std::string m_aoTag;
    std::string m_doTag;
};

// The dialog that asks: the PID block's or the single-neuron block's.
enum class BindingDialog { Pid, Snc };

struct TakenPoints {
    std::set<int> numeric;
    std::set<int> logic;
};

// Points that other objects already bind and that the dialog therefore does not offer. Bindings
// of the dialog's own kind count only where they differ from the dialog's value for the same role,
// so the points this block binds stay offered for their own role.
TakenPoints FindTakenPoints(BindingDialog dialog, const BoundPoints& own,
                            std::span<const ObjectPointBindings> objects);

// One point of the station as the lists show it.
struct PointChoice {
    int pointNumber = 0;
    std::string tag;
    std::string description;
    // The list text: the tag, ten blanks, the description.
    std::string Text() const { return tag + std::string(10, ' ') + description; }
};

// The station's points of one list (records with m_pointNumber, m_station, m_tag, m_description),
// in list order, however many there are.
template <class List>
std::vector<PointChoice> StationPoints(const List& list, int station)
{
    std::vector<PointChoice> out;
    for (const auto& rec : list)
        if (rec && rec->m_station == station)
            out.push_back({rec->m_pointNumber, rec->m_tag, rec->m_description});
    return out;
}

// Which of several matching records a dialog takes.
enum class PointMatch { First, Last };

// The record of a whole list (any station) with this point number, the first or the last of
// several: the dialog selects its text and refreshes the pin's tag from it. Nothing for 0 or an
// unknown number.
template <class List>
std::optional<PointChoice> FindPoint(const List& list, int pointNumber, PointMatch match = PointMatch::First)
{
    std::optional<PointChoice> found;
    if (pointNumber == 0)
        return found;
    for (const auto& rec : list)
        if (rec && rec->m_pointNumber == pointNumber) {
            found = PointChoice{rec->m_pointNumber, rec->m_tag, rec->m_description};
            if (match == PointMatch::First)
                break;
        }
    return found;
}

// The point of a dialog's table whose list text is `text`, the first or the last of several;
// nothing when none has it.
std::optional<PointChoice> PointByText(std::span<const PointChoice> table, const std::string& text,
                                       PointMatch match = PointMatch::First);

// The station points that are not taken, in order: the entries of a list box.
std::vector<PointChoice> OfferedPoints(std::span<const PointChoice> stationPoints, const std::set<int>& taken);

// The pin that the numeric list binds, chosen by the radio buttons.
enum class NumericPin { PV, SP, AO };

// The point and tag of each pin while a dialog is open, and the binding rules of its lists.
struct PointBindingState {
    BoundPoints points;
    std::string pvTag, spTag, aoTag, doTag;
    NumericPin numericPin = NumericPin::PV;

    int& NumericPoint(NumericPin pin);
    std::string& NumericTag(NumericPin pin);

    // A selection in the numeric (logic) list: the station point with that text is bound to the
    // chosen numeric pin (to DO). Returns false when no station point has that text.
    bool SelectNumeric(std::span<const PointChoice> stationPoints, const std::string& text);
    bool SelectLogic(std::span<const PointChoice> stationPoints, const std::string& text);
    // A double-click: unbinds the pin when the text is that of the station point it is bound to
    // (same point number or same tag). Returns true when it unbound.
    bool DoubleClickNumeric(std::span<const PointChoice> stationPoints, const std::string& text);
    bool DoubleClickLogic(std::span<const PointChoice> stationPoints, const std::string& text);
};

} // namespace dcs::diagram
