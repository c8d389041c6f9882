// The operator command road.
#include "station/commands/command_road.h"

#include "station/commands/identity_check.h"
#include "station/commands/keypad_frame.h"

#include "protocol/command_frame.h"

#include <cmath>

namespace dcs::station::commands {

namespace {

// What the road reads of a stored frame.
struct FrameFacts {
    bool valid = false;
    std::string code;
    std::int32_t station = 0;
    int blockKind = -1; // the low byte at 11
};

FrameFacts ReadFrame(std::span<const std::uint8_t> frame)
{
    FrameFacts f;
    if (frame.size() < protocol::kFrameHeaderSize)
        return f;
    f.valid = true;
    f.code.assign(reinterpret_cast<const char*>(frame.data()) + 4, 3);
    f.station = loadLE<std::int32_t>(frame.data() + 7);
    if (frame.size() > 11)
        f.blockKind = frame[11];
    return f;
}

ByteView View(std::span<const std::uint8_t> s)
{
    return ByteView(s.data(), s.size());
}

// The code the caller decides "MAO"/"MSP" by.
std::string CodeOf(Caller caller, const ClickedObject& object, const FrameFacts& frame)
{
    return CodeFromObjectText(caller) ? object.command.code : frame.code;
}

constexpr std::size_t kStepAt = 19;
constexpr std::size_t kSpeedAt = 27;

} // namespace

CommandRoad::CommandRoad(CommandStation& station, Caller caller, CommandDialogs& dialogs, RepeatTimer& timer)
    : m_station(station), m_caller(caller), m_dialogs(dialogs), m_timer(timer)
{
}

bool CommandRoad::Gated() const
{
    return m_station.operateModeOn != 1 || m_station.operationsEnabled != 1;
}

bool CommandRoad::RightsAllow() const
{
    return m_station.currentOperatorLevel >= kOperatingLevel;
}

bool CommandRoad::StationOnline(std::int32_t station) const
{
    return station >= 1 && station <= kMaxStation &&
           m_station.tables->statusRecords[static_cast<std::size_t>(station)].online == 1;
}

Flow CommandRoad::Press(const ClickedObject& object)
{
    const bool button = object.kind == ClickedKind::Button;
    if (button && TestsRightsOfEveryButton(m_caller) && !RightsAllow()) {
        m_dialogs.Message(kRightsTooLow);
        return Flow::Stop;
    }
    if (object.actionKind != graphics::action::Command && object.actionKind != graphics::action::Keypad)
        return Flow::GoOn;
    if (Gated())
        return Flow::GoOn;
    if (!RightsAllow()) {
        m_dialogs.Message(kRightsTooLow);
        return Flow::Stop;
    }
    return object.actionKind == graphics::action::Command ? CommandPress(object) : KeypadPress(object);
}

bool CommandRoad::Confirmed(const ClickedObject& object)
{
    if (KeepsConfirmationMemory(m_caller)) {
        // A button whose confirmation was answered in this window sends nothing more until the
        // release or the window's close clears the memory.
        if (m_confirmedRect == object.rect && m_confirmedIndex == object.index)
            return false;
        m_confirmedRect = object.rect;
        m_confirmedIndex = object.index;
    }
    return AskConfirmation(object);
}

bool CommandRoad::AskConfirmation(const ClickedObject& object)
{
    return ConfirmsInMessageBox(m_caller) ? m_dialogs.OkCancel(object.prompt, kOperationConfirmCaption)
                                          : m_dialogs.Confirm(object.prompt);
}

Flow CommandRoad::CommandPress(const ClickedObject& object)
{
    const bool button = object.kind == ClickedKind::Button;
    if (button && object.confirm != 0 && !Confirmed(object))
        return Flow::Stop;
    if (button && object.password == 1) {
        if (CheckOperatorIdentity(m_dialogs, *m_station.users) != kIdentityConfirmedResult)
            return Flow::Stop;
        if (!m_dialogs.OkCancel(kIdentityConfirmed, kIdentityConfirmedCaption))
            return Flow::Stop;
    }
    const auto frame1 = object.command.CommandFrame();
    const auto frame2 = object.command.ReleaseFrame();
    FrameFacts f = ReadFrame(frame1);
    if (!f.valid)
        return Flow::GoOn;
    f.code = CodeOf(m_caller, object, f);
    if (!StationOnline(f.station)) {
        m_dialogs.Message(kStationOffline);
        return Flow::Stop;
    }
    if (button && IsHoldCode(m_caller, false, f.code)) {
        m_station.hold.active = true;
        m_station.hold.heldFrame.assign(frame1.begin(), frame1.end());
    }
    if (button ? IsHoldCode(m_caller, false, f.code) : true) {
        m_station.hold.rect = object.rect;
        m_heldObject = object;
    }

    const std::string line = AppendLine(m_station.clock->Now(), LineParts(object, f.station, UsesPopupEventForm(m_caller)));

    const bool accelerate = AcceleratesStep(m_caller, f.code, f.blockKind) && m_repeatCount > kAcceleratedAfterRepeats;
    const auto sendStep = [&](bool partner) {
        return [&, partner](CommandConnection& c) {
            Bytes first(frame1.begin(), frame1.end());
            if (accelerate && first.size() >= kSpeedAt + 8) {
                const double step = loadLE<double>(first.data() + kStepAt);
                const double speed = loadLE<double>(first.data() + kSpeedAt);
                storeLE<double>(first.data() + kStepAt, step * std::trunc(std::fabs(speed)));
            }
            c.Send(first);
            if (SendsSecondFrameOnPress(m_caller, !button, partner, f.code, f.blockKind, object.electric)) {
                m_station.clock->Sleep(kSecondFrameGap);
                c.Send(View(frame2));
            }
        };
    };
    const CallerSchedule& s = ScheduleOf(m_caller);
    const bool reached = Deliver(
        f.station, button ? s.buttonPressStation : s.hotPressStation, button ? s.buttonPressPartner : s.hotPressPartner,
        sendStep(false), sendStep(true));
    // (The repeat is armed between the station and the partner deliveries; neither waits on it.)
    if (ArmsRepeat(m_caller, !button, f.code, f.blockKind, object.electric)) {
        m_savedPress = object;
        m_timer.Stop();
        m_timer.Start(kRepeatPeriod);
    }
    Report(line, reached, m_repeatCount == 0);
    return Flow::GoOn;
}

std::optional<std::string> CommandRoad::ReadKeypad(const ClickedObject& object)
{
    switch (KeypadOf(m_caller, object.kind == ClickedKind::HotSpot)) {
    case KeypadChoice::AoKeypad:
        return m_dialogs.AoKeypad(m_currentValue ? m_currentValue(object.keypad) : std::string(kNoCurrentValue));
    case KeypadChoice::NumericKeypadEmpty: return m_dialogs.NumericKeypad({});
    case KeypadChoice::NumericKeypadLastText: break;
    }
    auto text = m_dialogs.NumericKeypad(m_lastKeypadText);
    if (text)
        m_lastKeypadText = *text;
    return text;
}

Flow CommandRoad::KeypadPress(const ClickedObject& object)
{
    const bool button = object.kind == ClickedKind::Button;
    m_timer.Stop();
    const auto text = ReadKeypad(object);
    if (!text || text->empty())
        return Flow::Stop;
    const auto target = KeypadTarget(object.keypad.blockType);
    if (!target)
        return Flow::Stop;
    const auto value = ParseKeypadValue(*text);
    if (!value) {
        m_dialogs.Message(kEnterNumber);
        return Flow::Stop;
    }
    const std::int32_t station = object.keypad.station;
    if (!StationOnline(station)) {
        m_dialogs.Message(kStationOffline);
        return Flow::Stop;
    }
    const Bytes frame = BuildKeypadFrame(object.keypad.blockType, station, object.keypad.blockNumber, *value);
    const SendStep send = [&](CommandConnection& c) {
        m_station.clock->Sleep(KeypadSendLeadIn(m_caller, !button));
        c.Send(frame);
    };
    const CallerSchedule& s = ScheduleOf(m_caller);
    const DeliverySchedule& schedule = button ? s.buttonKeypad : s.hotKeypad;
    const bool reached = Deliver(station, schedule, schedule, send, send);

    const bool popup = UsesPopupEventForm(m_caller);
    EventLineParts parts;
    parts.page = object.keypad.page;
    parts.pageBlock = object.keypad.pageBlock;
    parts.station = station;
    parts.kindName = target->logName;
    parts.command = target->code;
    parts.typedValue = *text;
    if (popup)
        parts.window = m_windowName;
    if (button) {
        parts.buttonPiece = kSpacedButtonPiece;
        parts.caption = object.caption;
    }
    parts.operatorName = m_station.currentOperatorName;
    Report(AppendLine(m_station.clock->Now(), parts), reached, true);
    return Flow::GoOn;
}

void CommandRoad::ReleaseStarted()
{
    m_timer.Stop();
    m_repeatCount = 0;
    m_savedPress.reset();
    m_confirmedRect.reset();
    m_confirmedIndex = -1;
}

Flow CommandRoad::Release(const ClickedObject& object)
{
    ReleaseStarted();
    if (object.actionKind != graphics::action::Command || Gated() || !RightsAllow())
        return Flow::GoOn; // a refused press told the operator already
    const bool button = object.kind == ClickedKind::Button;
    const auto frame2 = object.command.ReleaseFrame();
    const FrameFacts first = ReadFrame(object.command.CommandFrame());
    const FrameFacts f = ReadFrame(frame2);
    if (!first.valid || !IsHoldCode(m_caller, !button, CodeOf(m_caller, object, first)) || !f.valid)
        return Flow::GoOn;
    if (!StationOnline(f.station)) {
        m_dialogs.Message(kStationOffline);
        return Flow::Stop;
    }
    const SendStep send = [&](CommandConnection& c) {
        m_station.clock->Sleep(kBeforeSend);
        c.Send(View(frame2));
    };
    const CallerSchedule& s = ScheduleOf(m_caller);
    const bool reached = Deliver(f.station, button ? s.buttonReleaseStation : s.hotReleaseStation,
                                 button ? s.buttonReleasePartner : s.hotReleasePartner, send, send);
    EventLineParts parts = LineParts(object, f.station, false);
    parts.release = true;
    const std::string line = AppendLine(m_station.clock->Now(), parts);
    m_station.hold.rect = {};
    m_heldObject.reset();
    Report(line, reached, true);
    return Flow::GoOn;
}

Flow CommandRoad::DoubleClick(const ClickedObject& object)
{
    if (object.kind != ClickedKind::Button)
        return Flow::GoOn;
    if (TestsRightsOfEveryButton(m_caller) && !RightsAllow()) {
        m_dialogs.Message(kRightsTooLow);
        return Flow::Stop;
    }
    if (object.actionKind != graphics::action::Command || Gated())
        return Flow::GoOn;
    if (!RightsAllow()) {
        m_dialogs.Message(kRightsTooLow);
        return Flow::Stop;
    }
    if (object.confirm != 0 && !AskConfirmation(object))
        return Flow::Stop;
    const auto frame1 = object.command.CommandFrame();
    const auto frame2 = object.command.ReleaseFrame();
    FrameFacts f = ReadFrame(frame1);
    if (!f.valid)
        return Flow::GoOn;
    f.code = CodeOf(m_caller, object, f);
    const bool popup = UsesPopupEventForm(m_caller);
    if (popup && IsHoldCode(m_caller, false, f.code)) {
        m_station.hold.active = true;
        m_station.hold.heldFrame.assign(frame1.begin(), frame1.end());
    }
    if (!StationOnline(f.station)) {
        m_dialogs.Message(kStationOffline);
        return Flow::Stop;
    }
    const std::string line = AppendLine(m_station.clock->Now(), LineParts(object, f.station, popup));
    const auto sendStep = [&](bool leadIn) {
        return [&, leadIn](CommandConnection& c) {
            if (leadIn)
                m_station.clock->Sleep(kBeforeSend);
            c.Send(View(frame1));
            if (popup) {
                m_station.clock->Sleep(kDoubleClickGap);
                c.Send(View(frame2));
            }
        };
    };
    const bool stationLeadIn = DoubleClickLeadIn(m_caller, false);
    const bool partnerLeadIn = DoubleClickLeadIn(m_caller, true);
    const DeliverySchedule& schedule = ScheduleOf(m_caller).doubleClick;
    const bool reached = Deliver(f.station, schedule, schedule, sendStep(stationLeadIn), sendStep(partnerLeadIn));
    Report(line, reached, true);
    return Flow::GoOn;
}

void CommandRoad::OnRepeatTimer()
{
    if (!m_savedPress)
        return;
    ++m_repeatCount;
    const ClickedObject press = *m_savedPress;
    // A repeat that is refused (rights, confirmation, a station gone off line) ends the hold, so
    // that its message is not asked again every 500 ms.
    if (Press(press) == Flow::Stop) {
        m_timer.Stop();
        m_savedPress.reset();
    }
}

bool CommandRoad::PointerMoved(int x, int y)
{
    if (m_station.hold.rect.IsEmpty() || m_station.hold.rect.Contains(x, y) || !m_heldObject)
        return false;
    const ClickedObject held = *m_heldObject;
    ReleaseStarted();
    Release(held);
    m_station.hold.rect = {};
    m_heldObject.reset();
    return true;
}

void CommandRoad::Close()
{
    ReleaseStarted();
    m_heldObject.reset();
}

EventLineParts CommandRoad::LineParts(const ClickedObject& object, std::int32_t station, bool popupForm) const
{
    EventLineParts p;
    p.page = object.command.page;
    p.pageBlock = object.command.pageBlock;
    p.station = station;
    p.kindName = BlockKindName(object.command.blockKind);
    p.command = object.command.text;
    if (popupForm)
        p.window = m_windowName;
    if (object.kind == ClickedKind::Button) {
        p.buttonPiece = popupForm ? kSpacedButtonPiece : kButtonPiece;
        p.caption = object.caption;
    }
    p.operatorName = m_station.currentOperatorName;
    return p;
}

bool CommandRoad::Deliver(std::int32_t station, const DeliverySchedule& toStation, const DeliverySchedule& toPartner,
                          const SendStep& stationStep, const SendStep& partnerStep)
{
    const StationTables& tables = *m_station.tables;
    bool reached = DeliverToStation(StationTarget(tables, station, m_station.commandPortBase), toStation, stationStep,
                                    *m_station.link, *m_station.clock, &m_dialogs);
    if (const auto partner = PartnerTarget(tables, station, m_station.commandPortBase))
        reached = DeliverToStation(*partner, toPartner, partnerStep, *m_station.link, *m_station.clock) || reached;
    return reached;
}

std::string CommandRoad::AppendLine(std::chrono::system_clock::time_point when, const EventLineParts& parts)
{
    std::string line = SystemEventLine(when, parts);
    const auto file = SystemEventFile(m_station.programFolder, when);
    if (AppendSystemEventLine(file, line)) {
        m_station.eventFileFailed = false;
        return line;
    }
    if (!m_station.eventFileFailed) {
        m_station.eventFileFailed = true;
        const std::string text = kEventFileFailed + file.string();
        m_station.log->message(text);
        m_dialogs.Message(text);
    }
    return line;
}

void CommandRoad::Report(const std::string& line, bool reached, bool sayUndelivered)
{
    SendEventToHistoryStation(HistoryEventText(line), m_station.historyStationAddress, *m_station.link,
                              m_station.historyPort);
    if (!reached && sayUndelivered)
        m_dialogs.Message(kCommandNotDelivered);
}

} // namespace dcs::station::commands
