// PelmonB's picture view: one picture in its child window, its logical coordinates mapped onto the
// window (the whole picture, or the rectangle the operator zoomed to), the static image painted
// onto the window's canvas, and every 500 ms the live values bound to the objects and the animated
// ones redrawn over it. It opens the windows of conditional pop-ups, keeps sampling copies of its
// pictures' curves, and holds the state of picture changes, local zoom, clicks and pop-up windows.
//
// The picture changes, commands and pointer feedback are view_navigation.cpp's; the clicks, the
// held-button repeat and the right click are view_clicks.cpp's.
#pragma once

#include "platform/draw/qt/painter_context.h"
#include "station/objects/cond_pop.h"
#include "station/objects/station_display.h"
#include "station/objects/station_inputs.h"
#include "station/pelmonb/core/window_arrangement.h"
#include "station/pelmonb/navigation/picture_history.h"
#include "station/pelmonb/objects/saved_curves.h"
#include "station/pelmonb/ui/pelmon_shell.h"
#include "station/pelmonb/ui/pelmonb_doc.h"
#include "station/ui/station_canvas_widget.h"

#include <QBasicTimer>
#include <QPointer>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dcs::station::pelmonb {

class CCondPopDlg;

// The key flags of a mouse message.
inline constexpr unsigned kMkLButton = 0x0001;
inline constexpr unsigned kMkRButton = 0x0002;
inline constexpr unsigned kMkShift = 0x0004;
inline constexpr unsigned kMkControl = 0x0008;

// The view's timers: 1 the live update, 3 the repeat of a held press.
inline constexpr int kUpdateTimer = 1;
inline constexpr int kRepeatTimer = 3;
inline constexpr int kUpdateInterval = 500; // ms
inline constexpr int kRepeatInterval = 500; // ms

inline constexpr const char* kTimerFailed = "Fail to create timer 1";

// A pop-up picture window (window B) to open for an object of the view.
struct ActionWindowRequest {
    CRect rect;                 // the object's window rectangle
    std::filesystem::path file; // picture folder + window name
    std::string name;           // the window name
    int tag = -1;               // the object's index
    std::string title;          // the name without its extension
};

// Makes and shows window B owned by the view; null when it could not be made.
using ActionWindowOpener = std::function<QWidget*(CPelmonBView& owner, const ActionWindowRequest& request)>;

// One of the view's open pop-up windows and its tag.
struct ViewPopup {
    int tag = -1;
    QPointer<QWidget> window;
};

class CPelmonBView : public StationCanvasWidget {
public:
    CPelmonBView(CPelmonBDoc& document, QWidget* parent = nullptr);
    ~CPelmonBView() override;

    // ---- creation, mapping, painting and the live update ----

    // Timer 1 every 500 ms; "Fail to create timer 1" when it cannot run.
    int OnCreate();
    // The picture folder; the objects attached; copies of the picture's curves; the picture in the
    // history; the whole picture shown.
    void OnInitialUpdate();
    // The objects of the document's picture (after it was loaded or replaced) given what they reach
    // while they draw: the picture itself, the station's alarm tables, the picture's background
    // colour, the design extent.
    void AttachPicture();
    StationDisplay& Display() { return m_display; }
    // The mapping of logical coordinates onto the client area (the visible rectangle is set here
    // while the whole picture is shown).
    Mapping OnPrepareDC();
    // The full paint onto the canvas: background, static faces, the pressed buttons' red frames.
    void OnDraw();
    // A tick of a timer (the live update for every id; timer 3 first repeats the held press).
    void OnTimer(int id);
    // The live values of the points and blocks into the picture's objects and the curve copies.
    void BindObjectValues();
    // The station's look-ups; a point or block that is not found gives 0, state 0, acknowledged 1
    // and bit 0.
    double GetAnalogValue(int kind, int number) const;
    int GetDigitalValue(int kind, int number) const;
    int GetAckFlag(int kind, int number) const;
    int GetBlockBit(int station, int blockKind, int number, int bit) const;
    // Repaints the rectangles of the blinking objects.
    void InvalidateBlinkingObjects();
    // A logical rectangle into this view's pixels, normalised.
    void LogicalToDeviceRect(CRect& rect);
    // The device rectangle of an object refreshed (slot 5, then converted).
    void RefreshDeviceRect(graphics::CDraw& object);
    // The next paint is a full paint.
    void Invalidate();
    void InvalidateRect(const CRect& device);

