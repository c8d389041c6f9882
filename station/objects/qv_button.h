// The station's push button (type code 20): its face in the face colour with a 3D edge (raised, or
// sunken while pressed) and the centred caption. A record without the marker 20041207 has no face
// colour and is drawn grey; buttons that switch the station's modes (action kinds 7 to 9) show the
// mode in black or blue with white text; a button whose colour follows its digital point is
// redrawn by the tick whenever the point's state changes.
#pragma once

#include "graphics/model/qv_button.h"
#include "station/objects/station_object.h"

namespace dcs::station {

// The action kinds that only buttons have.
namespace button_action {
inline constexpr int OperateMode = 7, PointWindowMode = 8, OperationEnable = 9, PointWindowSwitch = 10;
}

inline constexpr Color kModeOffFace = 0x000000;
inline constexpr Color kModeOnFace = 0xFF0000; // blue
inline constexpr Color kModeText = 0xFFFFFF;

class CQVButton : public graphics::CQVButton, public StationObject {
    DCS_DECLARE_SERIAL(CQVButton)
public:
    CQVButton();

    // Storing writes the markers 20041207, 20050714 and 20050622 with their fields.
    void Serialize(CArchive& ar) override;
    // The full paint; it writes the face (and text) colour it decides into the stored fields.
    void Draw(DrawContext& dc) override;
    // The tick's redraw: the face of the point's state, only when the state changed since the
    // last one drawn.
    void DrawDynamic(DrawContext& dc);

    int lastDrawnState = -1;
    int raised = 1;  // 0 while pressed
    int pressed = 0;
    int windowOpen = 0;

private:
    void DrawFace(DrawContext& dc, Color face, Color text);
};

} // namespace dcs::station
