// The operator command road.
#include "station/commands/command_road.h"

#include "station/commands/identity_check.h"
#include "station/commands/keypad_frame.h"

#include "protocol/command_frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The same object of the caller (the road's copies of it included).
bool SameObject(const ClickedObject& a, const ClickedObject& b)
{
    return a.source == b.source && a.kind == b.kind && a.index == b.index;
}

} // namespace

class CommandRoad::PressDialogs final : public CommandDialogs {
public:
    PressDialogs(CommandRoad& road, CommandDialogs& dialogs) : m_road(road), m_dialogs(dialogs) {}
    void Message(const std::string& text) override
    {
        if (m_quiet)
            return;
        m_road.BeforeBox();
        m_dialogs.Message(text);
    }
    bool Confirm(const std::string& prompt) override
    {
        if (m_quiet)
            return false;
        m_road.BeforeBox();
        return m_dialogs.Confirm(prompt);
    }
    bool OkCancel(const std::string& text, const std::string& caption) override
    {
        if (m_quiet)
            return false;
        m_road.BeforeBox();
        return m_dialogs.OkCancel(text, caption);
    }
    std::optional<std::string> NumericKeypad(const std::string& preset) override
    {
        if (m_quiet)
            return std::nullopt;
        m_road.BeforeBox();
        return m_dialogs.NumericKeypad(preset);
    }
    std::optional<std::string> PasswordKeypad() override
    {
        if (m_quiet)
            return std::nullopt;
        m_road.BeforeBox();
        return m_dialogs.PasswordKeypad();
    }
    std::optional<std::string> AoKeypad(const std::string& currentValue) override
    {
        if (m_quiet)
            return std::nullopt;
        m_road.BeforeBox();
        return m_dialogs.AoKeypad(currentValue);
    }
    // The window is going: nothing is asked or said (a retry is not offered).
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    bool Quiet() const { return m_quiet; }

private:
    CommandRoad& m_road;
    CommandDialogs& m_dialogs;
    bool m_quiet = false;
};

class CommandRoad::BusyScope {
public:
    explicit BusyScope(CommandRoad& road) : m_road(road) { ++m_road.m_busy; }
    ~BusyScope() { --m_road.m_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CommandRoad& m_road;
};

CommandRoad::CommandRoad(CommandStation& station, Caller caller, CommandDialogs& dialogs, RepeatTimer& timer)
    : m_station(station), m_caller(caller), m_pressDialogs(std::make_unique<PressDialogs>(*this, dialogs)),
      m_dialogs(*m_pressDialogs), m_timer(timer)
{
}

CommandRoad::~CommandRoad() = default;

void CommandRoad::BeforeBox()
{
    if (m_pressDepth == 0)
        return;
    ++m_clickBoxes;
    if (m_pressing && m_faceUp)
        m_faceUp(*m_pressing);
}

void CommandRoad::PressStarted()
{
    m_inClick = true;
    m_clickBoxes = 0;
    // A press of the last click still held (its button-up came over no object) is released before
    // this click presses anything, so that no controller keeps a held step.
    ReleaseEveryHeldPress();
}

void CommandRoad::Wait(const std::function<void()>& work, bool asksOperator)
{
    if (m_station.waiter && !asksOperator)
        m_station.waiter->Wait(work);
    else
        work();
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
    return CallersPress(object, &CommandRoad::PressObject);
}

Flow CommandRoad::CallersPress(const ClickedObject& object, Flow (CommandRoad::*press)(const ClickedObject&))
{
    const BusyScope busy(*this);
    if (!m_inClick)
        m_clickBoxes = 0; // a press of its own
    const ClickedObject* const outer = std::exchange(m_pressing, &object);
    ++m_pressDepth;
    const Flow flow = (this->*press)(object);
    --m_pressDepth;
    m_pressing = outer;
    if (m_clickBoxes > 0)
        EndHeldPresses();
    return flow;
}

Flow CommandRoad::PressObject(const ClickedObject& object)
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
    const bool ok = AskConfirmation(object);
    // The box took the click's button-up: the press ends with it, and so does the memory.
    m_confirmedRect.reset();
    m_confirmedIndex = -1;
    return ok;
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

    const auto pressedAt = m_station.clock->Now();
    const EventLineParts parts = LineParts(object, f.station, UsesPopupEventForm(m_caller));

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
    Connections sent = Deliver(
        f.station, button ? s.buttonPressStation : s.hotPressStation, button ? s.buttonPressPartner : s.hotPressPartner,
        sendStep(false), sendStep(true));
    const bool reached = sent.Reached();
    // (The repeat is armed between the station and the partner deliveries; neither waits on it.)
    // A press whose box took the button-up is over: it is not repeated.
    if (ArmsRepeat(m_caller, !button, f.code, f.blockKind, object.electric) && m_clickBoxes == 0) {
        m_savedPress = object;
        m_timer.Stop();
        m_timer.Start(kRepeatPeriod);
    }
    if (IsHoldCode(m_caller, !button, f.code) && reached)
        Hold(object, f.station, std::move(sent));
    Record(pressedAt, parts, reached, m_repeatCount == 0);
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
    const bool reached = Deliver(station, schedule, schedule, send, send).Reached();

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
    Record(m_station.clock->Now(), parts, reached, true);
    return Flow::GoOn;
}

