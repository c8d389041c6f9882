// The confirmation dialog through its widgets: its texts, the prompt in control 1043, and which
// ways of closing it let the command go on.
#include "station/ui/confirm_dlg.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace dcs::station::ui {
namespace {

// The modal run's result when `act` is done to the shown dialog.
int RunWith(const std::function<void(CConfirmDlg&)>& act)
{
    CConfirmDlg dlg;
    dlg.prompt = "确认要启动给水泵吗？";
    QTimer::singleShot(0, &dlg, [&dlg, act] {
        if (!QTest::qWaitForWindowExposed(&dlg))
            dlg.done(-1);
        act(dlg);
    });
    return dlg.DoModal();
}

TEST(ConfirmDlg, TextsAndPrompt)
{
    CConfirmDlg dlg;
    dlg.prompt = "确认要启动给水泵吗？";
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), "Dialog");
    EXPECT_EQ(dlg.m_confirm->text(), "Confirm");
    EXPECT_TRUE(dlg.m_confirm->isDefault());
    auto* prompt = dlg.findChild<QLabel*>("1043");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "确认要启动给水泵吗？");
    EXPECT_TRUE(prompt->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(ConfirmDlg, OnlyConfirmLetsTheCommandGoOn)
{
    EXPECT_EQ(RunWith([](CConfirmDlg& d) { QTest::mouseClick(d.m_confirm, Qt::LeftButton); }), IDOK);
    EXPECT_EQ(RunWith([](CConfirmDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }), IDOK);
    EXPECT_EQ(RunWith([](CConfirmDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }), IDCANCEL);
    EXPECT_EQ(RunWith([](CConfirmDlg& d) { d.close(); }), IDCANCEL) << "the close box";
}

} // namespace
} // namespace dcs::station::ui
