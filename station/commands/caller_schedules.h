// The callers of the command road - the view (CPelmonView), the pop-up action window
// (CPopupActionDlg) and the nested pop-up window (CPopupViewDlg), and PelmonB's picture view and its
// pop-up action window B - and what differs between them: one table of attempt schedules per
// caller, the codes held while pressed, the second-frame rules, the keypads, the confirmation and
// the form of their event lines.
#pragma once

#include "station/commands/station_delivery.h"

#include <string_view>

namespace dcs::station::commands {

enum class Caller { View, PopupAction, NestedPopup, PelmonView, PelmonPopup };

// The repeat period of a held command and the gaps of the send steps.
inline constexpr Millis kRepeatPeriod{500};
inline constexpr Millis kSecondFrameGap{10};
inline constexpr Millis kDoubleClickGap{100};
inline constexpr Millis kBeforeSend{10};
// From this repeat count on (above it) a held command's step is multiplied.
inline constexpr int kAcceleratedAfterRepeats = 4;

struct CallerSchedule {
    DeliverySchedule buttonPressStation, buttonPressPartner;
    DeliverySchedule hotPressStation, hotPressPartner;
    DeliverySchedule buttonKeypad, hotKeypad; // station and partner alike
    DeliverySchedule buttonReleaseStation, buttonReleasePartner;
    DeliverySchedule hotReleaseStation, hotReleasePartner;
    DeliverySchedule doubleClick;             // station and partner alike
};

const CallerSchedule& ScheduleOf(Caller caller);

// The kinds of a command code that the road looks at.
bool IsHoldCode(Caller caller, bool hotSpot, std::string_view code);
// A press that sends the second frame 10 ms after the first ("MAO" by block kind, "DAO").
bool SendsSecondFrameOnPress(Caller caller, bool hotSpot, bool partner, std::string_view code, int blockKind,
                             int electric);
// A press that starts the 500 ms repeat.
bool ArmsRepeat(Caller caller, bool hotSpot, std::string_view code, int blockKind, int electric);
// A send whose step is multiplied once the repeat count is above 4.
bool AcceleratesStep(Caller caller, std::string_view code, int blockKind);

enum class KeypadChoice { AoKeypad, NumericKeypadEmpty, NumericKeypadLastText };
KeypadChoice KeypadOf(Caller caller, bool hotSpot);

// A caller that decides "MAO"/"MSP" by the object's command code text instead of the letters of the
// stored frame.
bool CodeFromObjectText(Caller caller);
// The wait before a keypad value frame is sent on the connection.
Millis KeypadSendLeadIn(Caller caller, bool hotSpot);
// Whether a double click waits 10 ms before sending on the connection to the station or partner.
bool DoubleClickLeadIn(Caller caller, bool partner);

// The pop-up windows' event lines carry the window's name and " 按钮:"; the view's "按钮:".
bool UsesPopupEventForm(Caller caller);
// The nested window asks its confirmation in an OK/Cancel box "操作确认" instead of CConfirmDlg.
bool ConfirmsInMessageBox(Caller caller);
// The pop-up action window remembers the button whose confirmation it asked last.
bool KeepsConfirmationMemory(Caller caller);
// The pop-up windows test the rights of every hit button, whatever its action.
bool TestsRightsOfEveryButton(Caller caller);

} // namespace dcs::station::commands