void CommandRoad::ReleaseStarted()
{
    EndClick();
    // The button-up ends every press of its click, whatever object the caller's walk then reaches
    // (a window or picture button over a held one, nothing at all). A button-up that comes while
    // a press is still under way is taken by that press (CallersPress).
    if (m_pressDepth == 0)
        ReleaseEveryHeldPress();
}

void CommandRoad::EndClick()
{
    m_inClick = false;
    m_timer.Stop();
    m_repeatCount = 0;
    m_savedPress.reset();
    m_confirmedRect.reset();
    m_confirmedIndex = -1;
}

Flow CommandRoad::Release(const ClickedObject& object)
{
    EndClick();
    // The button-up came while a press is still under way (its box is open, or its delivery
    // waits): it counts as taken, so the press's release follows it on its connection once it has
    // gone out.
    if (m_pressDepth > 0) {
        ++m_clickBoxes;
        return Flow::GoOn;
    }
    // The button-up ends every press of its click: this object's first, then those of the objects
    // the caller's walk does not reach (the view's stops at the first object hit).
    const Flow flow = ReleaseHeldPress(object);
    ReleaseEveryHeldPress();
    return flow;
}

Flow CommandRoad::ReleaseHeldPress(const ClickedObject& object)
{
    const auto held = std::ranges::find_if(m_held, [&](const HeldPress& h) { return SameObject(h.object, object); });
    // Nothing of this object is held: its press was refused or cancelled, or its box ended it.
    if (held == m_held.end())
        return Flow::GoOn;
    HeldPress press = std::move(*held);
    m_held.erase(held);
    return SendRelease(std::move(press));
}

void CommandRoad::ReleaseEveryHeldPress()
{
    std::vector<HeldPress> held = std::exchange(m_held, {});
    for (HeldPress& press : held)
        SendRelease(std::move(press));
}

void CommandRoad::Hold(const ClickedObject& object, std::int32_t station, Connections connections)
{
    if (!ReadFrame(object.command.ReleaseFrame()).valid)
        return;
    std::erase_if(m_held, [&](const HeldPress& h) { return SameObject(h.object, object); });
    HeldPress press;
    press.object = object;
    press.station = station;
    press.connections = std::move(connections);
    m_held.push_back(std::move(press));
}

Flow CommandRoad::SendRelease(HeldPress held)
{
    const BusyScope busy(*this);
    const ClickedObject& object = held.object;
    const bool button = object.kind == ClickedKind::Button;
    const auto frame2 = object.command.ReleaseFrame();
    const FrameFacts f = ReadFrame(frame2);
    const SendStep send = [&](CommandConnection& c) {
        m_station.clock->Sleep(kBeforeSend);
        c.Send(View(frame2));
    };
    const CallerSchedule& s = ScheduleOf(m_caller);
    const DeliverySchedule& toStation = button ? s.buttonReleaseStation : s.hotReleaseStation;
    const DeliverySchedule& toPartner = button ? s.buttonReleasePartner : s.hotReleasePartner;
    bool reached = false;
    if (f.station != held.station) {
        // A release frame for another station than its press: that station's own road.
        if (!StationOnline(f.station)) {
            m_dialogs.Message(kStationOffline);
            return Flow::Stop;
        }
        reached = Deliver(f.station, toStation, toPartner, send, send).Reached();
    } else {
        // The release ends what the press started, on the connections the press went on, so that
        // it comes after the press (also where the station was since marked off line); one that
        // the peer has closed since is made again by the release's schedule. (Only a press that
        // reached a controller is held.)
        const StationTables& tables = *m_station.tables;
        const DeliveryTarget stationTarget = StationTarget(tables, f.station, m_station.commandPortBase);
        const std::optional<DeliveryTarget> partnerTarget = PartnerTarget(tables, f.station, m_station.commandPortBase);
        const auto endOn = [&](std::unique_ptr<CommandConnection>& connection, const DeliveryTarget* target,
                               const DeliverySchedule& schedule, CommandDialogs* dialogs) {
            if (!connection)
                return false;
            if (connection->StillOpen() && connection->Send(View(frame2)))
                return true;
            connection.reset();
            return target && DeliverToStation(*target, schedule, send, *m_station.link, *m_station.clock, dialogs);
        };
        Wait(
            [&] {
                reached = endOn(held.connections.station, &stationTarget, toStation, &m_dialogs);
                reached = endOn(held.connections.partner, partnerTarget ? &*partnerTarget : nullptr, toPartner,
                                nullptr) ||
                          reached;
                held.connections = {};
            },
            toStation.askToRetry);
    }
    EventLineParts parts = LineParts(object, f.station, false);
    parts.release = true;
    m_station.hold.rect = {};
    m_heldObject.reset();
    Record(m_station.clock->Now(), parts, reached, true);
    return Flow::GoOn;
}

