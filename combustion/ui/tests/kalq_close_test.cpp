// Closing Kalq: the exit dialog and its passwords, the about box, a restart that cannot start, the
// orderly stop, and the keys of the empty document.
#include "combustion/core/kalq_texts.h"
#include "combustion/ui/about_dlg.h"
#include "combustion/ui/exit_dlg.h"
#include "kalq_fixture.h"
#include "platform/registry/registry.h"
#include "platform/ui/orderly_stop.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fstream>
#include <optional>

using namespace dcs;
using namespace dcs::combustion;
using namespace dcs::kalqtest;
using namespace dcs::ipctest;
using namespace std::chrono_literals;

namespace {

class KalqCloseTest : public KalqFixture {
protected:
    // The next exit dialog gets `typed` and is ended with OK (or Cancel); it records its texts.
    void answerExit(const QString& typed, bool ok)
    {
        OnNextModal([this, typed, ok](QWidget* w) {
            auto* dialog = qobject_cast<CExitDlg*>(w);
            ASSERT_TRUE(dialog);
            ++exitDialogs;
            QTest::keyClicks(dialog->PasswordEdit(), typed);
            QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "IDOK" : "IDCANCEL"), Qt::LeftButton);
        });
    }
    int exitDialogs = 0;
};

TEST_F(KalqCloseTest, ExitDialogTexts)
{
    CExitDlg dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "EXIT");
    EXPECT_EQ(dialog.findChild<QLabel*>("questionLabel")->text().toStdString(), "确实要退出燃烧优化指导系统吗 ？");
    EXPECT_EQ(dialog.findChild<QLabel*>("promptLabel")->text().toStdString(), "输入退出密码:");
    EXPECT_FALSE(dialog.findChild<QLabel*>("control1000")->pixmap().isNull());
    auto* ok = dialog.findChild<QPushButton*>("IDOK");
    EXPECT_EQ(ok->text().toStdString(), "确定");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(dialog.findChild<QPushButton*>("IDCANCEL")->text().toStdString(), "取消");
    EXPECT_EQ(dialog.PasswordEdit()->objectName(), "edit1001");
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password) << "what is typed is not shown";
}

TEST_F(KalqCloseTest, OnlyAnExactPasswordWithOkEndsTheProgram)
{
    start();
    const struct {
        const char* typed;
        bool ok;
    } refused[] = {{"morv", true}, {"", true}, {"MORV", false}, {"TELKANOP ", true}};
    for (const auto& r : refused) {
        answerExit(r.typed, r.ok);
        EXPECT_FALSE(frame().close()) << '"' << r.typed << '"';
        EXPECT_TRUE(frame().isVisible());
    }
    EXPECT_EQ(exitDialogs, 4);
    EXPECT_TRUE(log.shown.empty()) << "a refusal says nothing";

    // "退出(&X)" asks the same way.
    answerExit("MORV", true);
    frame().Action(cmd::kExit)->trigger();
    EXPECT_EQ(exitDialogs, 5);
    EXPECT_FALSE(frame().isVisible());
}

TEST_F(KalqCloseTest, TheOtherPasswordAndTheSetting)
{
    start();
    answerExit("TELKANOP", true);
    EXPECT_TRUE(frame().close());

    ::setenv("DCS_KALQ_EXIT_PASSWORDS", "Plant-7", 1);
    start();
    answerExit("MORV", true);
    EXPECT_FALSE(frame().close()) << "the setting replaces the built-in words";
    answerExit("Plant-7", true);
    EXPECT_TRUE(frame().close());
    ::unsetenv("DCS_KALQ_EXIT_PASSWORDS");
}

TEST_F(KalqCloseTest, AnOrderlyStopClosesWithoutAsking)
{
    start();
    frame().CloseWithoutAsking();
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(exitDialogs, 0);
}

