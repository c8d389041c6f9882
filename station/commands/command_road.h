// The operator command road, one engine for the view, the pop-up action window and the nested
// pop-up window: for a pressed, released or double-clicked button or hot spot it runs the rights
// test, the mode gating, the confirmation, the identity check and the on-line test, delivers the
// frames to the station over networks A and B and to its redundant partner, records what reached
// a controller (the day's event file, the history station), and keeps the press-and-hold
// repetition.
//
// A caller walks its own objects and hit-tests them; it starts each press walk with PressStarted,
// and for each hit button or hot spot it hands the engine a ClickedObject (a value: the engine
// keeps copies, never the caller's objects) and gets back whether its walk goes on. Its timer 3
// calls OnRepeatTimer; its mouse-move calls PointerMoved; its close calls Close. Drawing (pressed
// and raised faces) stays with the caller.
//
// A box or dialog opened by a press (the confirmation, the identity check's keypads, a refusal, a
// box of the caller's own) takes the button-up of that click: the operator lets go of the mouse to
// answer it. Such a press ends with its box: the caller's face of the object goes up before the
// box, a held command that was sent is released at once, no repeat starts and the confirmation
// memory is cleared. A release is sent only for a press that was sent, on the connections the
// press went on (kept open from the press to its release), so that the controller, which serves
// connections side by side, takes the release after the press.
#pragma once

#include "graphics/model/clickable.h"
#include "graphics/model/command_buffers.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "platform/users/user_table.h"
#include "station/commands/caller_schedules.h"
#include "station/commands/command_clock.h"
#include "station/commands/command_dialogs.h"
#include "station/commands/command_link.h"
#include "station/commands/delivery_waiter.h"
#include "station/commands/system_event_log.h"
#include "station/core/station_tables.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::station::commands {

// A rectangle in device coordinates, normalised.
struct DeviceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return left >= right || top >= bottom; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

enum class ClickedKind { Button, HotSpot }; // type codes 20 and 25

// What the road needs of a clicked object.
struct ClickedObject {
    ClickedKind kind = ClickedKind::Button;
    int actionKind = 0; // ObjectActionKind
    int index = 0;
    DeviceRect rect;    // own rectangle in device coordinates
    graphics::CommandMembers command;
    graphics::KeypadBlock keypad; // blockType is the keypad selector 0..4
    // The caller's object it was taken from: compared to find the object again, never read here.
    const graphics::CDraw* source = nullptr;
    // Buttons only.
    std::string caption;
    int confirm = 0;
    std::string prompt;
    int password = 0;
    int electric = 0;   // the single-frame (electric) mode
};

// The held-press values that the view and every pop-up window share.
struct HoldState {
    bool active = false; // HoldActive
    Bytes heldFrame;     // HeldFrame
    DeviceRect rect;     // HoldRect; empty when nothing is held
};

// What the whole station gives the road.
struct CommandStation {
    CommandStation(const StationTables& tables, const users::UserTable& users, CommandLink& link, CommandClock& clock,
                   Log& log)
        : tables(&tables), users(&users), link(&link), clock(&clock), log(&log)
    {
    }
    const StationTables* tables;
    const users::UserTable* users;
    CommandLink* link;
    CommandClock* clock;
    Log* log;
    std::int32_t currentOperatorLevel = 0; // CurrentOperatorLevel
    std::string currentOperatorName;
    std::string historyStationAddress;     // HistoryStationAddress
    std::filesystem::path programFolder;
    int operateModeOn = 1;                 // OperateModeOn
    int operationsEnabled = 1;             // OperationsEnabled
    HoldState hold;
    std::uint16_t commandPortBase = 6300;
    std::uint16_t historyPort = kHistoryEventPort;
    bool eventFileFailed = false; // a failed write was reported; again only after a good one
    // Where the deliveries wait; null: on the calling thread.
    DeliveryWaiter* waiter = nullptr;
};

// Timer 3 of a caller.
class RepeatTimer {
public:
    virtual ~RepeatTimer() = default;
    virtual void Start(Millis period) = 0;
    virtual void Stop() = 0;
};

// Whether the caller's walk over its objects goes on after this object.
enum class Flow { GoOn, Stop };

class CommandRoad {
public:
    CommandRoad(CommandStation& station, Caller caller, CommandDialogs& dialogs, RepeatTimer& timer);
    ~CommandRoad();
    CommandRoad(const CommandRoad&) = delete;
    CommandRoad& operator=(const CommandRoad&) = delete;

    // The pop-up windows' name in their event lines.
    void SetWindowName(std::string name) { m_windowName = std::move(name); }
    // What the setting pad shows as the current value of a keypad's target; without one it shows
    // kNoCurrentValue.
    using CurrentValueSource = std::function<std::string(const graphics::KeypadBlock&)>;
    void SetCurrentValueSource(CurrentValueSource source) { m_currentValue = std::move(source); }

    // The start of the caller's press handler (and of its double-click handler): a new click, whose
    // presses share their boxes until its release starts (a box of one object takes the button-up
    // of every object of the click). Without it each press is a click of its own. A press of the
    // last click still held (its button-up came over no object) is released first.
    void PressStarted();
    // A box the caller opened itself during this click's press (before it handed the object on).
    void BoxShown() { ++m_clickBoxes; }
    // Called before a box of a press opens, with the pressed object: the caller puts its face up
    // (the press ends with the box).
    using FaceUp = std::function<void(const ClickedObject&)>;
    void SetFaceUp(FaceUp faceUp) { m_faceUp = std::move(faceUp); }
    // A press, release, double click or delivery of this road is under way (a box of it is open,
    // or it waits for a peer): a caller's repeat waits.
    bool Busy() const { return m_busy > 0; }

