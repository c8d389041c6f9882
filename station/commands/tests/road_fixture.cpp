// The command road on fakes.
#include "station/commands/tests/road_fixture.h"

#include "platform/file/file.h"
#include "platform/text/text.h"

#include <cstdlib>
#include <ctime>

namespace dcs::station::commands::testing {

// Sets up the small world the road's tests run in. The constructor fills the tables, the operator
// and a fresh temporary folder, and opens three fake ports; Road then builds an engine over that
// shared state, and the reading methods turn what it wrote or sent back into text.
std::chrono::system_clock::time_point FixedTime()
{
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 8;
    tm.tm_min = 9;
    tm.tm_sec = 10;
    // With -1 mktime itself works out whether daylight saving applies, so the fields are read as
    // plain local time.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

RoadFixture::RoadFixture()
{
    char pattern[] = "/tmp/command_road_XXXXXX";
    home = mkdtemp(pattern);
    tables.baseAddress = "127.0.0.0";
    tables.networkAOctet = 0;
    tables.networkBOctet = 1;
    link.clock = &clock;
    station.currentOperatorLevel = 3;
    station.currentOperatorName = "张工";
    station.historyStationAddress = "127.0.0.9";
    station.programFolder = home;
    Online(3, 3);
    link.Accept("127.0.0.3", 6303);
    link.Accept("127.0.1.3", 6303);
    link.Accept("127.0.0.9", 2700);
}

RoadFixture::~RoadFixture()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

CommandRoad RoadFixture::Road(Caller caller)
{
    return CommandRoad(station, caller, dialogs, timer);
}

void RoadFixture::Online(std::int32_t n, std::int32_t a)
{
    auto& r = tables.statusRecords[static_cast<std::size_t>(n)];
    r.online = 1;
    r.addressNumber = a;
    r.networkAUp = 1;
    r.networkBUp = 1;
}

std::string RoadFixture::EventFileText() const
{
    // The name carries the date of FixedTime (tm_mon 2 is March), so the two must change together.
    const auto file = home / "HisData" / "SysEvent" / "20260305.evt";
    if (!std::filesystem::exists(file))
        return {};
    const Bytes b = readFile(file);
    return gbkToUtf8(std::string(b.begin(), b.end()));
}

std::vector<std::string> RoadFixture::HistoryMessages() const
{
    std::vector<std::string> out;
    for (const Sent& s : link.SentTo(2700))
        out.emplace_back(s.bytes.begin(), s.bytes.end());
    return out;
}

} // namespace dcs::station::commands::testing
