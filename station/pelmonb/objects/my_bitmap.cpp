// PelmonB's bitmap object: drawing, colour count and per-tick redraw.
#include "station/pelmonb/objects/my_bitmap.h"

#include "station/objects/display_rules.h"
#include "station/objects/filled_animation.h"
#include "station/objects/picture_restore.h"

namespace dcs::station::pelmonb {

// Draws the decoded bitmap and animates it. Tick flips the blink phase first, so DrawDynamic tests
// the new phase, and then redraws only if an animation is on. DrawDynamic and the full repaint
// both take a moving bitmap's place from MovingPlace and otherwise share DrawInPlace; baseRect
// carries the last moved place from one tick to the next.
DCS_IMPLEMENT_SERIAL(CMyBitmap, &station::CMyBitmap::classCRuntime, 1)

using namespace graphics::bitmap_link;

void CMyBitmap::Serialize(CArchive& ar)
{
    station::CMyBitmap::Serialize(ar);
    if (ar.IsLoading())
        Picture();
}

void CMyBitmap::Draw(DrawContext& dc)
{
    const graphics::BmpPicture& picture = Picture();
    if (!picture.ok())
        return;
    if (!ticked)
        dc.StretchImage(shapeRect, picture.image);
    else if (const auto moved = MovingPlace())
        dc.StretchImage(RepaintedPlace(*moved, baseRect), picture.image);
    else
        DrawInPlace(dc, picture); // the state picture the tick shows
}

std::optional<CRect> CMyBitmap::MovingPlace() const
{
    // DrawDynamic dereferences this result after testing the same two conditions, so the two tests
    // must change together.
    if (moveFlag != 1 || linkKind != Analog)
        return std::nullopt;
    const int offset = MoveOffset(value, moveMaximum, moveMinimum, moveDistance);
    return MovedRect(shapeRect, offset, moveDirection).value_or(shapeRect);
}

std::optional<std::uint32_t> CMyBitmap::ColourCount() const
{
    // The length check covers both reads below: the bit count at byte 14 and the used-colour count
    // at byte 32 of the information header, which after the 14-byte file header are bytes 28 and
    // 46 of the image.
    constexpr std::size_t info = graphics::kBitmapFileHeaderBytes;
    if (image.size() < info + graphics::kInfoHeaderBytes ||
        loadLE<std::uint32_t>(image.data() + info) == graphics::kCoreInfoHeaderBytes)
        return std::nullopt;
    return graphics::BmpColourCount(loadLE<std::uint16_t>(image.data() + info + 14),
                                    loadLE<std::uint32_t>(image.data() + info + 32));
}

void CMyBitmap::Tick(DrawContext& dc)
{
    FlipPhase(BlinkPhase(*this));
    if (Animated())
        DrawDynamic(dc);
}

void CMyBitmap::DrawDynamic(DrawContext& dc)
{
    const graphics::BmpPicture& picture = Picture();
    if (!picture.ok())
        return;
    if (moveFlag == 1 && linkKind == Analog) {
        // baseRect still holds the last place here, so the erase must come before the assignment.
        // The return below keeps hiding and blinking from applying to a moving bitmap.
        EraseMoved(dc, HeldRect(baseRect), backColour);
        baseRect = *MovingPlace();
        dc.StretchImage(baseRect, picture.image);
        return;
    }
    DrawInPlace(dc, picture);
    // Hiding paints over the finished picture, so it has to follow the drawing.
    if (hideFlag == 1 && Hides(analogHideCondition, analogHideThreshold, digitalHideCondition))
        Erase(dc, shapeRect);
    if (blink == 1 && BlinkPhase(*this) == 0 && Hides(analogBlinkCondition, analogBlinkThreshold, digitalBlinkCondition))
        Erase(dc, shapeRect);
}

} // namespace dcs::station::pelmonb
