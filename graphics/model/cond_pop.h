// CCondPopDlg: a picture area bound to a digital point and a pop-up window (type code 40): when the
// point equals the condition the stations open the named ".wnd" picture at the stored rectangle.
// The editor draws its frame. It has no copy: paste and group copies leave it out.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/rect_shape.h"

#include <optional>
#include <string>

namespace dcs::graphics {

class CCondPopDlg : public RectShape {
    DCS_DECLARE_SERIAL(CCondPopDlg)
public:
    CCondPopDlg();
    // The creation constructor: no point bound yet (station 1, point 0, kind AI), no window.
    explicit CCondPopDlg(const CRect& rect);

    void Serialize(CArchive& ar) override;
    // Dialog 212 (point and condition), then dialog 171 (window); Cancel in 171 keeps the point.
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    Color frameColour = 0;
    std::string windowName;
    CRect windowRect;
    int condition = 0; // 0: opens when the point is 0, 1: when it is 1
    CondPopSetData setDialog;      // dialog 212 (not stored)
    PopupWindowData windowDialog;  // dialog 171 (not stored)
};

// Dialog 171 preset for an edit: the stored name and size, the position proposed beside the
// frame's lower right corner (right + 20, bottom - 30).
void PresetPopupWindowDialog(const CCondPopDlg& object, PopupWindowData& d);
// The dialog's OK check: the refusal message, or empty (a name must be a bare file name).
std::string CheckPopupWindowDialog(const PopupWindowData& d);
void ApplyPopupWindowDialog(const PopupWindowData& d, CCondPopDlg& object);

// A pop-up window name as the stations may open it: a bare file name (no folder, no drive, no
// "..", no control characters), else nothing.
std::optional<std::string> BarePopupWindowName(const std::string& name);
inline constexpr const char* kPopupNameRefused = "弹出窗口名称只能是窗口文件名，不能带路径";

} // namespace dcs::graphics
