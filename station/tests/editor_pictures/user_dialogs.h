// The graphics editor's property dialogs as a user works them: the object presets its dialog, the
// user's entries (what the user types, ticks and picks in the dialog and in the dialogs it opens)
// are laid over it, then the editor's own dialog window opens on it and its "确定" is clicked, so
// that the window's OK takes the values back as it does for a user.
#pragma once

#include "graphics/ui/window_property_dialogs.h"

#include <functional>
#include <memory>

class QTimer;

namespace dcs::station::seam {

// What the user enters in each dialog; a dialog without entries is closed with OK as it opened.
struct UserEntries {
    std::function<void(graphics::DynamicSheet&)> sheet;
    std::function<void(graphics::AnimationLinkData&)> link;
    std::function<void(graphics::TextDialogData&)> text;
    std::function<void(graphics::DataDialogData&)> data;
    std::function<void(graphics::BarDialogData&)> bar;
    std::function<void(graphics::AlarmDialogData&)> alarm;
    std::function<void(graphics::TimeFormatData&)> timeFormat;
    std::function<void(graphics::CondPopSetData&)> condPop;
    std::function<void(graphics::PopupWindowData&)> popupWindow;
    std::function<void(graphics::PointerDialogData&)> pointer;
    std::function<void(graphics::ButtonSheet&)> button;
    std::function<void(graphics::SwitchDialogData&)> switchText;
    std::function<void(graphics::TrendDialogData&)> trend;
    std::function<void(graphics::XYCurveDialogData&)> xy;
};

class UserDialogs : public graphics::ui::WindowPropertyDialogs {
public:
    UserDialogs(const PointDatabase& db, UserEntries entries);

    bool RunDynamicSheet(graphics::DynamicSheet& d) override;
    bool RunAnimationLinkDialog(graphics::AnimationLinkData& d) override;
    bool RunShapeSheet(graphics::ShapeSheet& d) override;
    bool RunTextDialog(graphics::TextDialogData& d) override;
    bool RunDataDialog(graphics::DataDialogData& d) override;
    bool RunBarDialog(graphics::BarDialogData& d) override;
    bool RunAlarmDialog(graphics::AlarmDialogData& d) override;
    bool RunTimeFormatDialog(graphics::TimeFormatData& d) override;
    bool RunCondPopSetDialog(graphics::CondPopSetData& d) override;
    bool RunPopupWindowDialog(graphics::PopupWindowData& d) override;
    bool RunPointerDialog(graphics::PointerDialogData& d) override;
    bool RunButtonSheet(graphics::ButtonSheet& d) override;
    bool RunSwitchDialog(graphics::SwitchDialogData& d) override;
    bool RunTrendDialog(graphics::TrendDialogData& d) override;
    bool RunXYCurveDialog(graphics::XYCurveDialogData& d) override;

private:
    UserEntries m_entries;
};

// While it lives, clicks "确定" of the next modal dialog once it shows (a dialog without one is a
// failure, and is cancelled).
class OkClickedWhenShown {
public:
    OkClickedWhenShown();
    ~OkClickedWhenShown();
    OkClickedWhenShown(const OkClickedWhenShown&) = delete;
    OkClickedWhenShown& operator=(const OkClickedWhenShown&) = delete;

private:
    std::unique_ptr<QTimer> m_timer;
};

} // namespace dcs::station::seam
