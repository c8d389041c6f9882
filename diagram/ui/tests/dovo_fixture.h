// Test fixture: Dovo started in this process on a temporary project whose launcher stand-in is
// held by the test.
#pragma once

#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/main_frame.h"
#include "diagram/ui/testing/dovo_project.h"
#include "diagram/ui/testing/scripted_log.h"
#include "modal_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace dcs::dovotest {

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
