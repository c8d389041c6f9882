// Turvel's main view: it fills the screen with the open picture (and the second picture in
// two-picture mode), paints the objects' static faces, and on every tick (timer 1 every 500 ms,
// timer 2 once 10 ms after each full paint) refreshes the live values, updates the objects and
// redraws the animated ones onto its canvas. It shows the hand over objects that act when
// clicked, offers the picture and button menus on a right click, keeps the open pop-up windows
// and opens those of condition pop-ups. Clicks and the pop-up windows themselves are the
// operator actions' (view_actions.h).
#pragma once

#include "platform/log/log.h"
#include "station/core/page_history.h"
#include "station/objects/cond_pop.h"
#include "station/objects/station_inputs.h"
#include "station/turvel/pelmon_doc.h"
#include "station/turvel/turvel_station.h"
#include "station/turvel/view_actions.h"
#include "station/ui/station_canvas_widget.h"

#include <QBasicTimer>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMenu;
class QPrinter;

namespace dcs::station {

class PictureReceiveThread;

// One open pop-up window of the view and the index of the object that opened it.
struct OpenPopup {
    int objectIndex = -1;
    QPointer<QWidget> window;
};

// The menu a right click at a point shows.
struct ContextMenuChoice {
    enum class Kind { None, Picture, Button };
    Kind kind = Kind::Picture;
    std::string label; // Button: the label of its item and the target
};

class CPelmonView : public StationCanvasWidget {
public:
    CPelmonView(TurvelStation& station, CPelmonDoc& document, Log& boxes, Log& lines, QWidget* parent = nullptr);
    ~CPelmonView() override;

    // The timers (1 every 500 ms, 2 once after 10 ms); "Fail to create timer" when 1 cannot run.
    int OnCreate();
    // The start-up of the view: the picture receiver, the user table, "conf.txt", the point
    // database, the block index and the history-station address.
    void OnInitialUpdate();
    // The full paint onto the canvas: background, the first picture's objects of codes 1 to 29
    // but 21, the second picture's objects; then the one-shot refresh is armed.
    void OnDraw();
    // A tick of a timer: 1 and 2 refresh (2 is killed first); others go to the actions.
    void OnTimer(int id);
    // Command 32772 (and the first refresh): reads the configured pictures.
    void OpenConfiguredPictures();
    // The refresh of one tick: live values, object update, redraw, curve samples.
    void Refresh();
    // The object update of the open pictures and the curve copies.
    void UpdateObjectValues();
    // The pointer at a logical point: the actions first, then the hand over clickable objects.
    void OnMouseMove(QPoint logical);
    // Whether the pointer shows the hand now.
    bool HandCursor() const { return m_hand; }
    // The menu a right click at a logical point shows; OnContextMenu shows it.
    ContextMenuChoice ContextMenuAt(QPoint logical) const;
    // The menu as built (caller owns it), null when none.
    QMenu* BuildContextMenu(QPoint logical, QWidget* parent);
    void OnContextMenu(QPoint logical, QPoint global);
    // WM_USER+6: the pop-up window of object `index` closed. Returns 0.
    long OnPopupClosed(int index);
    // How a closing pop-up window reports it: OnPopupClosed runs later in the event loop, after
    // the window's own close has finished.
    void PostPopupClosed(int index);
    // A repaint of the picture when an object blinks (acknowledged alarms change their blinking).
    void RedrawBlinkingObjects();
    // The next paint is a full paint.
    void Invalidate();
    // A command of the menus (picture menu, keypad, print); the rest goes to the actions.
    void OnCommand(int id);
    // Prints the picture as shown.
    void PrintTo(QPrinter& printer);
    void OnFilePrint();
    void OnFilePrintPreview();

    // Opens a pop-up window through the actions, keeping at most 10; false (and the message) when
    // 10 are open or the actions made none.
    bool OpenPopupWindow(const PopupRequest& request);
    const std::vector<OpenPopup>& OpenPopups() const { return m_popups; }
    int PopupCount() const { return static_cast<int>(m_popups.size()); }
    // The pop-up-triggered flag (a condition pop-up's trigger met).
    bool PopupTriggered() const { return m_popupTriggered; }

    void SetViewActions(std::unique_ptr<ViewActions> actions);
    ViewActions& Actions() { return *m_actions; }
    // The random numbers of the second picture's animation (0..32767), rand() by default.
    void SetRandomSource(std::function<int()> random) { m_random = std::move(random); }

