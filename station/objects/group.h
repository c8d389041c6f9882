// The station's group (type code 24): its members placed by their fractions of the group's
// rectangle and painted in list order; per tick a state fill and a blink (the group's rectangle in
// the background colour while a condition on its value or digital state holds) and a state table
// of nine digital points whose first active entry recolours the members' lines and fills (with
// flash colours while the table flashes).
//
// The record is the drawing model's, read with the station's names: state fill on = hideOn, state
// fill condition and value = hideCondition and hideThreshold, state fill digital state = hideState.
#pragma once

#include "graphics/model/group.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <array>

namespace dcs::station {

class CGroup : public graphics::CGroup, public StationObject {
    DCS_DECLARE_SERIAL(CGroup)
public:
    CGroup();

    // Stores the stations' newest form (marker and state table) whatever form was read.
    void Serialize(CArchive& ar) override;
    // The place table grows with the members: a record of any member count is read whole.
    int LargestMemberCount() const override;

    // Places the members and paints them in list order (no selection marks).
    void Draw(DrawContext& dc) override;
    // The tick's redraw: the members again (their texts where their last drawing no longer stands,
    // all of them as the full repaint draws them over the rectangle the last redraw filled), then
    // the rectangle in the background colour while the state fill or, at blink phase 0, the blink
    // condition holds; with the state table on, the members recoloured for the next redraw.
    void DrawDynamic(DrawContext& dc);

    // The object update: the value of an analog link, the entry values of a digital link with its
    // state table on, else its digital state, the packed bit of a packed link (the bit number is
    // the point name read as a decimal number).
    void UpdateInputs(const StationInputs& inputs);
    // The display tick's calls: the blink phase flipped; a redraw when the state fill or blink is
    // on; then, with the state table on, the flash phase flipped when it flashes and a redraw.
    void Tick(DrawContext& dc);

    // The entries' point values written by the object update, and those of the last redraw.
    std::array<int, graphics::kStateTableEntries> newEntryValues{};
    std::array<int, graphics::kStateTableEntries> entryValues{};

private:
    // The state fill's or the blink's condition: an analog one as the sheet's page offers them, a
    // digital or packed state.
    bool ConditionHolds(int condition, double x, int state) const;
    bool StateFillHolds() const;
    bool m_filled = false; // the last redraw filled the rectangle
    bool BlinkFillHolds();
    void RecolourMembers();
};

} // namespace dcs::station
