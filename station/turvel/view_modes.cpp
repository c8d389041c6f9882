// The main view's operating modes and the faces of its mode buttons.
#include "station/turvel/view_modes.h"

#include "graphics/model/type_codes.h"
#include "station/objects/qv_button.h"

namespace dcs::station {

namespace {

// The buttons of a picture, in list order.
template <class F>
void ForEachPictureButton(const graphics::DrawObjectList& picture, F f)
{
    // The list is const but its elements are pointers, so f may change the buttons themselves.
    // Only the list's own entries are visited, not the members of a group.
    for (const auto& o : picture)
        if (o->typeCode == graphics::type_code::CQVButton)
            if (auto* b = dynamic_cast<CQVButton*>(o.get()))
                f(*b);
}

} // namespace

std::vector<CRect> ViewModes::PressModeButton(CQVButton& pressed, const graphics::DrawObjectList& picture)
{
    // While operations are locked the two mode kinds do nothing, but OperationEnable must still
    // get through, as it is what unlocks them. PointWindowToggle makes its own check.
    switch (pressed.actionKind) {
    case button_action::OperateMode:
        return m_flags.operationEnable == 1 ? OperateMode(picture) : std::vector<CRect>{};
    case button_action::PointWindowMode:
        return m_flags.operationEnable == 1 ? PointWindowMode(picture) : std::vector<CRect>{};
    case button_action::OperationEnable:
        return OperationLock(picture);
    case button_action::PointWindowSwitch:
        return PointWindowToggle(pressed);
    default:
        return {};
    }
}

// Ends the point-window state and makes OperatingActions true, as the caller has already checked
// that operations are enabled. The switches lose their caption and turn grey.
std::vector<CRect> ViewModes::OperateMode(const graphics::DrawObjectList& picture)
{
    m_flags.operateMode = 1;
    m_state.pointModeActive = 0;
    m_state.pointWindowOn = 0;
    std::vector<CRect> repaint;
    ForEachPictureButton(picture, [&](CQVButton& b) {
        if (b.actionKind == button_action::PointWindowSwitch) {
            b.text.clear();
            b.faceColour = kFaceGrey;
        } else if (b.actionKind == button_action::OperateMode) {
            b.faceColour = kFaceBlue;
        } else if (b.actionKind == button_action::PointWindowMode) {
            // Set inside the walk, so the flag changes only when the picture has a button of this
            // kind. PointWindowAnswers does not read it; it goes by pointModeActive.
            m_flags.pointWindowMode = 0;
        } else {
            return;
        }
        repaint.push_back(b.shapeRect);
    });
    return repaint;
}

// Only prepares the point window: clicks show a point once a PointWindowSwitch button has also set
// pointWindowOn to 1.
std::vector<CRect> ViewModes::PointWindowMode(const graphics::DrawObjectList& picture)
{
    m_flags.operateMode = 0;
    m_state.pointModeActive = 1;
    std::vector<CRect> repaint;
    ForEachPictureButton(picture, [&](CQVButton& b) {
        if (b.actionKind == button_action::PointWindowSwitch) {
            b.text = kPointWindowCaption;
            b.faceColour = kFaceGrey;
        } else if (b.actionKind == button_action::PointWindowMode) {
            b.faceColour = kFaceBlue;
            m_flags.pointWindowMode = 1;
        } else if (b.actionKind == button_action::OperateMode) {
            b.faceColour = kFaceBlack;
        } else {
            return;
        }
        repaint.push_back(b.shapeRect);
    });
    return repaint;
}

std::vector<CRect> ViewModes::OperationLock(const graphics::DrawObjectList& picture)
{
    // With operationEnable at 1, locking is true, the flag becomes 0 and the lock buttons turn
    // red; the next press brings it back to 1. operateMode and the point-window switches are
    // untouched, so the earlier mode resumes after unlocking.
    const bool locking = m_flags.operationEnable != 0;
    m_flags.operationEnable = locking ? 0 : 1;
    std::vector<CRect> repaint;
    ForEachPictureButton(picture, [&](CQVButton& b) {
        if (b.actionKind != button_action::OperationEnable)
            return;
        if (locking)
            b.faceColour = kFaceRed;
        repaint.push_back(b.shapeRect);
    });
    return repaint;
}

std::vector<CRect> ViewModes::PointWindowToggle(CQVButton& pressed)
{
    // Outside point-window mode, or while locked, the switch changes nothing and reports nothing
    // to repaint. Otherwise each press flips pointWindowOn: 0 becomes 1 with a green face, 1
    // becomes 0 with a red one.
    if (m_state.pointModeActive != 1 || m_flags.operationEnable != 1)
        return {};
    pressed.raised = 0;
    if (m_state.pointWindowOn == 1) {
        m_state.pointWindowOn = 0;
        pressed.faceColour = kFaceRed;
    } else {
        m_state.pointWindowOn = 1;
        pressed.faceColour = kFaceGreen;
    }
    return {pressed.shapeRect};
}

} // namespace dcs::station