    // Curve copies (also kept across picture changes).
    // A copy of a curve in the next free slot; false when the slots are full.
    bool SaveCurve(station::CNewRtCurve& curve);
    bool SaveXYCurve(const station::CXYCurve& curve);
    int FindSavedCurve(const station::CNewRtCurve& curve) const;
    int FindSavedXYCurve(const station::CXYCurve& curve) const;
    SavedCurves& SavedCurveCopies() { return m_savedCurves; }

    // Opens window B for an object through the opener; with 10 open, "同时显示的对话框请不要多于10个!"
    // and false.
    bool OpenActionWindow(const ActionWindowRequest& request);
    void SetActionWindowOpener(ActionWindowOpener opener) { m_openActionWindow = std::move(opener); }
    // The request for an object's window named `windowName` (picture folder joined).
    ActionWindowRequest MakeActionWindowRequest(const CRect& rect, const std::string& windowName, int tag) const;

    // ---- picture change and commands (view_navigation.cpp) ----

    // Shows another picture in place, titled `title` and recorded in the history; false (the
    // current one stays) when the file cannot be read.
    bool ShowPicture(const std::filesystem::path& path, const std::string& title);
    // Deletes the current picture's objects, each once, and empties the list.
    // Closes the view's pop-up windows.
    void CloseAllPopups();
    // F2 .. F12 (key codes 0x71 .. 0x7B) show their pictures; other keys are passed on.
    bool OnKeyDown(int virtualKey);
    // The picture of a function key ("F2" .. "F12") from "\Project\keyboard.txt".
    bool ShowKeyPicture(const std::string& keyName);
    void OnBrowsePicture();
    void OnRefresh();
    void OnZoomIn();
    void OnZoomRestore();
    void OnWindowRestore();
    void OnPageBack();
    void OnNextPage();
    // A command of menu 132 handled by the view; false when it is not the view's.
    bool OnCommand(int id);
    // Whether a command of menu 132 is enabled while this view is active.
    bool IsCommandEnabled(int id) const;
    // WM_USER+10 (text and its length, both may be 0), WM_USER+6 (tag of a closed window B),
    // WM_USER+9. Each returns 0.
    long OnShowPicture(const char* text, int length);
    long OnPopupClosed(int tag);
    long OnBeep();
    // The focus leaves the view.
    void OnKillFocus();
    // The pointer moves (key flags, client point).
    void OnMouseMove(unsigned flags, int x, int y);
    void OnContextMenu(int x, int y);
    // Whether the pointer shows the hand (cursor 131) or the zoom cross (cursor 136).
    bool HandCursor() const { return m_handCursor; }
    bool ZoomCursor() const { return m_zoomCursor; }

    // The same messages queued, as other windows send them.
    void PostShowPicture(std::string text);
    void PostPopupClosed(int tag);
    void PostBeep();

    // ---- clicks (view_clicks.cpp) ----

    void OnLButtonDown(unsigned flags, int x, int y);
    void OnLButtonUp(unsigned flags, int x, int y);
    void OnLButtonDblClk(unsigned flags, int x, int y);
    // A release over an X-Y curve (its device rectangle grown by 5): its trace and its copy's
    // change places, and the window is repainted.
    void ExchangeCurveTraces(int x, int y);
    // The point information of the data and switch objects under the point; a press that showed
    // one has had its answer, and the menu request the window system makes of it is spent.
    void OnRButtonDown(unsigned flags, int x, int y);
    // Window B for a button or hot spot of action 1 (picture folder + its window name).
    void OpenObjectWindow(graphics::CDraw& object);
    // The release of a button or hot spot of action 0: another picture in place.
    void SwitchPictureOnRelease(const std::string& pictureName);

