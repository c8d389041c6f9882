// Fakes of the command road's outside.
#include "station/commands/tests/road_fakes.h"

#include <algorithm>
#include <cstring>

namespace dcs::station::commands::testing {

namespace {

// Stands in for the network and for clicked objects, so that road tests run in memory. The link
// accepts or refuses a connection from a set of "address:port" texts, and each connection it hands
// out writes its sends and its closing back into that link, stamped with the test clock where
// there is one. The connections hold a reference, so the link must outlive them. The frame
// builders share one header and lay out the same byte offsets that the tests read back.
class RecordingConnection : public CommandConnection {
public:
    RecordingConnection(RecordingLink& link, int id, std::string address, std::uint16_t port)
        : m_link(link), m_id(id), m_address(std::move(address)), m_port(port)
    {
    }
    // Destroying the connection is what counts as closing it, so tests can see how long the road
    // keeps one.
    ~RecordingConnection() override { m_link.closed.push_back(m_id); }
    RecordingConnection(const RecordingConnection&) = delete;
    RecordingConnection& operator=(const RecordingConnection&) = delete;
    bool StillOpen() override { return !m_link.closedByPeer.contains(m_id); }
    bool Send(ByteView bytes) override
    {
        // A connection closed by the peer fails the send and records nothing, so the list holds
        // only frames that went out.
        if (m_link.closedByPeer.contains(m_id))
            return false;
        // The bytes are copied because the view may not outlive the call; without a clock the time
        // is zero.
        m_link.sent.push_back({m_id, m_address, m_port, m_link.clock ? m_link.clock->elapsed : Millis{0},
                               Bytes(bytes.begin(), bytes.end())});
        return true;
    }

private:
    RecordingLink& m_link;
    int m_id;
    std::string m_address;
    std::uint16_t m_port;
};

// The length field is taken from the buffer, so the buffer must have its final size before this
// call. Length fills bytes 0 to 3, the code 4 to 6 without a terminator and the station 7 to 10;
// the body starts at 11.
void Header(Bytes& b, const char* code, std::int32_t station)
{
    storeLE<std::int32_t>(b.data(), static_cast<std::int32_t>(b.size()));
    std::memcpy(b.data() + 4, code, 3);
    storeLE<std::int32_t>(b.data() + 7, station);
}

} // namespace

std::unique_ptr<CommandConnection> RecordingLink::Connect(const std::string& address, std::uint16_t port)
{
    const bool ok = accepting.contains(address + ":" + std::to_string(port));
    // Refused attempts are recorded too, which lets a test tell "never tried" from "tried and
    // failed".
    attempts.push_back({address, port, clock ? clock->elapsed : Millis{0}, ok});
    if (!ok)
        return nullptr;
    return std::make_unique<RecordingConnection>(*this, ++connections, address, port);
}

std::vector<Sent> RecordingLink::SentTo(std::uint16_t port) const
{
    std::vector<Sent> out;
    std::ranges::copy_if(sent, std::back_inserter(out), [&](const Sent& s) { return s.port == port; });
    return out;
}

// Network A is up in every case and only B can be switched off. The station number indexes the
// records directly, so it must be within the table.
void OnLoopback(StationTables& tables, std::int32_t n, std::int32_t a, bool online, bool netB)
{
    tables.baseAddress = "127.0.0.0";
    tables.networkAOctet = 0;
    tables.networkBOctet = 1;
    auto& r = tables.statusRecords[static_cast<std::size_t>(n)];
    r.online = online ? 1 : 0;
    r.addressNumber = a;
    r.networkAUp = 1;
    r.networkBUp = netB ? 1 : 0;
}

std::size_t Occurrences(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    // The search goes on behind each hit, so hits do not overlap: "aa" is found twice in "aaaa".
    // The piece must not be empty, or the position would never advance.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

Bytes StepFrame(const char* code, std::int32_t station, std::int32_t blockKind, std::int32_t block, double step,
                double speed)
{
    // 11 bytes of header, two 4-byte integers and two 8-byte doubles: 11 + 8 + 16 = 35.
    Bytes b(35);
    Header(b, code, station);
    storeLE<std::int32_t>(b.data() + 11, blockKind);
    storeLE<std::int32_t>(b.data() + 15, block);
    storeLE<double>(b.data() + 19, step);
    storeLE<double>(b.data() + 27, speed);
    return b;
}

Bytes HoldEndFrame(const char* code, std::int32_t station, std::int32_t blockKind, std::int32_t block)
{
    // The header and two integers, 11 + 8 = 19, with no value behind them.
    Bytes b(19);
    Header(b, code, station);
    storeLE<std::int32_t>(b.data() + 11, blockKind);
    storeLE<std::int32_t>(b.data() + 15, block);
    return b;
}

Bytes SwitchFrame(const char* code, std::int32_t station, std::int32_t blockKind, std::int32_t block, std::int32_t value)
{
    // One 4-byte value behind the same 19 bytes gives 23.
    Bytes b(23);
    Header(b, code, station);
    storeLE<std::int32_t>(b.data() + 11, blockKind);
    storeLE<std::int32_t>(b.data() + 15, block);
    storeLE<std::int32_t>(b.data() + 19, value);
    return b;
}

ClickedObject CommandObject(ClickedKind kind, const Bytes& first, const Bytes& second, const std::string& text)
{
    ClickedObject o;
    o.kind = kind;
    o.actionKind = graphics::action::Command;
    o.index = 7;
    o.rect = {100, 100, 160, 130};
    o.command.code = text.substr(0, 3);
    o.command.text = text;
    // Station and block kind are read back from the frame, so object and frame cannot disagree.
    // The frame must be at least 11 bytes long for this.
    o.command.station = loadLE<std::int32_t>(first.data() + 7);
    o.command.blockKind = first.size() > 11 ? first[11] : 0;
    o.command.page = 2;
    o.command.pageBlock = 15;
    std::ranges::copy(first, o.command.command.begin());
    o.command.commandLength = static_cast<int>(first.size());
    std::ranges::copy(second, o.command.release.begin());
    // An empty second frame gives length 0, meaning the object has no release frame.
    o.command.releaseLength = static_cast<int>(second.size());
    // Hot spots get no caption here; a test that wants one changes the kind of a button
    // afterwards.
    if (kind == ClickedKind::Button)
        o.caption = "给水阀增";
    return o;
}

ClickedObject MaoButton()
{
    return CommandObject(ClickedKind::Button, StepFrame("MAO", 3, 0, 15, 1, 5), HoldEndFrame("HAO", 3, 0, 15),
                         "MAO +001 +005");
}

} // namespace dcs::station::commands::testing
