// Test fixture: Dovo started in this process on a temporary project whose launcher stand-in is
// held by the test.
#pragma once

#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/main_frame.h"
#include "diagram/ui/station_select_dlg.h"
#include "diagram/ui/testing/dovo_project.h"
#include "diagram/ui/testing/scripted_log.h"
#include "modal_script.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <optional>

namespace dcs::dovotest {

// Answers the next station choice with `station` (0: none chosen) and "确定"; `check` looks at the
// dialog first.
inline void chooseStationInDialog(ModalScript& script, int station,
                                  std::function<void(diagram::CStationSelectDlg&)> check = {})
{
    script.then([station, check](QWidget* w) {
        auto* dlg = qobject_cast<diagram::CStationSelectDlg*>(w);
        ASSERT_TRUE(dlg);
        if (check)
            check(*dlg);
        if (station != 0)
            dlg->stationList()->setCurrentItem(
                dlg->stationList()->findItems(QString::number(station), Qt::MatchExactly).front());
        QTest::mouseClick(child<QPushButton>(dlg, "okButton"), Qt::LeftButton);
    });
}

class DovoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagram::g_readOnly = 0;
        project.holdLauncher();
    }
    void TearDown() override
    {
        stop();
        diagram::g_readOnly = 0;
    }
    // Ends the started Dovo as a user would: its frame closed without saving.
    void stop()
    {
        if (app && app->MainFrame()) {
            doc().SetChanged(0);
            app->MainFrame()->close();
        }
        app.reset();
    }
    // Runs the start-up with the station chosen in advance (no station dialog) and the given log.
    bool start(std::optional<int> station = 3, Log* withLog = nullptr)
    {
        diagram::DovoOptions options;
        options.station = station;
        options.monitorPort = monitorPort;
        app = std::make_unique<diagram::CDovoApp>(withLog ? *withLog : log, options);
        return app->InitInstance();
    }
    diagram::CMainFrame& frame() { return *app->MainFrame(); }
    diagram::CDovoDoc& doc() { return app->Document(); }
    std::string title() { return frame().windowTitle().toStdString(); }

    DovoProject project;
    ScriptedLog log;
    // The monitor socket's port: any free one unless a test holds the fixed ports.
    std::uint16_t monitorPort = 0;
    std::unique_ptr<diagram::CDovoApp> app;
};

} // namespace dcs::dovotest