    // The held press: timer 3 every 500 ms repeats OnLButtonDown with these flags and point.
    void StartRepeatTimer(unsigned flags, int x, int y);
    void KillRepeatTimer();
    bool RepeatTimerRunning() const { return m_repeatTimer.isActive(); }

    // ---- state ----

    CPelmonBDoc& GetDocument() { return m_document; }
    const CPelmonBDoc& GetDocument() const { return m_document; }
    PelmonShell& Shell() { return m_document.Shell(); }
    StationInputs Inputs() const;
    Log& Boxes() { return m_document.Shell().boxes; }
    bool TimerRunning() const { return m_updateTimer.isActive(); }
    int Ticks() const { return m_ticks; }

    Color m_backColour = 0xFFFFFF;
    bool m_menuView = false;
    std::filesystem::path m_pictureFolder;
    std::string m_pictureName;
    // The held press repeated by timer 3.
    int m_repeatCount = 0;
    unsigned m_storedFlags = 0;
    CPoint m_storedPoint;
    // Pop-up windows B opened by this view.
    std::array<ViewPopup, static_cast<std::size_t>(kMaxOpenPopups)> m_popups{};
    int m_popupCount = 0;
    // Local zoom.
    int m_zoomState = 0;     // 0 whole picture, 1 zoomed
    int m_zoomSelecting = 0; // 1 while the operator drags the zoom rectangle
    CPoint m_dragStart;
    CPoint m_dragLast;
    CRect m_rubberBand;
    CRect m_visibleRect; // logical coordinates shown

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
    void focusOutEvent(QFocusEvent* event) override;

private:
    void openConditionalPopup(CCondPopDlg& pop);
    void drawPressedFrames(DrawContext& deviceDc);

    CPelmonBDoc& m_document;
    StationDisplay m_display;
    SavedCurves m_savedCurves;
    ActionWindowOpener m_openActionWindow;
    QBasicTimer m_updateTimer;
    QBasicTimer m_repeatTimer;
    bool m_needsPaint = true;
    // The right press being handled showed the point information: its menu request shows nothing.
    bool m_pressAnswered = false;
    bool m_handCursor = false;
    bool m_zoomCursor = false;
    int m_ticks = 0;

    // ---- navigation (view_navigation.cpp): the history of browsed pictures, the starter of the
    // sibling programs and the zoom band ----
public:
    PictureHistory& History() { return m_pictureHistory; }
    // How the start commands of menu 132 run a sibling program of the program folder: the
    // platform's starter unless a test gives another.
    using ProgramStarter = std::function<bool(std::string_view executable, bool maximised)>;
    void SetProgramStarter(ProgramStarter starter) { m_startProgram = std::move(starter); }
    // The overlay that shows the zoom rectangle while it is dragged; null before the first drag.
    QWidget* ZoomBand() const { return m_zoomBand; }

private:
    // The picture switch itself, without a record in the history.
    bool switchPicture(const std::filesystem::path& path, const std::string& title);
    void startSiblingProgram(PopupCommand command);
    void updateZoomBand(bool shown);

    PictureHistory m_pictureHistory;
    ProgramStarter m_startProgram;
    QPointer<QWidget> m_zoomBand;

    // ---- the clicks' own state (view_clicks.cpp) ----
public:
    struct ClickState;
    // The command road, its dialogs and timer 3 of this view's clicks, made on first use.
    ClickState& Clicks();

private:
    std::unique_ptr<ClickState, void (*)(ClickState*)> m_clickState{nullptr, nullptr};
};

} // namespace dcs::station::pelmonb
