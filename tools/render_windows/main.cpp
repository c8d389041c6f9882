// render_windows <folder>: writes a PNG of every window and dialog that has a scene, offscreen
// (QT_QPA_PLATFORM=offscreen), into the folder. Prints the files written.
#include "tools/render_windows/render.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

// Collects the scene lists of the whole tool into one vector, then makes each scene's picture in
// turn and saves it as a PNG named after the scene. A scene that yields no picture, or whose file
// cannot be written, is reported and counted while the run goes on, so one broken window does not
// hide the others. The exit code is 2 for wrong arguments, 1 when the folder cannot be made or a
// scene failed, otherwise 0.
int main(int argc, char** argv)
{
    // Comes before the argument count is tested: Qt takes its own options, such as -platform, out
    // of argc and argv here, so only the folder and the filter remain.
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: render_windows <folder> [part of the scene names]\n");
        return 2;
    }
    // Absolute: a scene may change the working folder (a program that works in its project's).
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // mkpath also creates missing parents and succeeds on an existing folder, so a second run
    // replaces pictures of the same name.
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "render_windows: cannot make %s\n", argv[1]);
        return 1;
    }
    std::vector<dcs::render::Scene> scenes;
    // The order of the lists is the order of rendering. Scene names must differ across all lists,
    // since a later scene of the same name would overwrite the earlier file.
    for (auto&& list : {
             dcs::render::platformScenes(),
             dcs::render::graphicsScenes(),
             dcs::render::displayObjectsScenes(),
             dcs::render::clickableObjectsScenes(),
             dcs::render::stationPopupScenes(),
             dcs::render::switchCurveScenes(),
             dcs::render::bitmapAnimationScenes(),
             dcs::render::dovoScenes(),
             dcs::render::blockScenes(),
             dcs::render::blockDialogScenes(),
             dcs::render::mathSourceDialogScenes(),
             dcs::render::controllerToolsScenes(),
             dcs::render::nexloViewsScenes(),
             dcs::render::nexloFrameScenes(),
             dcs::render::nexloExchangeScenes(),
             dcs::render::nexloTransferScenes(),
             dcs::render::combustionScenes(),
             dcs::render::gatewayScenes(),
             dcs::render::quendaScenes(),
             dcs::render::veldixScenes(),
             dcs::render::qvXdbScenes(),
             dcs::render::graphicEditorScenes(),
             dcs::render::graphicEditingScenes(),
             dcs::render::faceplateScenes(),
             dcs::render::stationObjectsScenes(),
             dcs::render::stationActionScenes(),
             dcs::render::parvekScenes(),
             dcs::render::parvekFrameScenes(),
             dcs::render::pelmonbObjectsScenes(),
             dcs::render::pelmonbValuesScenes(),
             dcs::render::pelmonbPopupScenes(),
             dcs::render::pelmonbLiveObjectsScenes(),
             dcs::render::pelmonbViewScenes(),
             dcs::render::pelmonbFrameScenes(),
             dcs::render::pelmonbDialogsScenes(),
             dcs::render::pelmonbNavigationScenes(),
             dcs::render::pelmonbViewClicksScenes(),
             dcs::render::backgroundProgramsScenes(),
             dcs::render::tabuloScenes(),
             dcs::render::probexScenes(),
             dcs::render::turvelScenes(),
             dcs::render::turvelNavigationScenes(),
             dcs::render::turvelModeScenes(),
         })
        scenes.insert(scenes.end(), list.begin(), list.end());
    int failed = 0;
    // A second argument renders only the scenes whose names contain it.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const auto& scene : scenes) {
        // The match is a case-sensitive substring: "nexlo_import" picks the import scenes and
        // leaves out nexlo_merge_dialog. An empty filter renders everything; one that matches
        // nothing writes no files and still ends with 0.
        if (!only.isEmpty() && !scene.name.contains(only))
            continue;
        const QString file = out.filePath(scene.name + ".png");
        const QImage picture = scene.make();
        // A null image is how a scene says it could not be set up.
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "render_windows: %s failed\n", qPrintable(scene.name));
            ++failed;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
    }
    // The count is reduced to 0 or 1 because systems that keep only the low eight bits of an exit
    // code would turn 256 failures into success.
    return failed ? 1 : 0;
}
