/*
 * Runs a compiled diagram in a real controller process and checks that parameter changes sent to
 * it end up both in its outputs and in its copy of the run file. Construction compiles the
 * document and prepares the project, Start launches the process and opens the monitoring socket,
 * and only then can outputs be read. Datagrams are merged into one map of latest outputs, which
 * Outputs and WaitFor share. The comparison splits the controller's copy and a freshly compiled
 * file into records and polls until the expected ones differ.
 */
#include "diagram/testing/online_change_check.h"

#include "controller/testing/process_fixture.h"
#include "diagram/blocks/common/analog_block.h"
#include "diagram/compiler/compiler.h"
#include "diagram/testing/compile_fixture.h"
#include "platform/file/file.h"
#include "platform/net/net.h"
#include "protocol/block_monitor_datagram.h"
#include "protocol/command_frame.h"
#include "runfile/kind_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace dcs::diagram::test {

namespace {

using namespace std::chrono;

constexpr int kWatchedPage = 1;

// Compiles for the station set in `doc.m_station` and returns the run file's bytes, so the folder
// may vanish afterwards. A failed compile throws with the first message shown.
Bytes compileInto(CDovoDoc& doc, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "Project" / "Fbd");
    RecordingSink sink;
    CompileOptions options;
    options.programFolder = folder;
    options.singleStation = true;
    if (!Compile(doc, options, sink).ok)
        throw std::runtime_error("the diagram does not compile: " + (sink.shown.empty() ? "" : sink.shown[0].text));
    return readFile(RunFilePath(folder, doc.m_station));
}

} // namespace

std::map<int, Bytes> RunFileRecords(const Bytes& file)
{
    std::map<int, Bytes> records;
    ByteReader r(file);
    const std::int32_t n = r.i32();
    // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation:
    // with 40 bytes left, at most 10 ids are accepted.
    if (n < 0 || static_cast<std::size_t>(n) > r.remaining() / 4)
        throw std::runtime_error("run file with a bad record count");
    std::vector<std::int32_t> ids(static_cast<std::size_t>(n));
    for (auto& id : ids)
        id = r.i32();
    for (std::int32_t id : ids) {
        // Taken before the type code is read, so the stored bytes include it. The catalogue's
        // length does not count those 4 bytes, as the skip starts behind them.
        const std::size_t at = r.pos();
        const runfile::KindInfo* kind = runfile::findKind(r.i32());
        if (!kind)
            throw std::runtime_error("run file with an unknown type code");
        r.skip(static_cast<std::size_t>(kind->recordLength));
        records[id] = Bytes(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(r.pos()));
    }
    return records;
}

// Holds the document by reference, so the document must outlive the check; later compiles see its
// current state. Members are destroyed in reverse order, which puts the process before the project
// folders it works in.
struct OnlineChangeCheck::Impl {
    CDovoDoc& doc;
    int station;
    TempProject compiled;
    std::unique_ptr<fixture::ControllerProject> project;
    std::optional<ChildProcess> process;
    std::optional<UdpSocket> monitor;
    std::map<int, MonitoredOutputs> latest;

    Impl(CDovoDoc& d, int s) : doc(d), station(s) {}
};

OnlineChangeCheck::OnlineChangeCheck(CDovoDoc& doc, int station) : m_impl(std::make_unique<Impl>(doc, station))
{
    // Changes the caller's document, and must come before the compile, which picks the run file's
    // name by this station.
    doc.m_station = station;
    m_started = compileInto(doc, m_impl->compiled.root);
    m_impl->project = std::make_unique<fixture::ControllerProject>(
        "online_check_" + std::to_string(station), station,
        "DPU\n127.0.0.1\n127.0.0.1\n127.0.0.1\n127.0.0.1\n127.0.0.1\n", m_started);
}

OnlineChangeCheck::~OnlineChangeCheck()
{
    if (m_impl->process && m_impl->process->running())
        m_impl->process->terminate();
}

namespace {

// The station's block monitoring datagram, decoded; nothing for another station's or a damaged one.
std::optional<protocol::BlockMonitorPacket> monitorPacket(UdpSocket& s, int station, milliseconds timeout)
{
    const auto until = steady_clock::now() + timeout;
    while (steady_clock::now() < until) {
        // The cast rounds down, so the added millisecond keeps the last wait from becoming zero.
        // Datagrams that are dropped below do not extend the deadline.
        auto d = s.receive(65536, duration_cast<milliseconds>(until - steady_clock::now()) + milliseconds(1));
        if (!d)
            return std::nullopt;
        auto packet = protocol::decodeBlockMonitorPacket(d->data);
        if (packet && packet->station == station)
            return *packet;
    }
    return std::nullopt;
}

// Overwrites the blocks named in the packet and keeps the others, so the map holds the newest
// outputs seen for each block, possibly from different datagrams.
void take(std::map<int, MonitoredOutputs>& latest, const protocol::BlockMonitorPacket& p)
{
    for (const auto& r : p.records)
        latest[r.blockId] = {r.statusWord, r.analogOutputs, r.digitalOutputs};
}

Bytes pageFrame(int station, int page)
{
    Bytes out;
    protocol::encodeCommandFrame(out, protocol::CommandFrame{station, protocol::STR{page}, {}});
    return out;
}

} // namespace

