// CMainFrame: Graphic's main window, a multiple-document frame. It carries the main menu (built
// from the frame's tables, with the recent files and the "今日提示" menu), the floating tool box
// "工具箱" with four buttons a row, the picture folder where the open dialog starts, the clipboard
// of the editing commands, full-screen mode, the cascade of the picture windows and the autosave
// of the active picture; it takes the window class that makes a second start bring it to the
// front, and keeps the tool box's place in the profile.
#pragma once

#include "graphics/model/object_list.h"
#include "graphics/ui/draw_tool_box.h"
#include "platform/ipc/qt/window_notifier.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>

namespace dcs::graphics {

class CGraphicApp;
class CChildFrame;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CGraphicApp& app);
    ~CMainFrame() override;

    // Takes the window class (published under "Initialization"/"ClassName"), builds the menu and
    // the tool box, sets the working and picture folders and restores the tool box's place. False
    // when a running copy holds the class.
    bool OnCreate();

    QMdiArea* MdiArea() const { return m_mdi; }
    ui::CDrawToolBox* ToolBox() const { return m_toolBox; }
    // The action of a command of the menu; null when none.
    QAction* Action(int id) const;
    QMenu* RecentMenuAnchor() const { return m_fileMenu; }
    // Presses a tool box button (the check group releases the others).
    void CheckToolBoxButton(int id);
    // The caption: the title, " - " and the active picture's title.
    void UpdateTitle();
    // Enables and checks the commands as things are now.
    void UpdateCommandUI();
    void UpdateRecentFiles();
    void Dispatch(int id);

    // Once the frame is shown: floats the tool box at its first place, unless the profile gave it
    // one, and shows it unless the profile left it hidden.
    void PlaceToolBox();
    void OnToolBox();
    void OnFullScreen();
    // "层叠": the picture windows that are not minimized, in the order they were last active, one
    // below and right of the other by a caption's height, all of one size, the active one in front.
    void OnWindowCascade();
    bool FullScreen() const { return m_fullScreen != 0; }
    // The autosave, every autosaveInterval of the application: the active picture into the
    // autosave file, unless it is an empty new picture (which would replace the copy of the work
    // before with nothing) or the file is open in another picture's window; a failure is told once
    // in the status line until a save succeeds again.
    void OnAutosave();
    QTimer* AutosaveTimer() const { return m_autosaveTimer; }
    void SaveBarState();
    // Closes the window and every picture without asking to save (the orderly stop).
    void CloseWithoutQuestions();

    std::filesystem::path m_pictureFolder;
    int m_pictureFolderChosen = 0;
    DrawObjectList m_clipboard;
    int m_fullScreen = 0;
    QRect m_fullScreenRect;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The picture windows' area moved on the screen (the window manager framed or placed the
    // window, the user moved it, the menu bar changed its height): the palette goes along.
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Picture files dropped on the window are opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBox();
    void PictureAreaMoved();
    QAction* MakeAction(int id, const QString& text, QMenu* menu);

    CGraphicApp& m_app;
    QMdiArea* m_mdi = nullptr;
    ui::CDrawToolBox* m_toolBox = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_exitAction = nullptr;
    std::vector<QAction*> m_recentActions;
    std::map<int, QAction*> m_actions;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    bool m_closing = false;
    bool m_toolBoxPlaced = false;
    bool m_toolBoxShown = true;
    QTimer* m_autosaveTimer = nullptr;
    bool m_autosaveFailureTold = false;
    QString m_title;
};

// The tool box's place when it floats first: beside the middle of the frame's client area.
QPoint ToolBoxStartPoint(const QRect& clientOnScreen);
// The full-screen rectangle of a window: its client area then covers the screen exactly.
QRect FullScreenRect(const QRect& window, const QRect& client, const QSize& screen);
// The place of the k-th cascaded window (from 0) in an area, each one `step` right of and below
// the one before: all windows take the area less a third of its shorter side each way (never less
// than half of it), and the row starts again at the top where it would go further.
QRect CascadePlace(const QSize& area, int step, int k);

} // namespace dcs::graphics
