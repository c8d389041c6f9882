// PelmonB's command windows on the command road's fakes.
#include "station/pelmonb/commands/tests/pelmon_commands_fixture.h"

#include "platform/file/file.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace dcs::station::pelmonb::testing {

// Built from local calendar fields, so the event lines show 08:09:10 in whatever time zone the
// tests run. Years in tm count from 1900 and months from 0, so 2 is March.
std::chrono::system_clock::time_point FixedTime()
{
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 8;
    tm.tm_min = 9;
    tm.tm_sec = 10;
    // A negative value lets mktime work out whether summer time applies; a fixed value could move
    // the hour.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

PelmonCommandsFixture::PelmonCommandsFixture()
{
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/pelmon_commands_XXXXXX";
    home = mkdtemp(pattern);
    auto& tables = pelmon.state.tables;
    tables.baseAddress = "127.0.0.0";
    tables.networkAOctet = 0;
    tables.networkBOctet = 1;
    link.clock = &clock;
    pelmon.CurrentUserRights = 3;
    pelmon.currentUser = "张工";
    pelmon.historyStationAddress = "127.0.0.9";
    Online(3, 3);
    // The port follows the station number, here 3, and the host the address number. Both nets
    // accept, and tests that need a dead net change the link's list themselves.
    link.Accept("127.0.0.3", 6303);
    link.Accept("127.0.1.3", 6303);
    link.Accept("127.0.0.9", 2700);
}

PelmonCommandsFixture::~PelmonCommandsFixture()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

// Each call gives a new window on the same station, dialogs, timer and link, so several windows in
// one test write to the same event file.
PelmonCommands PelmonCommandsFixture::Window(CommandWindow window)
{
    return PelmonCommands(pelmon, home, window, dialogs, timer, {link, clock, log});
}

void PelmonCommandsFixture::Online(std::int32_t n, std::int32_t a, std::int32_t pairing)
{
    // The record is found by station number n, not by address number a. Fields not set below keep
    // their values.
    auto& r = pelmon.state.tables.statusRecords[static_cast<std::size_t>(n)];
    r.online = 1;
    r.addressNumber = a;
    r.networkAUp = r.networkBUp = 1;
    r.redundancy = pairing;
    r.partnerNetworkA = r.partnerNetworkB = 1;
}

bool PelmonCommandsFixture::EventFileExists() const
{
    // The name is fixed to the day of FixedTime(), so events written for another date are not seen
    // here.
    return std::filesystem::exists(home / "HisData" / "SysEvent" / "20260305.evt");
}

std::string PelmonCommandsFixture::EventFileText() const
{
    // A missing file and an empty one both give an empty text; use EventFileExists to tell them
    // apart.
    if (!EventFileExists())
        return {};
    const Bytes b = readFile(home / "HisData" / "SysEvent" / "20260305.evt");
    return gbkToUtf8(std::string(b.begin(), b.end()));
}

// The messages stay as sent, in GBK and with their "HRP" prefix, so expected texts must be
// converted before comparing.
std::vector<std::string> PelmonCommandsFixture::HistoryMessages() const
{
    std::vector<std::string> out;
    for (const Sent& s : link.SentTo(2700))
        out.emplace_back(s.bytes.begin(), s.bytes.end());
    return out;
}

std::vector<Attempt> PelmonCommandsFixture::CommandAttempts() const
{
    std::vector<Attempt> out;
    // Sorted out by exclusion: whatever does not go to port 2700 counts as a command attempt, in
    // the order made.
    std::ranges::copy_if(link.attempts, std::back_inserter(out), [](const Attempt& a) { return a.port != 2700; });
    return out;
}

std::vector<Sent> PelmonCommandsFixture::CommandSends() const
{
    std::vector<Sent> out;
    std::ranges::copy_if(link.sent, std::back_inserter(out), [](const Sent& s) { return s.port != 2700; });
    return out;
}

namespace {

ClickedObject Clicked(ClickedKind kind, const std::string& code, const Bytes& first, const Bytes& second,
                      const std::string& text)
{
    ClickedObject o = CommandObject(kind, first, second, text);
    // The code is set apart from the frames and the text, so the caller has to pass the same code
    // in all three.
    o.command.code = code;
    return o;
}

} // namespace

ClickedObject Button(const std::string& code, const Bytes& first, const Bytes& second, const std::string& text)
{
    return Clicked(ClickedKind::Button, code, first, second, text);
}

ClickedObject HotSpot(const std::string& code, const Bytes& first, const Bytes& second, const std::string& text)
{
    return Clicked(ClickedKind::HotSpot, code, first, second, text);
}

ClickedObject SetValue(ClickedKind kind, std::int32_t station, int setValueKind)
{
    ClickedObject o;
    o.kind = kind;
    o.actionKind = graphics::action::Keypad;
    o.rect = {10, 10, 60, 30};
    o.keypad = {.station = station, .page = 4, .pageBlock = 6, .blockType = setValueKind, .blockNumber = 15};
    // Only a button has a caption; a hot spot's event line has no "按钮" part.
    if (kind == ClickedKind::Button)
        o.caption = "给水设定";
    return o;
}

ClickedObject MaoButton(int blockKind)
{
    // Both frames name the same station, block kind and block, so that the hold end belongs to the
    // step it follows.
    return Button("MAO", StepFrame("MAO", 3, blockKind, 15, 1.5, -2.7), HoldEndFrame("HAO", 3, blockKind, 15),
                  "MAO +1.500 -2.700");
}

} // namespace dcs::station::pelmonb::testing
