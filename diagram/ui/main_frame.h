// CMainFrame: Dovo's main window. It carries the main menu, the standard tool bar with the zoom
// box, the status bar and the nine block palettes; it answers the close request (the save prompt,
// then the station lock released), the help commands, the palette switches, the software switch,
// the project name and page frame commands, and publishes its window class so that a second start
// of Dovo brings it to the front.
#pragma once

#include "platform/ipc/qt/window_notifier.h"

#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dcs::diagram {

class CDovoApp;
class CDovoView;
class CPaletteToolBar;
class CZoomComboBox;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CDovoApp& app);
    ~CMainFrame() override;

    // Builds the menu and the bars and takes the window class; false when the class is taken by a
    // running copy.
    bool OnCreate();

    // The action of a command (menu item, tool bar button or accelerator); null when none.
    QAction* Action(int id) const;
    CPaletteToolBar* Palette(int switchCommand) const;
    const std::vector<CPaletteToolBar*>& Palettes() const { return m_palettes; }
    bool PaletteVisible(int switchCommand) const;
    QToolBar* StandardBar() const { return m_standardBar; }
    CZoomComboBox* ZoomBox() const { return m_zoomBox; }
    CDovoView* View() const { return m_view; }
    QLabel* CoordinatePane() const { return m_coordinatePane; }

    void SetTitle(const std::string& title);
    // Enables and checks the commands as the state is now.
    void UpdateCommandUI();

    // The close handler: true when the frame may close.
    bool OnClose();
    // A stop request of the system (SIGTERM, SIGINT, SIGHUP): the close path without questions.
    // Unsaved changes are discarded (the diagram file keeps what was saved; a line on standard
    // error says so) and the station lock is released. The caller then ends the event loops.
    void OnOrderlyStop(int signal);
    void OnPaletteSwitch(int switchCommand);
    void OnHelp();
    void OnAbout();
    void OnSoftwareSwitch(int id);
    void OnProjectName();
    void OnPageFrame();
    // "设置故障组..." (main_frame_online.cpp).
    void OnFaultGroups();

signals:
    // A palette button was chosen (after the view took it).
    void paletteCommand(int id);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildStandardBar();
    void BuildStatusBar();
    void BuildPalettes();
    void BindAccelerators();
    void Dispatch(int id);
    QAction* MakeAction(int id, const QString& text);
    // The check marks of the online commands and their updates (main_frame_online.cpp).
    void BindOnlineCommands();

    CDovoApp& m_app;
    CDovoView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QToolBar* m_standardBar = nullptr;
    CZoomComboBox* m_zoomBox = nullptr;
    QLabel* m_coordinatePane = nullptr;
    std::vector<CPaletteToolBar*> m_palettes;
    QActionGroup* m_paletteRadio = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<QAction*> m_viewActions; // commands the view carries out and updates
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    QTimer m_updateTimer;
};

} // namespace dcs::diagram