    CPelmonDoc& GetDocument() { return m_document; }
    TurvelStation& Station() { return m_station; }
    StationInputs Inputs() const;
    const StationConfiguration& Configuration() const { return m_station.station.configuration; }
    Color BackColour() const { return m_backColour; }
    bool PicturesOpened() const { return m_picturesOpened; }
    int Refreshes() const { return m_refreshes; }
    bool TimerRunning(int id) const;
    // Starts or stops a timer of the actions (ids other than 1 and 2).
    void SetActionTimer(int id, int ms);
    void KillActionTimer(int id);
    // Where the view's messages and lines go.
    Log& Boxes() { return m_boxes; }
    Log& Lines() { return m_lines; }

    // --- Picture change, page history, shortcut keys and the menu's programs ---
    // Who changes the picture: it decides the document title and which objects take the
    // picture's background colour.
    enum class PictureChangeKind { Browse, PageBack, Navigation, Shortcut, Home, Switch };
    // The picture change all of these share: the file is read whole first (a file that cannot be
    // read changes nothing and gives false); then the trends of the picture on show go to the
    // history table, its objects are released, every pop-up window is closed, the new picture's
    // objects take their place and their curve histories, and the whole view is repainted.
    bool ChangePicture(const std::filesystem::path& file, PictureChangeKind kind);
    // A picture-switch button's target, a plain ".grap" name of the configured picture folder,
    // checked before anything changes ("非图形文件，请检察" for another name; a missing or
    // unreadable file changes nothing). From the first picture the previous-picture path and the
    // page history follow the switch; from the second picture neither does.
    bool SwitchPicture(const std::string& name, bool fromSecondPicture = false);
    // "上一页": the picture before the current page of the page history.
    void OnPreviousPage();
    // Closes every pop-up window without its close notice; returns 1.
    int CloseAllPopupWindows();
    // The shortcut keys: F2 to F12 open the table's picture, Home the previous picture; true when
    // the key was one of them.
    bool OnShortcutKey(int key);
    // "返回前页" (the Home key): the previous picture, through the whole picture change.
    void ReturnToPreviousPicture();
    // "底图浏览" and "导航图": the chosen picture through the picture change.
    void OnBrowsePictures();
    void OnNavigationMap();
    // The menu's programs ("启动", "报警", "自检", "趋势", "数据库", "DOVO图"), each from the program
    // folder by full path; false when the command is none of them or the start failed.
    bool StartMenuProgram(int id);
    // program folder + "\Project\Graph".
    std::filesystem::path PictureFolder() const;
    PageHistory& Pages() { return m_pages; }
    const std::filesystem::path& CurrentPicturePath() const { return m_currentPicture; }
    const std::filesystem::path& PreviousPicturePath() const { return m_previousPicture; }

    // --- The operator's buttons (modes, alarms, pop-up windows, programs) ---
    // A kind-1 release sets the pop-up-triggered flag.
    void SetPopupTriggered() { m_popupTriggered = true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The messages of the refresh tick (the first refresh opens the pictures), of the condition
    // pop-ups and of the pop-up windows: shown after the handler that asks for them
    // (ShowAfterHandler), so that closing the window while the box is open ends no handler
    // in a view that is gone.
    void sayAfterHandler(std::string text);
    void redrawSecondPicture(DrawContext& dc);
    bool openConditionPopups();

    TurvelStation& m_station;
    CPelmonDoc& m_document;
    Log& m_boxes;
    Log& m_lines;
    std::unique_ptr<ViewActions> m_actions;
    std::unique_ptr<PictureReceiveThread> m_receiver;
    QBasicTimer m_refreshTimer;
    QBasicTimer m_repaintTimer;
    std::map<int, QBasicTimer> m_actionTimers;
    Color m_backColour = 0xFFFFFF;
    bool m_picturesOpened = false;
    bool m_needsPaint = true;
    bool m_hand = false;
    bool m_popupTriggered = false;
    int m_refreshes = 0;
    std::vector<OpenPopup> m_popups;
    std::function<int()> m_random;

    // Picture change and page history.
    PageHistory m_pages;
    std::filesystem::path m_currentPicture;
    std::filesystem::path m_previousPicture;
};

} // namespace dcs::station
