// PelmonB's side of its picture objects: the run-time members that PelmonB adds to the station's
// (the previous digital value and the device rectangle that its views hit-test under zoom) and the
// rules that several of its classes share: the hit test of the device rectangle, the off-line test
// of the bound station, the font width from the design extent and the five-band colour.
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/filled_shape.h"
#include "graphics/model/object_list.h"
#include "station/core/station_tables.h"

namespace dcs::station::pelmonb {

class PelmonObject {
public:
    PelmonObject() = default;
    PelmonObject(const PelmonObject&) = delete;
    PelmonObject& operator=(const PelmonObject&) = delete;
    virtual ~PelmonObject() = default;

    // The design extent given by the window that shows the object (a button's caption font takes
    // its width from it at once).
    virtual void SetDesignExtent(int width, int height) { designExtent = {width, height}; }

    int previousDigitalValue = 0;
    // The object's rectangle as the views hit-test and invalidate it: slot 5 (OffsetForPaste)
    // copies the own rectangle here, the view then converts it to its device pixels. Empty for the
    // classes whose slot 5 does nothing.
    CRect deviceRect;
    // The design extent W x H that the font width rule scales by ("RANGE1" of the start-up
    // layout), given by the view or pop-up window; (0, 0) until then, which leaves fonts at their
    // natural width.
    CPoint designExtent;
};

// PelmonB's side of an object; null for a class PelmonB does not make its own.
inline PelmonObject* AsPelmonObject(graphics::CDraw& object) { return dynamic_cast<PelmonObject*>(&object); }

// Gives every PelmonB object of the list, and the members of its groups, the design extent.
void SetDesignExtent(const graphics::DrawObjectList& objects, int width, int height);

// The hit test of hot spots and buttons: the point strictly inside the device rectangle grown by 1.
bool HitsDeviceRect(const CRect& device, int x, int y);

// Whether the bound station counts as off line: its status record's on-line word is 0 (a station
// number outside 1 to 100 has no record and counts as off line).
bool BoundStationOffline(const StationTables& tables, const graphics::CDraw& object);

// The width of a font drawn at the design extent W x H: trunc(0.3 x (-height x W / H)), the product
// and the division in integers; 0 for an extent without height.
int PelmonFontWidth(int height, int extentWidth, int extentHeight);
// Replaces the font's width by that width (the object keeps it).
void ApplyFontWidth(LogFont& font, int extentWidth, int extentHeight);

// The five-band colour of a value: the base colour unless the open five-limit rule picks a band.
Color FiveBandColour(const graphics::RangeTable& bands, double v, Color base);

} // namespace dcs::station::pelmonb
