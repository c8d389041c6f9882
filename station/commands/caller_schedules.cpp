// What differs between the three callers of the command road.
#include "station/commands/caller_schedules.h"

namespace dcs::station::commands {

namespace {

using namespace std::chrono_literals;

constexpr DeliverySchedule Press(Millis failureWait)
{
    return {.attempts = 4, .failureWait = failureWait};
}

constexpr DeliverySchedule Release(Millis extraAfterFourth)
{
    return {.attempts = 8, .firstWait = 100ms, .failureWait = 100ms, .extraAfterFourth = extraAfterFourth};
}

const CallerSchedule kView{
    .buttonPressStation = Press(200ms),
    .buttonPressPartner = Press(200ms),
    .hotPressStation = Press(200ms),
    .hotPressPartner = Press(200ms),
    .buttonKeypad = Press(0ms),
    .hotKeypad = Press(200ms),
    .buttonReleaseStation = {.attempts = 40, .firstWait = 2ms, .failureWait = 2ms, .askToRetry = true},
    .buttonReleasePartner = Release(0ms),
    .hotReleaseStation = Release(400ms),
    .hotReleasePartner = Release(400ms),
    .doubleClick = Press(200ms),
};

const CallerSchedule kPopupAction{
    .buttonPressStation = Press(50ms),
    .buttonPressPartner = Press(200ms),
    .hotPressStation = Press(200ms),
    .hotPressPartner = Press(200ms),
    .buttonKeypad = Press(200ms),
    .hotKeypad = Press(200ms),
    .buttonReleaseStation = Release(400ms),
    .buttonReleasePartner = Release(100ms),
    .hotReleaseStation = Release(400ms),
    .hotReleasePartner = Release(400ms),
    .doubleClick = Press(200ms),
};

// The nested window as the pop-up action window, but a button's release waits 400 ms more after
// the fourth failed attempt to the partner too.
const CallerSchedule kNestedPopup = [] {
    CallerSchedule s = kPopupAction;
    s.buttonReleasePartner = Release(400ms);
    return s;
}();

// PelmonB's view: every press, value and double click by the press form (four attempts, 200 ms
// after a failure), every release by the release form (100 ms first, eight attempts, 100 ms after
// a failure and 400 ms more after the fourth), to the station and to the partner alike.
const CallerSchedule kPelmonView{
    .buttonPressStation = Press(200ms),
    .buttonPressPartner = Press(200ms),
    .hotPressStation = Press(200ms),
    .hotPressPartner = Press(200ms),
    .buttonKeypad = Press(200ms),
    .hotKeypad = Press(200ms),
    .buttonReleaseStation = Release(400ms),
    .buttonReleasePartner = Release(400ms),
    .hotReleaseStation = Release(400ms),
    .hotReleasePartner = Release(400ms),
    .doubleClick = Press(200ms),
};

// Window B as the view, but a button's value frame goes out without the wait before connecting.
const CallerSchedule kPelmonPopup = [] {
    CallerSchedule s = kPelmonView;
    s.buttonKeypad.connectLeadIn = Millis{0};
    return s;
}();

bool IsPelmon(Caller caller)
{
    return caller == Caller::PelmonView || caller == Caller::PelmonPopup;
}

bool AnalogStation(int blockKind)
{
    return blockKind == 0 || blockKind == 7;
}

} // namespace

const CallerSchedule& ScheduleOf(Caller caller)
{
    switch (caller) {
    case Caller::View: return kView;
    case Caller::PopupAction: return kPopupAction;
    case Caller::NestedPopup: break;
    case Caller::PelmonView: return kPelmonView;
    case Caller::PelmonPopup: return kPelmonPopup;
    }
    return kNestedPopup;
}

bool IsHoldCode(Caller caller, bool hotSpot, std::string_view code)
{
    if (caller != Caller::NestedPopup && !IsPelmon(caller))
        return code == "MAO" || code == "MSP" || code == "DAO";
    return code == "MAO" || (!hotSpot && code == "MSP");
}

bool SendsSecondFrameOnPress(Caller caller, bool hotSpot, bool partner, std::string_view code, int blockKind,
                             int electric)
{
    if (code == "DAO")
        return caller != Caller::NestedPopup && !IsPelmon(caller);
    if (code != "MAO")
        return false;
    switch (caller) {
    case Caller::PelmonView:
    case Caller::PelmonPopup: return AnalogStation(blockKind);
    case Caller::View:
        // The single-frame (electric) exception holds for the partner of a button only.
        return AnalogStation(blockKind) && !(partner && !hotSpot && electric != 0 && blockKind == 7);
    case Caller::PopupAction:
        if (partner)
            return AnalogStation(blockKind);
        return hotSpot ? blockKind == 0 : (blockKind == 0 || (blockKind == 7 && electric == 0));
    case Caller::NestedPopup: break;
    }
    if (hotSpot)
        return blockKind == 0;
    return AnalogStation(blockKind) && !(electric != 0 && blockKind == 7);
}

bool ArmsRepeat(Caller caller, bool hotSpot, std::string_view code, int blockKind, int electric)
{
    if (code == "DAO")
        return caller != Caller::NestedPopup && !IsPelmon(caller);
    if (code != "MAO")
        return false;
    switch (caller) {
    case Caller::PelmonView:
    case Caller::PelmonPopup:
    case Caller::View: return AnalogStation(blockKind);
    case Caller::PopupAction: break;
    case Caller::NestedPopup:
        if (hotSpot)
            return blockKind == 0;
        break;
    }
    // A hot spot stores no electric mode: it counts as 0.
    return blockKind == 0 || (blockKind == 7 && (hotSpot || electric == 0));
}

bool AcceleratesStep(Caller caller, std::string_view code, int blockKind)
{
    return (code == "MAO" && AnalogStation(blockKind)) ||
           (code == "DAO" && caller != Caller::NestedPopup && !IsPelmon(caller));
}

KeypadChoice KeypadOf(Caller caller, bool hotSpot)
{
    switch (caller) {
    case Caller::View: return hotSpot ? KeypadChoice::NumericKeypadLastText : KeypadChoice::AoKeypad;
    case Caller::PopupAction: return KeypadChoice::AoKeypad;
    case Caller::PelmonView: return KeypadChoice::NumericKeypadLastText; // the view's own keypad
    case Caller::NestedPopup:
    case Caller::PelmonPopup: break;
    }
    return KeypadChoice::NumericKeypadEmpty;
}

bool CodeFromObjectText(Caller caller)
{
    return IsPelmon(caller);
}

Millis KeypadSendLeadIn(Caller caller, bool hotSpot)
{
    return caller == Caller::PelmonPopup && !hotSpot ? Millis{0} : kBeforeSend;
}

// The view and the pop-up action window wait 10 ms before sending to the station; the nested
// window and every partner delivery of a pop-up window send at once; PelmonB's windows wait before
// both.
bool DoubleClickLeadIn(Caller caller, bool partner)
{
    switch (caller) {
    case Caller::View:
    case Caller::PelmonView:
    case Caller::PelmonPopup: return true;
    case Caller::PopupAction: return !partner;
    case Caller::NestedPopup: break;
    }
    return false;
}

bool UsesPopupEventForm(Caller caller)
{
    return caller != Caller::View && caller != Caller::PelmonView;
}

bool ConfirmsInMessageBox(Caller caller)
{
    return caller == Caller::NestedPopup || IsPelmon(caller);
}

bool KeepsConfirmationMemory(Caller caller)
{
    return caller == Caller::PopupAction;
}

bool TestsRightsOfEveryButton(Caller caller)
{
    return caller != Caller::View && caller != Caller::PelmonView;
}

} // namespace dcs::station::commands