    // A press on a hit object. The pop-up callers test the rights of every button here, so a
    // caller lets a button open its window or show its face only after GoOn.
    Flow Press(const ClickedObject& object);
    // The start of the caller's release handler (timer 3 stops, the repeat count returns to 0, and
    // every press of the click that went out is released), then Release for every hit object (the
    // view stops after the first hit). A Release without its start ends every press of the click
    // too, its own object's first.
    void ReleaseStarted();
    Flow Release(const ClickedObject& object);
    // A double click on a hit object.
    Flow DoubleClick(const ClickedObject& object);
    // Timer 3: the held press again.
    void OnRepeatTimer();
    // The pointer moved (device coordinates): leaving the held rectangle releases the held object;
    // true when it did.
    bool PointerMoved(int x, int y);
    // The window closes: the repetition stops, the confirmation memory is cleared and every press
    // that went out and waits for its release is released (on the calling thread, nothing asked or
    // said), so that no controller is left with a held command.
    void Close();

    int RepeatCount() const { return m_repeatCount; }
    // Presses sent whose release is due (tests).
    std::size_t HeldPresses() const { return m_held.size(); }

private:
    // The connections one delivery reached, kept open.
    struct Connections {
        std::unique_ptr<CommandConnection> station, partner;
        bool Reached() const { return station || partner; }
    };
    // A press that was sent and whose release is due.
    struct HeldPress {
        ClickedObject object;
        std::int32_t station = 0;
        Connections connections;
    };
    // Counts the boxes of a press and puts the pressed object's face up before each.
    class PressDialogs;
    // Marks the road busy while it lives.
    class BusyScope;

    // A press or double click of the caller: its boxes counted for the click, the object's face put
    // up before each, and the click's held presses released once a box has taken the button-up.
    Flow CallersPress(const ClickedObject& object, Flow (CommandRoad::*press)(const ClickedObject&));
    Flow PressObject(const ClickedObject& object);
    Flow DoubleClickObject(const ClickedObject& object);
    Flow CommandPress(const ClickedObject& object);
    Flow KeypadPress(const ClickedObject& object);
    bool Gated() const;
    bool RightsAllow() const;
    // The confirmation, with the pop-up action window's memory; true to go on.
    bool Confirmed(const ClickedObject& object);
    // CConfirmDlg, or the nested window's box "操作确认"; true for OK.
    bool AskConfirmation(const ClickedObject& object);
    // Stations outside 1..100 and stations off line are refused with the off-line message.
    bool StationOnline(std::int32_t station) const;
    std::optional<std::string> ReadKeypad(const ClickedObject& object);
    EventLineParts LineParts(const ClickedObject& object, std::int32_t station, bool popupForm) const;
    // Appends the line to the day's file (a failure is said once) and gives the line back.
    std::string AppendLine(std::chrono::system_clock::time_point when, const EventLineParts& parts);
    // A command that reached a controller: its line (made at `when`) to the day's file and to the
    // history station. One that reached none is not recorded; the operator is told when
    // `sayUndelivered`.
    void Record(std::chrono::system_clock::time_point when, const EventLineParts& parts, bool reached,
                bool sayUndelivered);
    Connections Deliver(std::int32_t station, const DeliverySchedule& toStation, const DeliverySchedule& toPartner,
                        const SendStep& stationStep, const SendStep& partnerStep);
    // Runs work on the station's waiter (a schedule that asks the operator runs here).
    void Wait(const std::function<void()>& work, bool asksOperator = false);
    // Keeps a press that was sent until its release (a repeat replaces the press before it).
    void Hold(const ClickedObject& object, std::int32_t station, Connections connections);
    // The release of a held press: on its connections when they stand, else by the release
    // schedules; the release line and its report.
    Flow SendRelease(HeldPress held);
    // The click's state ends: timer 3 stops, the repeat count returns to 0, the confirmation
    // memory is cleared.
    void EndClick();
    // The release of one object's held press, if it has one.
    Flow ReleaseHeldPress(const ClickedObject& object);
    // Every held press is released, in the order they were pressed.
    void ReleaseEveryHeldPress();
    // A box took the click's button-up: every press of it that was sent is released now.
    void EndHeldPresses();
    void BeforeBox();

    CommandStation& m_station;
    Caller m_caller;
    std::unique_ptr<PressDialogs> m_pressDialogs;
    CommandDialogs& m_dialogs;
    RepeatTimer& m_timer;
    FaceUp m_faceUp;
    int m_busy = 0;
    int m_pressDepth = 0;                     // a press or double click runs (boxes count)
    const ClickedObject* m_pressing = nullptr; // the caller's object being pressed
    bool m_inClick = false;                   // between PressStarted and ReleaseStarted
    int m_clickBoxes = 0;                     // boxes opened since the click began
    std::vector<HeldPress> m_held;
    std::string m_windowName;
    CurrentValueSource m_currentValue;
    int m_repeatCount = 0;
    std::optional<ClickedObject> m_savedPress; // the held press that timer 3 repeats
    std::optional<ClickedObject> m_heldObject; // the object of HoldRect
    std::optional<DeviceRect> m_confirmedRect; // the confirmation memory
    int m_confirmedIndex = -1;
    std::string m_lastKeypadText; // the view's own CKeypadDlg keeps its text
};

} // namespace dcs::station::commands
