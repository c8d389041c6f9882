// The station's bitmap object (type code 28): the picture the record carries, stretched onto its
// rectangle; animated by its link: moved along one axis by the value's share of the move range
// (an empty range keeps it where it is), switched to state pictures of the picture library, hidden
// and blinked by erasing it in the picture background colour. A hidden bitmap repaints the other
// bitmaps of the main picture it covered, unscaled from their library pictures. A moving bitmap's
// full repaint draws it where its tick does, so that no copy stays at its own rectangle.
#pragma once

#include "graphics/model/my_bitmap.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <array>
#include <filesystem>
#include <memory>

namespace dcs::station {

class CMyBitmap : public graphics::CMyBitmap, public StationObject {
    DCS_DECLARE_SERIAL(CMyBitmap)
public:
    CMyBitmap() = default;

    // The picture stretched onto its rectangle (its state picture while the state pictures are on),
    // or, moving, where its value puts it.
    void Draw(DrawContext& dc) override;
    void UpdateInputs(const StationInputs& inputs);
    // The tick: the blink phase inverted, then the redraw when an animation switch is on.
    void Tick(DrawContext& dc);
    bool Animated() const;
    void DrawDynamic(DrawContext& dc);
    // Where the tick draws a moving bitmap (an analog link with move on): its own rectangle shifted
    // by the value's share of the move distance; none for a bitmap that does not move, or where the
    // tick draws nothing (an empty move range, a direction outside 0 to 3).
    virtual std::optional<CRect> MovingPlace() const;

    // The state picture a redraw shows (0 to 5), or none for a state without one.
    std::optional<std::size_t> StatePicture() const;
    // Loads the state pictures (by link kind, from the library folder: six for analog, the two of
    // the packed point for packed links); a missing or damaged one stays empty. Run on the thread that draws, after the picture is read.
    void LoadStatePictures(const std::filesystem::path& programFolder);
    // The library picture of the object's own name, decoded; null when missing or damaged.
    std::shared_ptr<const RgbImage> LibraryPicture(const std::filesystem::path& programFolder) const;

    std::array<std::shared_ptr<const RgbImage>, 6> statePictures;
    // The main picture's library pictures of the bitmaps this one covers, by object (for the
    // repaint after hiding); filled with the state pictures.
    std::vector<std::pair<const graphics::CMyBitmap*, std::shared_ptr<const RgbImage>>> covered;

protected:
    // Whether the condition holds: an analog one on the value, a digital state on the digital link.
    bool Hides(int analogCondition, double threshold, int digitalState) const;
    // Paints `r` in the picture background colour (pen and brush).
    void Erase(DrawContext& dc, const CRect& r) const;
    // The picture of the redraw in place: the state picture of the state (the rectangle erased
    // first) while the state pictures are on, else the record's own picture, so that a hide or a
    // blink that ends shows the picture again.
    void DrawInPlace(DrawContext& dc, const graphics::BmpPicture& picture);
};

} // namespace dcs::station
