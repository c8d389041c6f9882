// Scenes of Kalq: the main window with both pages on readings written into "DDEOName" (pipes 甲1
// and 乙4 with the hand values of the tests, the others spread over their ranges), the parameter
// page on a small window, the exit dialog, the about box, both pages printed to PDF and turned into
// pictures by pdftoppm (with their top left corners enlarged), and the print preview.
#include "tools/render_windows/render.h"

#include "combustion/core/guidance_area.h"
#include "combustion/ui/about_dlg.h"
#include "combustion/ui/exit_dlg.h"
#include "combustion/ui/kalq_app.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace dcs::render {

namespace {

using namespace dcs::combustion;

// Kalq started in a registry and name prefix of its own, the readings written and computed.
struct KalqSession {
    QTemporaryDir dir;
    StreamLog log;
    std::unique_ptr<CKalqApp> app;

    KalqSession()
    {
        ::setenv("DCS_REGISTRY", (dir.path() + "/registry.reg").toLocal8Bit().constData(), 1);
        ::setenv("DCS_SHM_PREFIX", ("render_kalq" + std::to_string(::getpid()) + "_").c_str(), 1);
        app = std::make_unique<CKalqApp>(log, log);
        if (!app->InitInstance())
            return;
        CKalqView& view = *app->MainFrame()->View();
        view.Timer(1).stop();
        view.Timer(2).stop();
        app->MainFrame()->RestartTimer().stop();
        app->MainFrame()->resize(1100, 720);

        GuidanceInputs in;
        for (std::size_t i = 0; i < kPipeCount; ++i) {
            in.Pd[i] = 300 + 85.0 * static_cast<double>(i);
            in.Ps[i] = 0.6 * in.Pd[i] + 20.0 * static_cast<double>(i % 5);
            in.Th[i] = 100 + 5.0 * static_cast<double>(i);
            in.Tm[i] = 70 + 5.0 * static_cast<double>(i);
        }
        in.Pd[0] = 500, in.Ps[0] = 400, in.Th[0] = 105, in.Tm[0] = 80;
        in.Pd[7] = 1000, in.Ps[7] = 900, in.Th[7] = 205, in.Tm[7] = 150;
        SharedMemory area = SharedMemory::open(kGuidanceAreaName, kGuidanceAreaSize, SharedMemory::Access::ReadWrite);
        WriteGuidanceInputs(area.bytes(), in);
        for (int tick = 0; tick < 5; ++tick)
            view.OnTimer(1);
    }
    ~KalqSession()
    {
        app.reset();
        SharedMemory::remove(kGuidanceAreaName);
        ::unsetenv("DCS_SHM_PREFIX");
        ::unsetenv("DCS_REGISTRY");
    }
    CMainFrame* frame() const { return app->MainFrame(); }
};

QImage mainWindow(GuidancePage page, QSize size = {})
{
    KalqSession s;
    if (!s.frame())
        return {};
    if (size.isValid())
        s.frame()->resize(size);
    if (page == GuidancePage::Parameters)
        s.frame()->View()->OnParameterPage();
    s.frame()->View()->OnTimer(2);
    return framed(*s.frame());
}

// The page printed on A4 landscape into PDF, as pdftoppm shows it at 150 dpi; with a detail, the
// sheet's top left corner at 600 dpi.
QImage printed(GuidancePage page, bool detail = false)
{
    KalqSession s;
    if (!s.frame())
        return {};
    if (page == GuidancePage::Parameters)
        s.frame()->View()->OnParameterPage();
    QPrinter& printer = s.frame()->View()->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = s.dir.filePath("kalq.pdf");
    printer.setOutputFileName(pdf);
    s.frame()->View()->PrintPage(printer);
    const QString prefix = s.dir.filePath("kalq");
    QStringList args = {"-png", "-singlefile"};
    args << (detail ? QStringList{"-r", "600", "-x", "0", "-y", "0", "-W", "1600", "-H", "900"}
                    : QStringList{"-r", "150"});
    QProcess::execute("pdftoppm", args << pdf << prefix);
    return QImage(prefix + ".png");
}

QImage printPreview()
{
    KalqSession s;
    if (!s.frame())
        return {};
    QPrintPreviewDialog preview(&s.frame()->View()->Printer(), s.frame());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&s](QPrinter* p) { s.frame()->View()->PrintPage(*p); });
    preview.resize(1000, 760);
    preview.show();
    QImage picture = framed(preview);
    preview.close();
    return picture;
}

} // namespace

std::vector<Scene> combustionScenes()
{
    return {
        {"kalq_chart", [] { return mainWindow(GuidancePage::Chart); }},
        {"kalq_parameters", [] { return mainWindow(GuidancePage::Parameters); }},
        {"kalq_parameters_small", [] { return mainWindow(GuidancePage::Parameters, {620, 520}); }},
        {"kalq_exit_dialog",
         [] {
             CExitDlg dialog;
             return framed(dialog);
         }},
        {"kalq_about",
         [] {
             CAboutDlg dialog;
             return framed(dialog);
         }},
        {"kalq_print_chart", [] { return printed(GuidancePage::Chart); }},
        {"kalq_print_chart_detail", [] { return printed(GuidancePage::Chart, true); }},
        {"kalq_print_parameters", [] { return printed(GuidancePage::Parameters); }},
        {"kalq_print_parameters_detail", [] { return printed(GuidancePage::Parameters, true); }},
        {"kalq_print_preview", printPreview},
    };
}

} // namespace dcs::render
