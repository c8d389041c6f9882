// Pictures of windows for people to look at: a widget grabbed offscreen under a drawn title bar
// with its caption (the window manager's frame is not part of a grab), written as PNG.
#pragma once

#include <QImage>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace dcs::render {

// The widget as shown (laid out at its size hint when it has no size yet) under a title bar.
QImage framed(QWidget& window);

// Every popup of a menu bar, opened and grabbed one after the other.
std::vector<QImage> openedMenus(QMenuBar& bar);
// The bar's picture with the menus under it, side by side in `rows` rows.
QImage menusUnderBar(const QImage& bar, const std::vector<QImage>& menus, int rows);

// The help window showing a topic ("X.chm::/page") of the help folders in `folder`, at `size`
// (null when the page is missing).
QImage helpWindowPicture(const std::string& folder, const std::string& topic, QSize size);

// One picture: its file name (without ".png") and how to make it.
struct Scene {
    QString name;
    std::function<QImage()> make;
};

// The pictures of the platform's pieces (message boxes, the painter context, the help browser).
std::vector<Scene> platformScenes();
// The pictures of the picture objects and their dialogs.
std::vector<Scene> graphicsScenes();
// The display objects (data, bar, alarm window, clock, pop-up, pointer, tank) and their dialogs.
std::vector<Scene> displayObjectsScenes();
std::vector<Scene> clickableObjectsScenes();
// The stations' pop-up picture windows, point information, keypads and identity prompts.
std::vector<Scene> stationPopupScenes();
// The switch and the curves (trend, older real-time curve, XY curve) and their dialogs.
std::vector<Scene> switchCurveScenes();
// The bitmap object, the animation link dialog and its settings dialogs.
std::vector<Scene> bitmapAnimationScenes();

// The pictures of Dovo's windows, on a sample project of their own.
std::vector<Scene> dovoScenes();
// The pictures of the block parameter dialogs and block faces of the analog, terminal and
// connector blocks.
std::vector<Scene> blockScenes();
// The pictures of the block parameter dialogs and the dialogs they open.
std::vector<Scene> blockDialogScenes();
// The dialogs of the math, nonlinear, source, time and text blocks.
std::vector<Scene> mathSourceDialogScenes();
// The pictures of the controller management tools' windows (Zalto, Zentoc).
std::vector<Scene> controllerToolsScenes();
// The pictures of Nexlo's views and the point links dialog.
std::vector<Scene> nexloViewsScenes();
// The pictures of Nexlo's main window and its dialogs.
std::vector<Scene> nexloFrameScenes();
// The pictures of Nexlo's main window while the exchange runs, and dialogs 133 and 134.
std::vector<Scene> nexloExchangeScenes();
// The pictures of Nexlo's import and export.
std::vector<Scene> nexloTransferScenes();
// The pictures of the combustion guidance display Kalq.
std::vector<Scene> combustionScenes();
// The pictures of Gateway's frame and about box.
std::vector<Scene> gatewayScenes();
// Quenda's tray icons, its menu and the close question.
std::vector<Scene> quendaScenes();
// The pictures of VELDIX_COM_W8DCS's main window and dialogs.
std::vector<Scene> veldixScenes();
// The pictures of qv_xdb's frame, menus, about box and close question.
std::vector<Scene> qvXdbScenes();
// Probex's frame, menus, legend and about box.
std::vector<Scene> probexScenes();
// Turvel's main window on the sample start picture, menus and about box.
std::vector<Scene> turvelScenes();
// Turvel's navigation map and background browse.
std::vector<Scene> turvelNavigationScenes();
// Turvel's mode buttons in each state and the point window of an output.
std::vector<Scene> turvelModeScenes();
// The pictures of Graphic's windows, on the sample pictures.
std::vector<Scene> graphicEditorScenes();
// Graphic's editing windows: download, folders, layer table, library, selection.
std::vector<Scene> graphicEditingScenes();
// The standard faceplates, the faceplate sheet, picture properties, prompt text, pop-up menu.
std::vector<Scene> faceplateScenes();
// The station's picture objects animated tick by tick.
std::vector<Scene> stationObjectsScenes();
// The station's alarm list, buttons, hot spot, condition pop-up, curves and confirmation dialog.
std::vector<Scene> stationActionScenes();
// The pictures of Parvek's dialogs.
std::vector<Scene> parvekScenes();
// Parvek's main window with each list, its menus, about box, print preview and report pages.
std::vector<Scene> parvekFrameScenes();
// PelmonB's filled shapes, and its lines, polylines, group, texts and bitmaps, animated tick by tick.
std::vector<Scene> pelmonbObjectsScenes();
// PelmonB's value displays animated tick by tick.
std::vector<Scene> pelmonbValuesScenes();
std::vector<Scene> pelmonbPopupScenes();
// PelmonB's alarm list, curves, buttons and conditional pop-up, live.
std::vector<Scene> pelmonbLiveObjectsScenes();
// PelmonB's picture view, whole and zoomed.
std::vector<Scene> pelmonbViewScenes();
// PelmonB's frame with its picture windows and its pop-up menu.
std::vector<Scene> pelmonbFrameScenes();
// PelmonB's keypad, point information and picture browser.
std::vector<Scene> pelmonbDialogsScenes();
// PelmonB's menu 132 over a zoomed picture, and the zoom band being dragged.
std::vector<Scene> pelmonbNavigationScenes();
// PelmonB's picture view after clicks: window B over it, the point information of an AI and a DM.
std::vector<Scene> pelmonbViewClicksScenes();
// Dorvane's dialog and menu, the help viewers' about boxes and pages.
std::vector<Scene> backgroundProgramsScenes();

// The pictures of Tabulo's main window, its management dialogs and its property dialogs.
std::vector<Scene> tabuloScenes();

} // namespace dcs::render
