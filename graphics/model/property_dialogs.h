// The property dialogs that the picture objects' EditProperties runs. The editor implements them
// with its windows; each runs its dialog modally on the data and returns true for OK, the data
// then holding what the user chose.
#pragma once

#include "graphics/model/button_pages.h"
#include "graphics/model/display_dialog_data.h"
#include "graphics/model/property_pages.h"
#include "graphics/model/switch_curve_dialogs.h"
#include "pointdb/point_database.h"

namespace dcs::graphics {

class PropertyDialogs {
public:
    virtual ~PropertyDialogs() = default;
    virtual bool RunDynamicSheet(DynamicSheet& sheet) = 0;
    virtual bool RunAnimationLinkDialog(AnimationLinkData& data) = 0;
    virtual bool RunShapeSheet(ShapeSheet& sheet) = 0;
    virtual bool RunTextDialog(TextDialogData& data) = 0;
    // The display objects' dialogs; a program without them ends each as with Cancel.
    virtual bool RunDataDialog(DataDialogData&) { return false; }
    virtual bool RunBarDialog(BarDialogData&) { return false; }
    virtual bool RunAlarmDialog(AlarmDialogData&) { return false; }
    virtual bool RunTimeFormatDialog(TimeFormatData&) { return false; }
    virtual bool RunCondPopSetDialog(CondPopSetData&) { return false; }
    virtual bool RunPopupWindowDialog(PopupWindowData&) { return false; }
    virtual bool RunPointerDialog(PointerDialogData&) { return false; }
    // The sheet "热点属性" (page 223 alone) or "按钮属性" (pages 223 and 225).
    virtual bool RunButtonSheet(ButtonSheet&) { return false; }
    // The switch's and the curves' dialogs.
    virtual bool RunSwitchDialog(SwitchDialogData&) { return false; }
    virtual bool RunTrendDialog(TrendDialogData&) { return false; }
    virtual bool RunRtCurveDialog(RtCurveDialogData&) { return false; }
    virtual bool RunXYCurveDialog(XYCurveDialogData&) { return false; }
    // A message box after a dialog ("Wrong").
    virtual void Tell(const std::string&) {}
    // The point lists in which the objects look up point names.
    virtual const PointDatabase& Points() const { return g_pointDatabase; }
};

} // namespace dcs::graphics