void CommandRoad::EndHeldPresses()
{
    m_timer.Stop();
    m_repeatCount = 0;
    m_savedPress.reset();
    m_confirmedRect.reset();
    m_confirmedIndex = -1;
    ReleaseEveryHeldPress();
    m_station.hold.rect = {};
    m_heldObject.reset();
}

Flow CommandRoad::DoubleClick(const ClickedObject& object)
{
    return CallersPress(object, &CommandRoad::DoubleClickObject);
}

Flow CommandRoad::DoubleClickObject(const ClickedObject& object)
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
    const auto clickedAt = m_station.clock->Now();
    const EventLineParts parts = LineParts(object, f.station, popup);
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
    Connections sent = Deliver(f.station, schedule, schedule, sendStep(stationLeadIn), sendStep(partnerLeadIn));
    const bool reached = sent.Reached();
    if (IsHoldCode(m_caller, false, f.code) && reached)
        Hold(object, f.station, std::move(sent));
    Record(clickedAt, parts, reached, true);
    return Flow::GoOn;
}

void CommandRoad::OnRepeatTimer()
{
    // A box of this road is open, or a delivery waits: the held press is not pressed again meanwhile.
    if (!m_savedPress || Busy())
        return;
    const BusyScope busy(*this);
    ++m_repeatCount;
    m_clickBoxes = 0;
    const ClickedObject press = *m_savedPress;
    ++m_pressDepth;
    const Flow flow = PressObject(press);
    --m_pressDepth;
    // A repeat that is refused (rights, confirmation, a station gone off line) ends the hold, so
    // that its message is not asked again every 500 ms.
    if (flow == Flow::Stop) {
        m_timer.Stop();
        m_savedPress.reset();
    }
    if (m_clickBoxes > 0)
        EndHeldPresses();
}

bool CommandRoad::PointerMoved(int x, int y)
{
    if (m_station.hold.rect.IsEmpty() || m_station.hold.rect.Contains(x, y) || !m_heldObject || Busy())
        return false;
    const ClickedObject held = *m_heldObject;
    EndClick();
    // Only the object left is released: the click's other presses end with the button-up.
    ReleaseHeldPress(held);
    m_station.hold.rect = {};
    m_heldObject.reset();
    return true;
}

void CommandRoad::Close()
{
    EndClick();
    m_heldObject.reset();
    if (m_held.empty())
        return;
    // A press that went out gets its release before the window goes (the program may be ending):
    // on this thread, with nothing asked or said.
    struct QuietOnThisThread {
        CommandRoad& road;
        DeliveryWaiter* waiter = std::exchange(road.m_station.waiter, nullptr);
        explicit QuietOnThisThread(CommandRoad& r) : road(r) { road.m_pressDialogs->SetQuiet(true); }
        ~QuietOnThisThread()
        {
            road.m_pressDialogs->SetQuiet(false);
            road.m_station.waiter = waiter;
        }
        QuietOnThisThread(const QuietOnThisThread&) = delete;
        QuietOnThisThread& operator=(const QuietOnThisThread&) = delete;
    } quiet(*this);
    ReleaseEveryHeldPress();
    m_station.hold.rect = {};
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

CommandRoad::Connections CommandRoad::Deliver(std::int32_t station, const DeliverySchedule& toStation,
                                              const DeliverySchedule& toPartner, const SendStep& stationStep,
                                              const SendStep& partnerStep)
{
    // The targets are read here: the station's states may change while the deliveries wait.
    const StationTables& tables = *m_station.tables;
    const DeliveryTarget target = StationTarget(tables, station, m_station.commandPortBase);
    const std::optional<DeliveryTarget> partner = PartnerTarget(tables, station, m_station.commandPortBase);
    Connections sent;
    Wait(
        [&] {
            sent.station = DeliverToStation(target, toStation, stationStep, *m_station.link, *m_station.clock,
                                            &m_dialogs);
            if (partner)
                sent.partner = DeliverToStation(*partner, toPartner, partnerStep, *m_station.link, *m_station.clock);
        },
        toStation.askToRetry);
    return sent;
}

std::string CommandRoad::AppendLine(std::chrono::system_clock::time_point when, const EventLineParts& parts)
{
    std::string line = SystemEventLine(when, parts);
    const auto file = SystemEventFile(m_station.programFolder, when);
    if (AppendSystemEventLine(file, line)) {
        m_station.eventFileFailed = false;
        return line;
    }
    if (!m_station.eventFileFailed && !m_pressDialogs->Quiet()) {
        m_station.eventFileFailed = true;
        const std::string text = kEventFileFailed + file.string();
        m_station.log->message(text);
        m_dialogs.Message(text);
    }
    return line;
}

void CommandRoad::Record(std::chrono::system_clock::time_point when, const EventLineParts& parts, bool reached,
                         bool sayUndelivered)
{
    // What reached no controller is not recorded, as a press that was refused is not.
    if (!reached) {
        if (sayUndelivered)
            m_dialogs.Message(kCommandNotDelivered);
        return;
    }
    const std::string text = HistoryEventText(AppendLine(when, parts));
    const std::string address = m_station.historyStationAddress;
    Wait([&] { SendEventToHistoryStation(text, address, *m_station.link, m_station.historyPort); });
}

} // namespace dcs::station::commands
