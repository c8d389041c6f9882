// The property dialogs run modally.
#include "graphics/ui/window_property_dialogs.h"

#include "graphics/ui/alarm_config_dlg.h"
#include "graphics/ui/animation_link_dialog.h"
#include "graphics/ui/bar_dlg.h"
#include "graphics/ui/button_sheet.h"
#include "graphics/ui/cond_pop_set_dlg.h"
#include "graphics/ui/data_prop_dlg.h"
#include "graphics/ui/database_browse_dlg.h"
#include "graphics/model/point_browse.h"
#include "graphics/ui/pointer_dlg.h"
#include "graphics/ui/time_format_dlg.h"
#include "graphics/ui/dynamic_sheet.h"
#include "graphics/ui/shape_sheet.h"
#include "graphics/ui/text_prop_dialog.h"
#include "graphics/ui/new_rt_curve_dlg.h"
#include "graphics/ui/rt_curve_dlg.h"
#include "graphics/ui/switch_dlg.h"
#include "graphics/ui/xy_curve_dlg.h"

namespace dcs::graphics::ui {

// Runs the property dialogs modally on data the caller owns. Each Run method builds its dialog on
// the stack over m_parent, blocks in exec() and returns true only when the dialog was accepted;
// the data goes in by reference, so the caller finds the result in its own object. The constructor
// passes services that lack browsePoint through WithPointBrowser, with the parameter db because
// m_services is initialised before m_db. The public choosers and buttonPage are read at each run,
// so they can be set after construction. Once the parent widget is destroyed, m_parent is null and
// dialogs open without a parent.
WindowPropertyDialogs::WindowPropertyDialogs(QWidget* parent, DialogServices services, const PointDatabase& db)
    : m_parent(parent), m_services(services.browsePoint ? std::move(services) : WithPointBrowser(std::move(services), db)),
      m_db(db)
{
}

bool WindowPropertyDialogs::RunDynamicSheet(DynamicSheet& sheet)
{
    DynamicPropertySheet dialog(sheet, m_services, m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunAnimationLinkDialog(AnimationLinkData& data)
{
    // The station list is worked out at each opening, so a list taken from the database follows
    // its present points. A list set in buttonPage goes first, which makes it serve this dialog as
    // well as the button sheet.
    LinkDialogServices link{buttonPage.stations.empty() ? StationNumbersOf(m_db) : buttonPage.stations,
                            chooseBitmapFile};
    CAnimationLinkDlg dialog(data, m_services, m_db, std::move(link), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunShapeSheet(ShapeSheet& sheet)
{
    ShapePropertySheet dialog(sheet, m_services, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunTextDialog(TextDialogData& data)
{
    CTextPropDlg dialog(data, m_services, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunDataDialog(DataDialogData& data)
{
    CDataPropDlg dialog(data, m_services, m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunBarDialog(BarDialogData& data)
{
    CBarDlg dialog(data, m_services, m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunAlarmDialog(AlarmDialogData& data)
{
    CAlarmConfigDlg dialog(data, m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunTimeFormatDialog(TimeFormatData& data)
{
    CTimeFormatDlg dialog(data, m_services, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunCondPopSetDialog(CondPopSetData& data)
{
    CCondPopSetDlg dialog(data, m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunPopupWindowDialog(PopupWindowData& data)
{
    CPopupWindowDlg dialog(data, m_services, chooseWindowFile, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunPointerDialog(PointerDialogData& data)
{
    CPointerDlg dialog(data, m_services, m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunButtonSheet(ButtonSheet& sheet)
{
    // Works on a copy: stations filled into buttonPage itself would no longer be empty at the next
    // opening, and both this sheet and the animation link dialog would keep that first list.
    ButtonPageServices page = buttonPage;
    if (page.stations.empty())
        page.stations = StationNumbersOf(m_db);
    ButtonPropertySheet dialog(sheet, m_services, std::move(page), m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void WindowPropertyDialogs::Tell(const std::string& message)
{
    // The refuse callback is optional; without one the message is dropped.
    if (m_services.refuse)
        m_services.refuse(m_parent, message);
}

// Shared by the dialogs whose constructors take data, services, database and parent in this order.
// Dialog is named at the call and Data is deduced from the argument, so
// RunCurveDialog<CSwitchDlg>(data, ...) needs no second type. A dialog with another parameter
// list, such as CTimeFormatDlg without a database, cannot go through it.
template <class Dialog, class Data>
bool RunCurveDialog(Data& data, const DialogServices& services, const PointDatabase& db, QWidget* parent)
{
    Dialog dialog(data, services, db, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunSwitchDialog(SwitchDialogData& data)
{
    return RunCurveDialog<CSwitchDlg>(data, m_services, m_db, m_parent);
}

bool WindowPropertyDialogs::RunTrendDialog(TrendDialogData& data)
{
    return RunCurveDialog<CNewRtCurveDlg>(data, m_services, m_db, m_parent);
}

bool WindowPropertyDialogs::RunRtCurveDialog(RtCurveDialogData& data)
{
    return RunCurveDialog<CRtCurveDlg>(data, m_services, m_db, m_parent);
}

bool WindowPropertyDialogs::RunXYCurveDialog(XYCurveDialogData& data)
{
    return RunCurveDialog<CXYCurveDlg>(data, m_services, m_db, m_parent);
}

} // namespace dcs::graphics::ui
