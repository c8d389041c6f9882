// Fuzz target: stored command buffers and keypad texts of any bytes through the command road's
// press, release, double click and repeat, in every caller; nothing is reached, nothing may crash.
#include "station/commands/command_road.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

using namespace dcs;
using namespace dcs::station::commands;

namespace {

// Builds one ClickedObject from the input and drives it through a CommandRoad for each of five
// callers: press, six repeats, a pointer move, release, double click and close. The classes here
// take the place of the operator, the clock, the network and the timer: dialogs agree and type
// bytes of the input, waits return at once and no connection opens. One CommandStation serves the
// five roads, so its hold state carries over from one caller to the next.
class Answers : public CommandDialogs {
public:
    std::string text;
    void Message(const std::string&) override {}
    bool Confirm(const std::string&) override { return true; }
    bool OkCancel(const std::string&, const std::string&) override { return true; }
    std::optional<std::string> NumericKeypad(const std::string&) override { return text; }
    std::optional<std::string> PasswordKeypad() override { return text; }
    std::optional<std::string> AoKeypad(const std::string&) override { return text; }
};

class NoClock : public CommandClock {
public:
    std::chrono::system_clock::time_point Now() override { return {}; }
    void Sleep(Millis) override {}
};

class NoLink : public CommandLink {
public:
    // Null counts as a failed connect in DeliverToStation, which then goes on through its
    // remaining attempts and returns null itself.
    std::unique_ptr<CommandConnection> Connect(const std::string&, std::uint16_t) override { return nullptr; }
};

class NoTimer : public RepeatTimer {
public:
    void Start(Millis) override {}
    void Stop() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // Built once and kept for later inputs. Redundancy 2 is the value PartnerTarget requires
    // before it gives a partner.
    static dcs::station::StationTables tables = [] {
        dcs::station::StationTables t;
        t.baseAddress = "127.0.0.0";
        for (auto& r : t.statusRecords) {
            r.online = 1;
            r.redundancy = 2;
            r.addressNumber = 50;
        }
        return t;
    }();
    static const users::UserTable users;
    NoClock clock;
    NoLink link;
    std::ostringstream sink;
    StreamLog log(&sink);
    CommandStation station(tables, users, link, clock, log);
    station.currentOperatorLevel = 3;
    // /dev/null is not a directory, so on a POSIX system no file can be created below this path.
    station.programFolder = "/dev/null/command_road_fuzz";
    Answers dialogs;
    NoTimer timer;

    ClickedObject o;
    o.kind = (data[0] & 1) ? ClickedKind::HotSpot : ClickedKind::Button;
    o.actionKind = (data[0] >> 1) % 6;
    o.electric = data[1] & 1;
    // Gives -8 to 119, so selectors inside and outside 0..4 occur: byte 0x10 gives 0, byte 0x19
    // gives 4 with electric set.
    o.keypad.blockType = static_cast<int>(data[1] >> 1) - 8;
    o.keypad.station = static_cast<int>(data[2]) - 128;
    o.command.blockKind = static_cast<int>(data[3]) - 128;
    // An odd payload leaves its extra byte to the second half: size 15 gives 5 and 6 bytes. Both
    // parts are then capped at kCommandBufferSize.
    const std::size_t half = (size - 4) / 2;
    const std::uint8_t* first = data + 4;
    const std::size_t firstSize = std::min<std::size_t>(half, graphics::kCommandBufferSize);
    const std::size_t secondSize = std::min<std::size_t>(size - 4 - half, graphics::kCommandBufferSize);
    std::copy(first, first + firstSize, o.command.command.begin());
    std::copy(first + half, first + half + secondSize, o.command.release.begin());
    o.command.commandLength = static_cast<int>(firstSize);
    o.command.releaseLength = static_cast<int>(secondSize);
    dialogs.text.assign(reinterpret_cast<const char*>(first), firstSize);
    // The code text that PelmonB's callers go by: the frame's own letters.
    if (firstSize >= 7)
        o.command.code.assign(reinterpret_cast<const char*>(first) + 4, 3);

    for (const Caller caller :
         {Caller::View, Caller::PopupAction, Caller::NestedPopup, Caller::PelmonView, Caller::PelmonPopup}) {
        CommandRoad road(station, caller, dialogs, timer);
        road.Press(o);
        for (int i = 0; i < 6; ++i)
            road.OnRepeatTimer();
        road.PointerMoved(-1, -1);
        road.Release(o);
        road.DoubleClick(o);
        road.Close();
    }
    return 0;
}
