// The operator commands of one PelmonB window - a picture view or pop-up action window B - over the
// shared command road with PelmonB's caller schedule: the rights test before every procedure that
// sends, the confirmation box "操作确认", the login check, the on-line test (stations outside 1..100
// count as off line), the delivery over networks A and B and to the redundant partner, the held
// "MAO" press repeated on timer 3 with its ramp, the "FAO"/"FSP" value frames and the event lines
// to the day's file and the history station. The window keeps its own press state.
//
// Connects and sends give up after 500 ms: by then the window would have taken its next message
// (the 500 ms tick), so an unreachable peer holds a delivery no longer than the time-out socket
// lets it; the windows' timers and paints go on while it waits.
#pragma once

#include "station/commands/command_road.h"
#include "station/pelmonb/commands/dialog_watch.h"
#include "station/pelmonb/core/pelmon_station.h"

#include <filesystem>
#include <string>

namespace dcs::station::pelmonb {

inline constexpr commands::Millis kPelmonSocketTimeout{500};

enum class CommandWindow { View, PopupB };

// What all windows of the station share: the connections, the clock and the log.
struct PelmonCommandServices {
    commands::CommandLink& link;
    commands::CommandClock& clock;
    Log& log;
    // Where the deliveries wait (the window goes on drawing meanwhile); null: on the window's thread.
    commands::DeliveryWaiter* waiter = nullptr;
};

class PelmonCommands {
public:
    PelmonCommands(PelmonStation& station, std::filesystem::path programFolder, CommandWindow window,
                   commands::CommandDialogs& dialogs, commands::RepeatTimer& timer,
                   const PelmonCommandServices& services);

    // Window B's name as its event lines carry it.
    void SetWindowName(std::string name) { m_road.SetWindowName(std::move(name)); }

    // The start of the window's press or double-click handler; a box the window opened itself
    // during the press (it takes the click's button-up); the window's face of a pressed object
    // put up before a box of the road opens.
    void PressStarted() { m_road.PressStarted(); }
    void BoxShown() { m_road.BoxShown(); }
    void SetFaceUp(commands::CommandRoad::FaceUp faceUp) { m_road.SetFaceUp(std::move(faceUp)); }
    // A press, release or delivery of the window's road is under way.
    bool Busy() const { return m_road.Busy(); }

    // Button or hot spot pressed (its action a controller command or a keypad value).
    commands::Flow Press(const commands::ClickedObject& object);
    // The release handler's start, then the release of every hit object.
    void ReleaseStarted() { m_road.ReleaseStarted(); }
    commands::Flow Release(const commands::ClickedObject& object);
    commands::Flow DoubleClick(const commands::ClickedObject& object);
    // Timer 3: the held press again, unless a box or dialog of this window is open.
    void OnRepeatTimer();
    bool PointerMoved(int x, int y) { return m_road.PointerMoved(x, y); }
    void Close() { m_road.Close(); }

    // The window runs its own boxes through this, so that repeats wait for them.
    DialogWatch& Dialogs() { return m_dialogs; }
    const commands::HoldState& Hold() const { return m_station.hold; }
    int RepeatCount() const { return m_road.RepeatCount(); }

private:
    // The current operator and rights as the station has them now.
    void TakeOperator();

    PelmonStation& m_pelmon;
    DialogWatch m_dialogs;
    commands::CommandStation m_station;
    commands::CommandRoad m_road;
};

} // namespace dcs::station::pelmonb