bool OnlineChangeCheck::Start(milliseconds timeout)
{
    Impl& m = *m_impl;
    // Bound before the process starts, so that the socket is already listening when the first
    // monitoring datagram goes out.
    m.monitor = UdpSocket::bind(protocol::kBlockMonitorPort, kLoopback, true);
    m.process = m.project->start({"XDG_RUNTIME_DIR="});
    const auto until = steady_clock::now() + timeout;
    if (!fixture::connectCommandPort(m.station, timeout))
        return false;
    while (steady_clock::now() < until) {
        // Sent again until the monitoring comes (a refusal here is one more turn).
        fixture::sendTaken(m.station, pageFrame(m.station, kWatchedPage), m.project->logFile(), timeout);
        // Waits 1.5 seconds for an answer before the page is asked for again. The first packet is
        // kept, so `latest` has entries as soon as Start returns true.
        if (auto p = monitorPacket(*m.monitor, m.station, milliseconds(1500))) {
            take(m.latest, *p);
            return true;
        }
    }
    return false;
}

bool OnlineChangeCheck::Send(const Bytes& frame)
{
    const std::string refused = fixture::sendTaken(m_impl->station, frame, m_impl->project->logFile());
    if (!refused.empty())
        ADD_FAILURE() << "the controller did not take a frame: " << refused;
    return refused.empty();
}

// Needs a successful Start, as the socket is bound there. A round without a datagram within 3
// seconds leaves the map as it was.
std::map<int, MonitoredOutputs> OnlineChangeCheck::Outputs(int scans)
{
    for (int i = 0; i < scans; ++i)
        if (auto p = monitorPacket(*m_impl->monitor, m_impl->station, milliseconds(3000)))
            take(m_impl->latest, *p);
    return m_impl->latest;
}

std::optional<MonitoredOutputs> OnlineChangeCheck::WaitFor(int sequence,
                                                           const std::function<bool(const MonitoredOutputs&)>& done,
                                                           milliseconds timeout)
{
    const auto until = steady_clock::now() + timeout;
    while (steady_clock::now() < until) {
        if (auto p = monitorPacket(*m_impl->monitor, m_impl->station, milliseconds(1000)))
            take(m_impl->latest, *p);
        // Looked up on every turn, even when no datagram came, so outputs gathered earlier can
        // satisfy `done` too.
        auto it = m_impl->latest.find(sequence);
        if (it != m_impl->latest.end() && done(it->second))
            return it->second;
    }
    // After the time-out the last outputs are returned although `done` did not hold, so a caller
    // must test the values and not just whether there is a result.
    auto it = m_impl->latest.find(sequence);
    return it == m_impl->latest.end() ? std::nullopt : std::optional<MonitoredOutputs>(it->second);
}

// The edit comes first because the frame is built from the block's new values. The frame is
// returned even if it was refused; Send has then already recorded the test failure.
Bytes OnlineChangeCheck::Change(CQvRect& block, const std::function<void(CQvRect&)>& edit)
{
    edit(block);
    Bytes frame = BuildOnlineChangeFrame(block, m_impl->station);
    Send(frame);
    return frame;
}

Bytes OnlineChangeCheck::ControllerCopy() const
{
    return readFile(m_impl->project->home / "PROJECT" / "Fbd" /
                    ("n_ps_" + std::to_string(m_impl->station) + ".fbd"));
}

// Uses a folder of its own, leaving the files of the first compile untouched.
Bytes OnlineChangeCheck::FreshCompile() const
{
    TempProject fresh;
    return compileInto(m_impl->doc, fresh.root);
}

namespace {

RunFileComparison compareRunFiles(const Bytes& copy, const Bytes& fresh)
{
    RunFileComparison c;
    const auto a = RunFileRecords(copy), b = RunFileRecords(fresh);
    ByteReader ra(copy), rb(fresh);
    // The count and one id for each record, 4 bytes apiece: three records make a header of 16
    // bytes.
    const std::size_t headerA = 4 + 4 * a.size(), headerB = 4 + 4 * b.size();
    c.headerEqual = headerA == headerB && copy.size() >= headerA && fresh.size() >= headerB &&
                    std::equal(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(headerA), fresh.begin());
    // This pass finds records that changed or are missing from the copy; the next adds those that
    // only the copy has.
    for (const auto& [id, bytes] : b) {
        auto it = a.find(id);
        if (it == a.end() || it->second != bytes)
            c.differingRecords.push_back(id);
    }
    for (const auto& [id, bytes] : a)
        if (!b.count(id))
            c.differingRecords.push_back(id);
    // The whole files equal, byte for byte, exactly when nothing differs.
    if (c.equal() && copy != fresh)
        c.headerEqual = false;
    // The two passes append separately, and Compare matches this list element by element against a
    // sorted one.
    std::sort(c.differingRecords.begin(), c.differingRecords.end());
    return c;
}

} // namespace

RunFileComparison OnlineChangeCheck::Compare(std::vector<int> expectedDiffering, std::chrono::milliseconds timeout) const
{
    std::sort(expectedDiffering.begin(), expectedDiffering.end());
    // Compiled once, as the document does not change during the wait; only the controller's copy
    // is read again, every 50 ms. On time-out the last comparison is returned, and judging it is
    // left to the caller.
    const Bytes fresh = FreshCompile();
    const auto until = std::chrono::steady_clock::now() + timeout;
    RunFileComparison c = compareRunFiles(ControllerCopy(), fresh);
    while (!(c.headerEqual && c.differingRecords == expectedDiffering) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        c = compareRunFiles(ControllerCopy(), fresh);
    }
    return c;
}

} // namespace dcs::diagram::test