// SIGTERM while the exit dialog is open, taken as the program takes it: the dialog ends and Kalq
// closes without asking again. (The stop found a close under way and did nothing.)
TEST_F(KalqCloseTest, AStopWhileTheExitDialogIsOpenEndsIt)
{
    ui::holdStopSignals(); // as the program's main does first
    start();
    ui::StartupStop stop([this](int) { frame().CloseWithoutAsking(); });
    stop.started();
    OnNextModal([this](QWidget* w) {
        EXPECT_TRUE(qobject_cast<CExitDlg*>(w));
        ++exitDialogs;
        std::raise(SIGTERM);
    });
    QTimer::singleShot(0, &modals, [this] { frame().close(); });
    // Should the dialog stay, it is cancelled and the loop ended, so that the test ends.
    QTimer::singleShot(3000, &modals, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    QTimer::singleShot(4000, &modals, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(stop.exec(), 0);
    EXPECT_EQ(exitDialogs, 1);
    EXPECT_FALSE(frame().isVisible());
}

TEST_F(KalqCloseTest, AboutBox)
{
    start();
    OnNextModal([](QWidget* w) {
        auto* about = qobject_cast<CAboutDlg*>(w);
        ASSERT_TRUE(about);
        EXPECT_EQ(about->windowTitle().toStdString(), "关于 Kalq");
        EXPECT_EQ(about->findChild<QLabel*>("versionLabel")->text().toStdString(), "Kalq 5.1 版");
        std::vector<std::string> labels;
        for (QLabel* l : about->findChildren<QLabel*>())
            labels.push_back(l->text().toStdString());
        EXPECT_NE(std::find(labels.begin(), labels.end(), "物理内存空间："), labels.end());
        EXPECT_NE(std::find(labels.begin(), labels.end(), "硬盘可用空间："), labels.end());
        EXPECT_TRUE(QRegularExpression("^[1-9][0-9]* KB$").match(about->MemoryText()->text()).hasMatch())
            << about->MemoryText()->text().toStdString();
        EXPECT_TRUE(QRegularExpression("^[0-9]+ KB Free on /.*:$").match(about->DiskText()->text()).hasMatch())
            << about->DiskText()->text().toStdString();
        EXPECT_EQ(about->MemoryText()->objectName(), "text1002");
        EXPECT_EQ(about->DiskText()->objectName(), "text1003");
        QTest::mouseClick(about->findChild<QPushButton*>("IDOK"), Qt::LeftButton);
    });
    frame().Action(cmd::kAbout)->trigger();
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(KalqCloseTest, TheKeysOfTheEmptyDocument)
{
    start();
    const auto saved = session.dir() / "saved.kalq";
    const auto other = session.dir() / "other.kalq";
    std::ofstream(other) << "not read";
    // The file dialogs take the chosen file, typed into the file name box as a user would (the
    // dialog's selectFile leaves a focused box alone and selects in the folder model instead,
    // which fills in a thread of its own); a dialog that did not take it is answered again.
    std::optional<std::filesystem::path> pending;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&pending] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!pending || !dialog || !dialog->isVisible())
            return;
        const QString file = QString::fromStdString(pending->string());
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(file);
        else
            dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
        if (!dialog->isVisible())
            pending.reset();
    });
    answerer.start(10);
    auto choose = [&pending](std::filesystem::path file) { pending = std::move(file); };
    // Ctrl and a key, pressed on the active main window.
    const auto press = [this](Qt::Key key) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::keyClick(&frame(), key, Qt::ControlModifier);
    };
    choose(saved);
    press(Qt::Key_S);
    EXPECT_FALSE(pending) << "the save dialog was answered";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(std::filesystem::file_size(saved), 0u);

    choose(other);
    press(Qt::Key_O);
    EXPECT_FALSE(pending) << "the open dialog was answered";
    EXPECT_EQ(frame().Document().pathName(), other);
    EXPECT_EQ(std::filesystem::file_size(other), 8u) << "opened, read as nothing";
    press(Qt::Key_N);
    EXPECT_TRUE(frame().Document().pathName().empty());

    const auto recent = [](const char* entry) {
        return registry::profileString("Local AppWizard-Generated Applications", "Kalq", "Recent File List", entry, "");
    };
    EXPECT_EQ(recent("File1"), other.string());
    EXPECT_EQ(recent("File2"), saved.string());
    EXPECT_TRUE(log.shown.empty());
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(KalqCloseTest, ARestartThatCannotStartKeepsThisInstance)
{
    start();
    frame().SetRestartProgram("/nonexistent/Kalq");
    frame().Restart().setMinutes(719);
    frame().OnTimer(3);
    EXPECT_TRUE(lines.shown.empty()) << "720 minutes: not yet";
    frame().OnTimer(3);
    ASSERT_EQ(lines.shown.size(), 1u);
    EXPECT_NE(lines.shown[0].text.find("/nonexistent/Kalq"), std::string::npos);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_FALSE(frame().RestartedPid());
    frame().OnTimer(3);
    EXPECT_EQ(lines.shown.size(), 2u) << "tried again the next minute";
    EXPECT_TRUE(frame().isVisible());
}

} // namespace
