// PelmonB's bitmap object (type code 28): the bitmap the picture carries, decoded once and
// stretched into its own rectangle (a bitmap with the old 12-byte core header is never drawn); per
// tick either moved along one axis by the value's share of the move range (an empty range leaves it
// unmoved), its last place erased first, or drawn in place (its state picture while the state
// pictures are on, as the station's bitmap shows them) and then painted over in the background
// colour while the hide condition holds and, at blink phase 0, while the blink condition holds.
// A ticked bitmap's full repaint draws it where and as its tick does.
#pragma once

#include "station/objects/my_bitmap.h"
#include "station/pelmonb/objects/pelmon_object.h"

#include <cstdint>
#include <optional>

namespace dcs::station::pelmonb {

class CMyBitmap : public station::CMyBitmap, public PelmonObject {
    DCS_DECLARE_SERIAL(CMyBitmap)
public:
    // Reads the record and decodes the bitmap once, for every drawing after.
    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override { deviceRect = shapeRect; }
    void Draw(DrawContext& dc) override;

    // The palette's entries the drawing prepares: the information header's used-colour count, or
    // by bit count 16 for 4, 256 for 8, 0 for 24 and 2 for any other. None for a core header or an
    // image too short for its information header.
    std::optional<std::uint32_t> ColourCount() const;

    // The tick: the blink phase inverted, then the redraw when hiding, moving, blinking or the
    // state pictures are on.
    void Tick(DrawContext& dc);
    void DrawDynamic(DrawContext& dc);
    // Moving: where the value's share of the move distance puts it (an empty range or a direction
    // outside 0 to 3 leaves it at its own rectangle).
    std::optional<CRect> MovingPlace() const override;

    // Set by the view, which ticks its bitmaps. A window that never ticks them (the pop-up
    // windows) shows each with the picture it carries at its own rectangle.
    bool ticked = false;
};

} // namespace dcs::station::pelmonb
