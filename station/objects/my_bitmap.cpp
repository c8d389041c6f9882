// The station's bitmap object: object update, state pictures and per-tick redraw.
#include "station/objects/my_bitmap.h"

#include "graphics/links/link_evaluation.h"
#include "graphics/model/picture_geometry.h"
#include "station/objects/display_rules.h"
#include "station/objects/filled_animation.h"
#include "station/objects/picture_restore.h"


namespace dcs::station {

// Shows a library bitmap that can move, hide, blink or change its image with a linked value.
// LoadStatePictures fills statePictures once the picture is read; after that UpdateInputs
// refreshes the value and Tick redraws through DrawDynamic. StatePicture returns an index into the
// images that LoadStatePictures stored, so the order used in the two must be changed together.
// Movement takes precedence over the state images in both the full repaint and the tick.
DCS_IMPLEMENT_SERIAL(CMyBitmap, &graphics::CMyBitmap::classCRuntime, 1)

using namespace graphics::bitmap_link;

void CMyBitmap::UpdateInputs(const StationInputs& in)
{
    switch (linkKind) {
    case Analog:
        if (hideFlag != 0 || moveFlag != 0 || blink != 0 || stateSwitchFlag != 0)
            value = static_cast<float>(in.Value(pointKind, pointNumber));
        if (hideFlag != 0 || blink != 0)
            alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
        break;
    case Digital:
        if (hideFlag != 0 || blink != 0 || stateSwitchFlag != 0)
            digitalState = in.Digital(pointKind, pointNumber);
        if (hideFlag != 0 || blink != 0)
            alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
        break;
    case ThreePosition:
        if (stateSwitchFlag != 0) {
            digitalState = in.Digital(pointKind, pointNumber);
            // The second point of a three-position link is kept in the limits: highLimit is its
            // kind and lowLimit its number.
            secondDigitalState = in.Digital(LimitAsInt(highLimit), LimitAsInt(lowLimit));
        }
        break;
    case Packed:
        // Records without the packed point (older ones) have no bit to read.
        if (packedBlock)
            digitalState = secondDigitalState = in.BlockBit(packedStation, packedType, packedBlockNumber, packedBit);
        break;
    default: break;
    }
}

bool CMyBitmap::Animated() const { return hideFlag != 0 || blink != 0 || moveFlag != 0 || stateSwitchFlag != 0; }

void CMyBitmap::Tick(DrawContext& dc)
{
    FlipPhase(BlinkPhase(*this));
    if (Animated())
        DrawDynamic(dc);
}

std::optional<std::size_t> CMyBitmap::StatePicture() const
{
    switch (linkKind) {
    case Analog: {
        const float v = value;
        const auto& l = bandLimits;
        if (v < l[0])
            return 0;
        // Each band includes its lower limit and excludes its upper one. With limits 10, 20, 30,
        // 40 and 50, the value 20 gives index 2 and 50 gives index 5. A NaN fails every comparison
        // and gives no index.
        for (std::size_t i = 1; i < 5; ++i)
            if (l[i - 1] <= v && v < l[i])
                return i;
        if (v >= l[4])
            return 5;
        return std::nullopt;
    }
    case Digital:
        if (digitalState == 1)
            return 0;
        if (digitalState == 0)
            return 1;
        return std::nullopt;
    case ThreePosition: {
        const int a = digitalState, b = secondDigitalState;
        if ((a != 0 && a != 1) || (b != 0 && b != 1))
            return std::nullopt;
        // Turns the pair into 0 to 3: "1 1" gives 0, "1 0" gives 1, "0 1" gives 2 and "0 0" gives
        // 3. Any other state has been turned away above.
        return static_cast<std::size_t>((1 - a) * 2 + (1 - b));
    }
    case Packed: return digitalState != 0 ? 1 : 0;
    default: return std::nullopt;
    }
}

void CMyBitmap::LoadStatePictures(const std::filesystem::path& programFolder)
{
    // Emptied first, so images from an earlier call do not remain when state switching is off or a
    // file can no longer be read.
    statePictures = {};
    if (stateSwitchFlag != 1)
        return;
    // The record's names by link kind: analog bands 1 to 6; digital state 1 and 0; the
    // three-position pairs "1 1", "1 0", "0 1", "0 0" (the record holds them as first, third,
    // fourth, second); the packed bit 0 and 1.
    std::vector<const std::string*> names;
    switch (linkKind) {
    case Analog:
        names = {&stateBitmaps[0], &stateBitmaps[1], &stateBitmaps[2], &stateBitmaps[3], &moreStateBitmaps[0],
                 &moreStateBitmaps[1]};
        break;
    case Digital: names = {&stateBitmaps[0], &stateBitmaps[1]}; break;
    // Reordered to suit StatePicture: the pair "1 0" has index 1 and so must find stateBitmaps[2]
    // there.
    case ThreePosition: names = {&stateBitmaps[0], &stateBitmaps[2], &stateBitmaps[3], &stateBitmaps[1]}; break;
    case Packed: names = {&packedStateBitmaps[0], &packedStateBitmaps[1]}; break;
    default: break;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A file that cannot be read or decoded leaves its slot null; the others keep their index,
        // and DrawInPlace then shows bare background for that state.
        const graphics::LibraryBitmap read = graphics::ReadLibraryBitmap(programFolder, *names[i]);
        if (read.result != graphics::LibraryBitmap::Result::Ok)
            continue;
        graphics::BmpPicture p = graphics::DecodeBmp(read.bytes);
        if (p.ok())
            statePictures[i] = std::make_shared<const RgbImage>(std::move(p.image));
    }
}

std::shared_ptr<const RgbImage> CMyBitmap::LibraryPicture(const std::filesystem::path& programFolder) const
{
    const graphics::LibraryBitmap read = graphics::ReadLibraryBitmap(programFolder, fileName);
    if (read.result != graphics::LibraryBitmap::Result::Ok)
        return nullptr;
    graphics::BmpPicture p = graphics::DecodeBmp(read.bytes);
    return p.ok() ? std::make_shared<const RgbImage>(std::move(p.image)) : nullptr;
}

// Shared by hiding and blinking, which pass their own condition, threshold and state.
// Three-position and packed links match neither branch, so they never hide or blink.
bool CMyBitmap::Hides(int analogCondition, double threshold, int state) const
{
    const bool unacknowledged = alarmAcknowledged == 0;
    return (linkKind == Analog && graphics::AnalogConditionHolds(graphics::ConditionCodes::VisibleDialog,
                                                                   analogCondition, threshold, value, unacknowledged)) ||
           (linkKind == Digital && graphics::DigitalConditionHolds(state, digitalState, unacknowledged));
}

void CMyBitmap::Erase(DrawContext& dc, const CRect& r) const
{
    dc.Save();
    // The pen has the background colour too, so the rectangle's outline is covered along with its
    // inside.
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, backColour});
    dc.SetBrush(LogBrush{BS_SOLID, backColour, 0});
    dc.Rectangle(r);
    dc.Restore();
}

