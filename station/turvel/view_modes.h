// The operating modes of the main view, without widgets: the station-wide flags (operating mode,
// point-window mode, operations enabled) and the view's own point-window switches, changed by the
// mode buttons (action kinds 7 to 10) with the faces and captions those buttons then show, and
// which actions the flags let through.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/draw/geometry.h"
#include "station/objects/station_display.h"

#include <string_view>
#include <vector>

namespace dcs::station {

class CQVButton;

// The button faces the mode buttons give (0x00BBGGRR).
inline constexpr Color kFaceBlue = 0xFF0000;
inline constexpr Color kFaceRed = 0x0000FF;
inline constexpr Color kFaceGreen = 0x00FF00;
inline constexpr Color kFaceGrey = 0xC0C0C0;
inline constexpr Color kFaceBlack = 0x000000;
// The caption of a point-window switch in point-window mode.
inline constexpr std::string_view kPointWindowCaption = "点窗口";

// The view's own members of the point window.
struct ViewModeState {
    int pointModeActive = 0; // PointModeActive: 1 after a point-window-mode button
    int pointWindowOn = 0;   // PointWindowOn: the point window answers clicks
};

// The modes as the main view sees them.
class ViewModes {
public:
    ViewModes(OperationFlags& flags, ViewModeState& state) : m_flags(flags), m_state(state) {}

    // A mode button (kinds 7 to 10) of the first picture `picture` pressed; the rectangles to
    // repaint. Other kinds change nothing.
    std::vector<CRect> PressModeButton(CQVButton& pressed, const graphics::DrawObjectList& picture);

    // Actions of kinds 1 to 6: operating mode and not locked.
    bool OperatingActions() const { return m_flags.operateMode == 1 && m_flags.operationEnable == 1; }
    // A picture switch (kind 0): not locked, in either mode.
    bool PictureSwitches() const { return m_flags.operationEnable == 1; }
    // A click on a data or switch object shows its point.
    bool PointWindowAnswers() const
    {
        return m_state.pointWindowOn == 1 && m_state.pointModeActive == 1 && m_flags.operationEnable == 1;
    }
    // A picture switch turns the point window off.
    void PictureSwitched() { m_state.pointWindowOn = 0; }

    const OperationFlags& Flags() const { return m_flags; }
    const ViewModeState& State() const { return m_state; }

private:
    std::vector<CRect> OperateMode(const graphics::DrawObjectList& picture);
    std::vector<CRect> PointWindowMode(const graphics::DrawObjectList& picture);
    std::vector<CRect> OperationLock(const graphics::DrawObjectList& picture);
    std::vector<CRect> PointWindowToggle(CQVButton& pressed);

    OperationFlags& m_flags;
    ViewModeState& m_state;
};

} // namespace dcs::station
