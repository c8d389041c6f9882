// Rules the station's value displays share: the five colour bands of the data object, bar and
// lines as one band table, and the overlap rule by which
// a sweep, a display box or a travel area finds the objects behind it.
#pragma once

#include "graphics/links/link_evaluation.h"
#include "graphics/model/display_dialog_data.h"

#include <array>
#include <cstdint>
#include <memory>

namespace dcs::station {

graphics::RangeTable BandTable(const graphics::ColourBands& bands);
graphics::RangeTable BandTable(const std::array<Color, 5>& colours, const std::array<double, 5>& limits);

// A rectangle kept as stored (a last drawn place) with every coordinate held within the bound of
// computed coordinates, so that its sizes stay inside int.
CRect HeldRect(const CRect& r);

// Whether the rectangle `r` stands behind the area `a` (every comparison strict): a corner of r
// inside a; a vertical side of r between a's sides while r reaches above and below a; a
// horizontal side between a's top and bottom while r reaches left and right of a; or r enclosing
// a. Rectangles that only share a coordinate with the area do not count through it.
bool OverlapsArea(const CRect& a, const CRect& r);

// The colour of a line or polyline of link kind 0 (analog) or 1 (digital) after its digital
// colours (state 0 and 1; any other state keeps the colour), its hiding and its blinking while the
// blink phase is 0 (both in the picture background colour); its analog conditions were chosen
// with `codes`, and an alarm condition tests its alarm flag.
template <class Line>
Color LineLinkColour(const Line& l, Color colour, int digitalState, int blinkPhase, int hideState,
                     graphics::ConditionCodes codes)
{
    if (l.linkKind == 1 && l.stateColourOn == 1) {
        if (digitalState == 0)
            colour = l.stateColour0;
        else if (digitalState == 1)
            colour = l.stateColour1;
    }
    const bool unacknowledged = l.alarmAcknowledged == 0;
    auto holds = [&](int condition, double x, int state) {
        return (l.linkKind == 0 && graphics::AnalogConditionHolds(codes, condition, x, l.value, unacknowledged)) ||
               (l.linkKind == 1 && graphics::DigitalConditionHolds(state, digitalState, unacknowledged));
    };
    if (l.hideOn == 1 && holds(l.hideCondition, l.hideThreshold, hideState))
        colour = l.backColour;
    if (l.blink == 1 && blinkPhase == 0 && holds(l.blinkCondition, l.blinkThreshold, l.blinkState))
        colour = l.backColour;
    return colour;
}

// Copies the part of `image` under `box` unscaled onto the box, the image's top-left corner lying
// at `imageOrigin` (the part outside the image is left as it is).
void CopyImagePart(DrawContext& dc, const RgbImage& image, CPoint imageOrigin, const CRect& box);

// A library picture that lies under an object: the image at the place of the bitmap object it
// belongs to. The display copies the part under its box back before it draws.
struct BackgroundPicture {
    std::shared_ptr<const RgbImage> image;
    CRect at; // the bitmap object's drawing rectangle
    // Copies the part under `box` when the bitmap object stands behind it.
    void Repair(DrawContext& dc, const CRect& box) const;
};

} // namespace dcs::station
