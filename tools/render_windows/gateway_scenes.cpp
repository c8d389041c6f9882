// Scenes of Gateway: its frame restored from its minimized start, with the File menu's recent
// files, and its about box.
#include "tools/render_windows/render.h"

#include "gateways/gateway/ui/about_dlg.h"
#include "gateways/gateway/ui/gateway_app.h"
#include "platform/log/log.h"

#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>

#include <cstdlib>

namespace dcs::render {

namespace {

using namespace dcs::gateway;

// Drops whatever is shown through it, so no message box can hold up the drawing. The same log
// serves as both arguments of the app.
struct SilentLog : Log {
    void Show(const Message&) override {}
};

// Both variables point into the temporary directory before the app is made, so it starts with a
// registry and home of its own. If InitInstance fails, the picture returned is null.
QImage frameRestored()
{
    QTemporaryDir dir;
    ::setenv("DCS_REGISTRY", qPrintable(dir.filePath("registry")), 1);
    ::setenv("DCS_HOME", qPrintable(dir.path()), 1);
    SilentLog log;
    QImage picture;
    {
        // The inner block destroys the app while its log, its directory and both variables still
        // exist.
        CGatewayApp app(log, log);
        if (app.InitInstance()) {
            CMainFrame* frame = app.MainFrame();
            frame->Recent().Add("/home/operator/gateway.txt");
            frame->showNormal();
            picture = framed(*frame);
        }
    }
    ::unsetenv("DCS_HOME");
    ::unsetenv("DCS_REGISTRY");
    return picture;
}

} // namespace

std::vector<Scene> gatewayScenes()
{
    return {
        {"gateway_frame", frameRestored},
        {"gateway_about",
         [] {
             CAboutDlg dialog;
             return framed(dialog);
         }},
    };
}

} // namespace dcs::render
