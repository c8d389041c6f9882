// The point list of the control block dialogs that bind pins to points of the station's database:
// a list box ("list<id>") of the points no other block binds (tag, ten blanks, description), and
// the pin radio buttons ("radio<id>") where the block has several pins. Choosing a pin selects the
// entry of its point; a selection binds that point to the current pin; a double click unbinds it.
#pragma once

#include "diagram/blocks/control/control_binding.h"

#include <QObject>
#include <QString>

#include <span>
#include <vector>

class QListWidget;
class QRadioButton;
class QWidget;

namespace dcs::diagram {

class CHExtListBox;

struct PinButton {
    int id;
    const char* caption;
};

class PointBindingList : public QObject {
    Q_OBJECT
public:
    // `state` is the dialog's working copy of the bindings; `stationPoints` the station's points of
    // the list's kind, `offered` those the list shows, `wholeList` the whole point list of that kind
    // (any station). A sorted list keeps its entries in text order.
    PointBindingList(QWidget* parent, int listId, PinBindingState& state, std::vector<PointChoice> stationPoints,
                     std::vector<PointChoice> offered, std::vector<PointChoice> wholeList, bool sorted);

    QListWidget* List() const;
    // The pin radio buttons, `columns` to a row, in pin order.
    QWidget* MakePinButtons(std::span<const PinButton> pins, int columns);
    // Makes pin k current and shows its point.
    void ChoosePin(std::size_t k);

private:
    void OnSelection();
    void OnDoubleClick(const QString& text);

    PinBindingState& m_state;
    std::vector<PointChoice> m_station;
    std::vector<PointChoice> m_whole;
    CHExtListBox* m_list;
    std::vector<QRadioButton*> m_pins;
};

// The station's points of a list, all of them and those no other block binds, as a dialog offers
// them; `taken` from the document's bindings.
template <class List>
std::pair<std::vector<PointChoice>, std::vector<PointChoice>> OfferedStationPoints(const List& list, int station,
                                                                                   const std::set<int>& taken)
{
    std::vector<PointChoice> all = AllStationPoints(list, station);
    std::vector<PointChoice> offered = OfferedPoints(all, taken);
    return {std::move(all), std::move(offered)};
}

// The whole point list (any station) as choices.
template <class List>
std::vector<PointChoice> WholePointList(const List& list)
{
    std::vector<PointChoice> out;
    for (const auto& rec : list)
        if (rec)
            out.push_back({rec->m_pointNumber, rec->m_tag, rec->m_description});
    return out;
}

} // namespace dcs::diagram