std::optional<CRect> CMyBitmap::MovingPlace() const
{
    if (moveFlag != 1 || linkKind != Analog || !(moveMaximum != moveMinimum))
        return std::nullopt; // no share of an empty range: the picture stays where it is
    // The offset is applied to the stored rectangle, not to the last position, so movement does
    // not add up from tick to tick.
    return MovedRect(shapeRect, MoveOffset(value, moveMaximum, moveMinimum, moveDistance), moveDirection);
}

void CMyBitmap::Draw(DrawContext& dc)
{
    const auto moved = MovingPlace();
    if (!moved && stateSwitchFlag != 1) {
        graphics::CMyBitmap::Draw(dc);
        return;
    }
    // The object's own bitmap has to be readable even when a state image would be shown in its
    // place; otherwise nothing is drawn.
    const graphics::BmpPicture& picture = Picture();
    if (!picture.ok())
        return;
    if (moved)
        dc.StretchImage(RepaintedPlace(*moved, baseRect), picture.image);
    else
        DrawInPlace(dc, picture); // the state picture the tick shows
}

void CMyBitmap::DrawInPlace(DrawContext& dc, const graphics::BmpPicture& picture)
{
    if (stateSwitchFlag != 1) {
        dc.StretchImage(shapeRect, picture.image);
        return;
    }
    // Without an index the area is left as it is. With one it is erased first, so a state that has
    // no image does not keep showing the previous one.
    if (const auto index = StatePicture()) {
        Erase(dc, shapeRect);
        if (const auto& state = statePictures[*index])
            dc.StretchImage(shapeRect, *state);
    }
}

void CMyBitmap::DrawDynamic(DrawContext& dc)
{
    const graphics::BmpPicture& picture = Picture();
    if (!picture.ok())
        return;
    // This branch returns in every case, so a moving bitmap does not go on to state images, hiding
    // or blinking. With an empty range the tick draws nothing, while the full repaint still shows
    // the picture in place.
    if (moveFlag == 1 && linkKind == Analog) {
        const auto moved = MovingPlace();
        if (!moved)
            return;
        // The old place must be erased before baseRect is overwritten, since baseRect is the only
        // record here of where the picture was last drawn.
        EraseMoved(dc, baseRect, backColour);
        baseRect = *moved;
        dc.StretchImage(baseRect, picture.image);
        return;
    }
    DrawInPlace(dc, picture);
    // The picture is drawn first and then covered, so it comes back by itself on the first tick at
    // which the condition no longer holds.
    const bool hidden = hideFlag == 1 && Hides(analogHideCondition, analogHideThreshold, digitalHideCondition);
    if (hidden)
        Erase(dc, shapeRect);
    if (blink == 1 && BlinkPhase(*this) == 0 && Hides(analogBlinkCondition, analogBlinkThreshold, digitalBlinkCondition))
        Erase(dc, shapeRect);
    // Done last, because either erase above would wipe out the restored bitmaps. A blink alone
    // leaves plain background, as only hiding brings back what lies beneath.
    if (hidden)
        for (const auto& [other, image] : covered)
            if (image)
                CopyImagePart(dc, *image, graphics::TopLeft(other->shapeRect), other->shapeRect);
}

} // namespace dcs::station
