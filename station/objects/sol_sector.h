// The station's sector (type code 8). Its full repaint draws the shaded 3D figure of the drawing
// model (shape kind in the header's point kind, highlight percent in its third int, base colour in
// its background colour); its per-tick redraw draws a pie whose radial points follow the sector
// kind, coloured by the open five-limit bands of an analog link or the digital colours of a
// digital link, hidden or blinking in the background colour, or moved. Link kinds 2 and 3 are not
// animated; there is no skip rule, no alarm test and no repaint of other objects.
//
// The record is the drawing model's; the accessors below give its fields their station names.
#pragma once

#include "graphics/model/sol_sector.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

namespace dcs::station {

class CSolSector : public graphics::CSolSector, public StationObject {
    DCS_DECLARE_SERIAL(CSolSector)
public:
    CSolSector();

    // The 3D figure (highlight and taper percent held to 0 to 100), without selection marks.
    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);

    // The object update: the value of an analog link, the first state of a digital link.
    void UpdateInputs(const StationInputs& inputs);
    // The display tick's calls: (1) an analog link with line or fill colour change or move; (2) a
    // digital link with digital line or fill colours; (3) hiding or blinking, after the blink
    // phase is flipped.
    void Tick(DrawContext& dc);

    // The pie of the sector kind over `at`: kinds 1 and 4 from (right, bottom) to (left, top),
    // kinds 2 and 3 from (left, top) to (right, bottom); another kind keeps the radial points.
    void DrawPie(DrawContext& dc, const CRect& at);

    // Station names of the record's fields.
    int& SectorKind() { return quadrant; }
    int& LinkKind() { return linkInts[1]; }
    int& LineColourChange() { return spareInts[0]; }
    int& FillColourChange() { return spareInts[1]; }
    int& Hide() { return spareInts[2]; }
    int& HideCondition() { return spareInt; }
    double& HideValue() { return spareDouble; }
    int& DigitalHideState() { return linkInts[0]; }
    int& BlinkCondition() { return linkInts[2]; }
    double& BlinkValue() { return linkThreshold; }
    int& DigitalBlinkState() { return linkStates[0]; }
    int& MoveOn() { return linkStates[1]; }
    double& MoveUpper() { return moveValues[0]; }
    double& MoveLower() { return moveValues[1]; }
    int& MoveDistance() { return moveInts[0]; }
    int& MoveDirection() { return moveInts[1]; }
    CRect& LastDrawn() { return moveRect; }
    int& DigitalLineColourOn() { return stateInts[0]; }
    int& DigitalFillColourOn() { return stateInts[1]; }
    // Radial points of the pie: the record's second rectangle holds start (left, top) and end
    // (right, bottom).
    CPoint StartPoint() const { return {drawRect.left, drawRect.top}; }
    CPoint EndPoint() const { return {drawRect.right, drawRect.bottom}; }
};

} // namespace dcs::station
