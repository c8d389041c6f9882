// What PelmonB's filled rectangle, ellipse, polygon and rounded rectangle add to the station's
// shared shape animation: the redraw countdown, by which a digital shape repaints on the tick that
// sees a state change and the two after it and then rests, the skip of an unchanged digital shape
// that does not blink, and their per-tick redraw built on the shared one (no repaint of other
// shapes or of groups, no state table). The sector has none of this.
#pragma once

#include "station/objects/filled_animation.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

// When an unchanged digital shape (link kind 1, blink flag 0) is not repainted.
enum class IdleSkip {
    AfterCountdown, // once its countdown ran out
    Always,         // at once (the rounded rectangle has no countdown)
};

struct PelmonShapeRules {
    FilledTraits traits;
    IdleSkip idle = IdleSkip::AfterCountdown;
};

// PelmonB's shape traits: the shared skip rule and colour rules of a class, and no state table,
// no repaint of same-kind shapes beneath a hidden one, no repaint of groups.
PelmonShapeRules ShapeRules(SkipRule skip, graphics::BandRule bands, bool digitalHideOnPacked, IdleSkip idle);

class PelmonShape : public PelmonObject {
public:
    int countdown = 3; // ticks still to repaint after a state change

protected:
    // The per-tick redraw of `shape` (this object) under the rules.
    void RedrawPelmon(FilledAnimation& shape, const graphics::FilledShape& record, DrawContext& dc,
                      const PelmonShapeRules& rules);
};

// PelmonB's class over the station's class of a filled shape (`Derived` holds its rules in
// kRules): slot 5 copies the own rectangle into the device rectangle, the hit test is the own
// rectangle grown by 5, the full repaint draws the decided colours in place (the rectangle and the
// ellipse draw their static look while unlinked), the per-tick redraw is PelmonB's.
template <class Derived, class StationShape>
class PelmonFilled : public StationShape, public PelmonShape {
public:
    void OffsetForPaste() override { deviceRect = this->shapeRect; }
    bool HitTest(int x, int y) override { return this->HitsGrownRect(x, y); }
    void Draw(DrawContext& dc) override { this->DrawDecided(dc, Derived::kRules.traits.rules); }
    void DrawDynamic(DrawContext& dc) { RedrawPelmon(*this, *this, dc, Derived::kRules); }
};

// The brush of a rectangle's or ellipse's static fill: solid in the fill colour, or none for the
// hollow fill kind 6 under the pattern flag; the ellipse hatches the fill kinds below 6. Where the
// shape would fill with whatever brush the window holds (fill kind 7 and above) the fill colour is
// used.
void SelectStaticBrush(DrawContext& dc, const graphics::FilledShape& shape, bool hatches);

} // namespace dcs::station::pelmonb
