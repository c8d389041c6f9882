// The editor's dialogs worked as a user works them.
#include "station/tests/editor_pictures/user_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace dcs::station::seam {

namespace {

// A refusal becomes a test failure instead of a message box, which would wait for a click nobody
// makes.
graphics::ui::DialogServices Services()
{
    graphics::ui::DialogServices s;
    s.refuse = [](QWidget*, const std::string& message) { ADD_FAILURE() << "refused: " << message; };
    return s;
}

// The user's entries laid over what the object preset, then OK clicked in the editor's window.
template <class Data, class Run>
bool Entered(const std::function<void(Data&)>& entries, Data& d, Run run)
{
    // Calling an empty std::function throws, so a dialog without entries skips this step and keeps
    // its preset values.
    if (entries)
        entries(d);
    // Must exist before run(), which does not return while the modal dialog is open; the timer
    // then works from inside the dialog's event loop. It goes away on return, so it cannot click a
    // later dialog.
    const OkClickedWhenShown clicker;
    return run();
}

} // namespace

// Looks for a modal window every 5 ms and clicks its button once. The handler holds the timer and
// not this object, and the connection ends when the timer is destroyed.
OkClickedWhenShown::OkClickedWhenShown() : m_timer(std::make_unique<QTimer>())
{
    QTimer* timer = m_timer.get();
    QObject::connect(timer, &QTimer::timeout, [timer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the click, because the click may itself open another dialog, and this
        // timer must not press that one too.
        timer->stop();
        if (auto* ok = modal->findChild<QPushButton*>("ok")) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "no 确定 in " << modal->windowTitle().toStdString();
            // Without the rejection the dialog would stay open and the test would hang instead of
            // failing.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    timer->start(5);
}

// Defined here because the header only declares QTimer, and unique_ptr needs the full type to
// delete it.
OkClickedWhenShown::~OkClickedWhenShown() = default;

UserDialogs::UserDialogs(const PointDatabase& db, UserEntries entries)
    : WindowPropertyDialogs(nullptr, Services(), db), m_entries(std::move(entries))
{
}

// This and the overrides below hand their own entry to Entered and then run the base class's
// dialog. The qualified name matters: a plain call would come back to the override without end.
bool UserDialogs::RunDynamicSheet(graphics::DynamicSheet& d)
{
    return Entered(m_entries.sheet, d, [&] { return WindowPropertyDialogs::RunDynamicSheet(d); });
}

bool UserDialogs::RunAnimationLinkDialog(graphics::AnimationLinkData& d)
{
    return Entered(m_entries.link, d, [&] { return WindowPropertyDialogs::RunAnimationLinkDialog(d); });
}

bool UserDialogs::RunTextDialog(graphics::TextDialogData& d)
{
    return Entered(m_entries.text, d, [&] { return WindowPropertyDialogs::RunTextDialog(d); });
}

bool UserDialogs::RunDataDialog(graphics::DataDialogData& d)
{
    return Entered(m_entries.data, d, [&] { return WindowPropertyDialogs::RunDataDialog(d); });
}

bool UserDialogs::RunBarDialog(graphics::BarDialogData& d)
{
    return Entered(m_entries.bar, d, [&] { return WindowPropertyDialogs::RunBarDialog(d); });
}

bool UserDialogs::RunAlarmDialog(graphics::AlarmDialogData& d)
{
    return Entered(m_entries.alarm, d, [&] { return WindowPropertyDialogs::RunAlarmDialog(d); });
}

bool UserDialogs::RunTimeFormatDialog(graphics::TimeFormatData& d)
{
    return Entered(m_entries.timeFormat, d, [&] { return WindowPropertyDialogs::RunTimeFormatDialog(d); });
}

bool UserDialogs::RunCondPopSetDialog(graphics::CondPopSetData& d)
{
    return Entered(m_entries.condPop, d, [&] { return WindowPropertyDialogs::RunCondPopSetDialog(d); });
}

bool UserDialogs::RunPopupWindowDialog(graphics::PopupWindowData& d)
{
    return Entered(m_entries.popupWindow, d, [&] { return WindowPropertyDialogs::RunPopupWindowDialog(d); });
}

bool UserDialogs::RunPointerDialog(graphics::PointerDialogData& d)
{
    return Entered(m_entries.pointer, d, [&] { return WindowPropertyDialogs::RunPointerDialog(d); });
}

bool UserDialogs::RunButtonSheet(graphics::ButtonSheet& d)
{
    return Entered(m_entries.button, d, [&] { return WindowPropertyDialogs::RunButtonSheet(d); });
}

// The entry is called switchText because switch is a reserved word.
bool UserDialogs::RunSwitchDialog(graphics::SwitchDialogData& d)
{
    return Entered(m_entries.switchText, d, [&] { return WindowPropertyDialogs::RunSwitchDialog(d); });
}

bool UserDialogs::RunTrendDialog(graphics::TrendDialogData& d)
{
    return Entered(m_entries.trend, d, [&] { return WindowPropertyDialogs::RunTrendDialog(d); });
}

bool UserDialogs::RunXYCurveDialog(graphics::XYCurveDialogData& d)
{
    return Entered(m_entries.xy, d, [&] { return WindowPropertyDialogs::RunXYCurveDialog(d); });
}

bool UserDialogs::RunShapeSheet(graphics::ShapeSheet& d)
{
    // No entries exist for this sheet, so it is accepted as preset. The clicker needs a name,
    // since an unnamed temporary would be destroyed before the sheet opens.
    const OkClickedWhenShown clicker;
    return WindowPropertyDialogs::RunShapeSheet(d);
}

} // namespace dcs::station::seam
