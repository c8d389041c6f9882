// The property dialogs of the picture objects on the window platform: the objects' EditProperties
// runs each modally over its parent window on the data the object filled.
#pragma once

#include "graphics/model/property_dialogs.h"
#include "graphics/ui/bitmap_row.h"
#include "graphics/ui/button_prop1.h"
#include "graphics/ui/dialog_services.h"
#include "graphics/ui/popup_window_dlg.h"

#include <QPointer>
#include <QWidget>

namespace dcs::graphics::ui {

class WindowPropertyDialogs : public PropertyDialogs {
public:
    // `db` (kept by reference) lives as long as these dialogs: the program's point database.
    WindowPropertyDialogs(QWidget* parent, DialogServices services, const PointDatabase& db = g_pointDatabase);

    bool RunDynamicSheet(DynamicSheet& sheet) override;
    bool RunAnimationLinkDialog(AnimationLinkData& data) override;
    bool RunShapeSheet(ShapeSheet& sheet) override;
    bool RunTextDialog(TextDialogData& data) override;
    bool RunDataDialog(DataDialogData& data) override;
    bool RunBarDialog(BarDialogData& data) override;
    bool RunAlarmDialog(AlarmDialogData& data) override;
    bool RunTimeFormatDialog(TimeFormatData& data) override;
    bool RunCondPopSetDialog(CondPopSetData& data) override;
    bool RunPopupWindowDialog(PopupWindowData& data) override;
    bool RunPointerDialog(PointerDialogData& data) override;
    bool RunButtonSheet(ButtonSheet& sheet) override;
    bool RunSwitchDialog(SwitchDialogData& data) override;
    bool RunTrendDialog(TrendDialogData& data) override;
    bool RunRtCurveDialog(RtCurveDialogData& data) override;
    bool RunXYCurveDialog(XYCurveDialogData& data) override;
    void Tell(const std::string& message) override;
    const PointDatabase& Points() const override { return m_db; }

    // The "?" of the pop-up window dialog (none: the button is off).
    WindowFileChooser chooseWindowFile;
    // The "？" of the bitmap fields of the animation link dialog's settings dialogs (none: off).
    BitmapFileChooser chooseBitmapFile;
    // Page 223's stations, file choice and block lookup (without stations: those of the point database).
    ButtonPageServices buttonPage;

private:
    QPointer<QWidget> m_parent;
    DialogServices m_services;
    const PointDatabase& m_db;
};

} // namespace dcs::graphics::ui
