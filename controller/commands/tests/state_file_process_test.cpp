// Snapshots end to end: the built controller `test` of a temporary project saves a snapshot (SNP
// 0), runs on, loads it back (SNP 1) and sends the saved values again, talking only through its
// command port, its datagrams, its reply lines and its files. A snapshot saved and loaded while the
// controller is frozen: its status datagrams before, during and after each, and the blocks staying
// still until it runs again.
#include "controller/testing/process_fixture.h"
#include "controller/testing/reply_batch.h"
#include "controller/testing/run_file_builder.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/net/net.h"
#include "platform/lock/file_lock.h"
#include "protocol/block_monitor_datagram.h"
#include "protocol/controller_status_datagram.h"
#include "protocol/input_datagram.h"
#include "protocol/io_value_datagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <variant>

using dcs::runfile::TypeCode;

namespace fs = std::filesystem;
using namespace std::chrono;
using fixture::Lines;

namespace {

constexpr std::int32_t kStation = 3;
constexpr std::int32_t kDatabaseStation = fixture::ControllerProject::kDatabaseStation;
constexpr std::int32_t kIntegId = 10, kAddId = 20, kAiId = 101;

dcs::Bytes frame(const char* code, std::initializer_list<std::int32_t> fields)
{
    dcs::ByteWriter w;
    w.i32(static_cast<std::int32_t>(11 + 4 * fields.size()));
    w.bytes(std::string_view(code, 3));
    w.i32(kStation);
    for (std::int32_t f : fields)
        w.i32(f);
    return w.take();
}

// The analog value of block `id` in this station's block monitoring datagram, if it holds the block.
std::optional<float> blockOutput(const dcs::Bytes& d, std::int32_t id)
{
    const auto packet = dcs::protocol::decodeBlockMonitorPacket(d);
    if (!packet || packet->station != kStation)
        return std::nullopt;
    for (const auto& record : packet->records)
        if (record.blockId == id)
            return record.analogOutputs.empty() ? std::nullopt : std::optional<float>(record.analogOutputs[0]);
    return std::nullopt;
}

// The value of AI point `id` in this station's IO value datagram, if it holds the point.
std::optional<float> aiValue(const dcs::Bytes& d, std::int32_t id)
{
    const auto packet = dcs::protocol::decodeIoValuePacket(d);
    if (!packet || packet->station != kStation)
        return std::nullopt;
    for (const auto& record : packet->records) {
        const auto* a = std::get_if<dcs::protocol::AnalogIoRecord>(&record);
        if (a && a->kind == dcs::protocol::IoRecordKind::AI && a->pointId == id)
            return a->value;
    }
    return std::nullopt;
}

// INTEG of the constant 1 (AO1 grows by 0.5 per scan) and an ADD of its output.
dcs::Bytes runFile()
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::INTEG, kIntegId, {}, {1, 1, 0}}).add({TypeCode::ADD, kAddId, {{kIntegId, 1}}, {0, 0, 0, 0, 2, 0, 0, 0}});
    return b.bytes();
}

class StateFileProcess : public ::testing::Test {
protected:
    void TearDown() override
    {
        fs::remove(fs::temp_directory_path() / (project.shmPrefix + "FileAccessEventForNode3.lock"));
    }

    // The next reply batch of this station on 7906 (its lines name "DPU3" or "DPU 3"): batches of
    // other senders to the system's fixed port are passed over.
    Lines reply(dcs::TcpListener& listener)
    {
        const auto until = steady_clock::now() + milliseconds(8000);
        while (steady_clock::now() < until) {
            const auto left = duration_cast<milliseconds>(until - steady_clock::now());
            Lines lines = fixture::nextReplyBatch(listener, std::max(left, milliseconds(1)));
            for (const std::string& line : lines)
                if (line.find("DPU3") != std::string::npos || line.find("DPU 3") != std::string::npos)
                    return lines;
        }
        return {};
    }

    // Sends the value of AI 101 to the input port until this station's IO value datagrams show
    // it: the input port opens last in start-up, after the command port, so that a datagram sent
    // early may find no receiver.
    bool sendAiUntilSeen(float value, dcs::UdpSocket& io)
    {
        dcs::Bytes d;
        dcs::protocol::encodeIoInputPacket(
            d, {static_cast<std::uint16_t>(kDatabaseStation), {{dcs::protocol::InputKind::AI, kAiId, value, 0}}});
        const auto until = steady_clock::now() + seconds(15);
        while (steady_clock::now() < until) {
            dcs::UdpSocket::sender().sendTo({dcs::kLoopback, dcs::protocol::inputPort(kStation)}, d);
            // Two scans' datagrams: the value is taken at once and sent by the next scan.
            const auto seen = steady_clock::now() + milliseconds(1200);
            while (steady_clock::now() < seen) {
                if (auto got = io.receive(2048, milliseconds(100)); got && aiValue(got->data, kAiId) == value)
                    return true;
            }
        }
        return false;
    }

    // Starts the controller and asks it on its command port to monitor page 1: the connection,
    // nothing when it cannot be had.
    std::optional<dcs::TcpStream> startWatchingPage1()
    {
        process = project.start({"XDG_RUNTIME_DIR="});
        ender.emplace(*process);
        // The command port opens during start-up.
        std::optional<dcs::TcpStream> commands = fixture::connectCommandPort(kStation, milliseconds(5000));
        if (commands && !commands->sendAll(frame("STR", {1})))
            commands.reset();
        return commands;
    }

    fixture::ControllerProject project{"ctl_state_process", kStation,
                                       "DPU\n127.0.0.1\n127.0.0.1\n127.0.0.1\n127.0.0.1\n127.0.0.1\n", runFile()};
    std::optional<dcs::ChildProcess> process;
    std::optional<fixture::ProcessEnder> ender; // ends the process before it goes
};

TEST_F(StateFileProcess, SnapshotSaveAndBacktrack)
{
    dcs::UdpSocket monitor = dcs::UdpSocket::bind(2667, dcs::kLoopback, true);
    dcs::UdpSocket io = dcs::UdpSocket::bind(2666, dcs::kLoopback, true);
    dcs::TcpListener replies = dcs::TcpListener::listen(7906, dcs::kLoopback);
    std::optional<dcs::TcpStream> commands = startWatchingPage1();
    ASSERT_TRUE(commands) << "command port";

    auto nextIntegValue = [&](milliseconds timeout) -> std::optional<float> {
        const auto until = steady_clock::now() + timeout;
        while (steady_clock::now() < until) {
            auto d = monitor.receive(2048, milliseconds(500));
            if (!d)
                continue;
            if (auto v = blockOutput(d->data, kIntegId))
                return v;
        }
        return std::nullopt;
    };
    // The newest value: what is queued, else the next one.
    auto latestIntegValue = [&]() -> std::optional<float> {
        std::optional<float> last;
        while (auto d = monitor.receive(2048, milliseconds(50)))
            if (auto v = blockOutput(d->data, kIntegId))
                last = v;
        return last ? last : nextIntegValue(milliseconds(2000));
    };
    auto latestAi = [&]() -> std::optional<float> {
        std::optional<float> last;
        while (auto d = io.receive(2048, milliseconds(50)))
            if (auto v = aiValue(d->data, kAiId))
                last = v;
        return last;
    };
    ASSERT_TRUE(nextIntegValue(milliseconds(3000))) << "block monitoring of page 1";
    ASSERT_TRUE(sendAiUntilSeen(40.0f, io)) << "the input value never arrived";

    ASSERT_TRUE(commands->sendAll(frame("SNP", {0, 1})));
    EXPECT_EQ(reply(replies), (Lines{"BEGIN", "DPU3站开始保存抽点数据", "DPU3站保存抽点数据完毕", "END"}));
    const fs::path file = project.home / "ZALTO" / "Snap" / "Node3" / "Snap_3Node_1SN.simsnp";
    const dcs::Bytes saved = dcs::readFile(file);
    // One AI point of the fixture first: AI 101's value at 36 + 4 + 24; the INTEG section follows
    // the other points and the block counts; its AO1 at 96 in its value record.
    ASSERT_EQ(dcs::loadLE<std::int32_t>(saved.data() + 36), kAiId);
    EXPECT_EQ(dcs::loadLE<double>(saved.data() + 36 + 4 + 24), 40.0);
    std::size_t at = 0;
    for (std::size_t i = 0; i + 12 <= saved.size(); i += 4)
        if (dcs::loadLE<std::int32_t>(saved.data() + i) == dcs::runfile::code(TypeCode::INTEG) &&
            dcs::loadLE<std::int32_t>(saved.data() + i + 4) == 1 &&
            dcs::loadLE<std::int32_t>(saved.data() + i + 8) == kIntegId)
            at = i;
    ASSERT_NE(at, 0u);
    const double savedOutput = dcs::loadLE<double>(saved.data() + at + 12 + 48 + 96);

    // Run on: the integral grows, the input changes.
    ASSERT_TRUE(sendAiUntilSeen(77.0f, io)) << "the changed input value never arrived";
    std::this_thread::sleep_for(milliseconds(1500));
    const auto before = latestIntegValue();
    ASSERT_TRUE(before);
    ASSERT_GT(*before, savedOutput + 1.0);
    EXPECT_EQ(latestAi(), 77.0f);

    ASSERT_TRUE(commands->sendAll(frame("SNP", {1, 1})));
    EXPECT_EQ(reply(replies), (Lines{"BEGIN", "---- DPU 3 站 开始 读取抽点数据", "**** DPU 3 站 读取抽点 数据完毕", "END"}));
    // The scans after the load repeat those after the save: saved + 0.5, + 1.0, ...
    std::vector<float> after;
    for (int n = 0; n < 40 && after.size() < 3; ++n) {
        const auto v = nextIntegValue(milliseconds(3000));
        ASSERT_TRUE(v);
        if (!after.empty() || *v < *before) // from the first value that went back on
            after.push_back(*v);
    }
    ASSERT_EQ(after.size(), 3u) << "the block output never went back";
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], savedOutput + 0.5 * static_cast<double>(i + 1), 1e-4) << i;
    std::this_thread::sleep_for(milliseconds(600));
    EXPECT_EQ(latestAi(), 40.0f) << "the saved point value";

    ASSERT_TRUE(process->signal(SIGTERM));
    EXPECT_EQ(process->wait(milliseconds(5000)), 0);
}

// Frozen (DRV 0), the controller still takes the snapshot commands: a save while frozen keeps the
// frozen values, a load while frozen puts the saved values back and leaves the controller frozen
// (its blocks do not move until DRV 1). The status datagrams on 3333 show the controller frozen
// before, during and after each, and the saving or loading flag only while it lasts: the test
// holds the station's state-file lock, so that the save and the load wait in the middle.
TEST_F(StateFileProcess, SnapshotSavedAndLoadedWhileFrozen)
{
    using dcs::protocol::ControllerStatusPacket;
    dcs::UdpSocket monitor = dcs::UdpSocket::bind(2667, dcs::kLoopback, true);
    dcs::UdpSocket status = dcs::UdpSocket::bind(dcs::protocol::kControllerStatusPort, dcs::kLoopback, true);
    dcs::TcpListener replies = dcs::TcpListener::listen(7906, dcs::kLoopback);
    std::optional<dcs::TcpStream> commands = startWatchingPage1();
    ASSERT_TRUE(commands) << "command port";

    // Waits (generously) for a status of this station that `wanted` accepts.
    auto statusBecomes = [&](const std::function<bool(const ControllerStatusPacket&)>& wanted) {
        const auto until = steady_clock::now() + seconds(15);
        while (steady_clock::now() < until)
            if (auto d = fixture::nextOfStation(status, kStation, milliseconds(1000), 4))
                if (auto packet = dcs::protocol::decodeControllerStatusPacket(*d); packet && wanted(*packet))
                    return true;
        return false;
    };
    auto is = [](const ControllerStatusPacket& expected) {
        return [expected](const ControllerStatusPacket& s) { return s == expected; };
    };
    // The INTEG output of the next datagrams, from the first that `wanted` accepts on (none when
    // none comes within a generous time): datagrams queued before are passed over.
    auto integFrom = [&](const std::function<bool(float)>& wanted, std::size_t count) {
        std::vector<float> values;
        const auto until = steady_clock::now() + seconds(20);
        while (values.size() < count && steady_clock::now() < until)
            if (auto d = monitor.receive(2048, milliseconds(500)))
                if (auto v = blockOutput(d->data, kIntegId); v && (!values.empty() || wanted(*v)))
                    values.push_back(*v);
        return values;
    };
    auto any = [](float) { return true; };
    const ControllerStatusPacket running{kStation, true, false, false, false, false};
    const ControllerStatusPacket frozen{kStation, false, false, false, false, false};
    ControllerStatusPacket saving = frozen, loading = frozen;
    saving.snapshotSaving = true;
    loading.snapshotLoading = true;

    ASSERT_TRUE(statusBecomes(is(running))) << "running at start";
    ASSERT_TRUE(integFrom([](float v) { return v > 1.0f; }, 1).size() == 1) << "the integral grows";
    ASSERT_TRUE(commands->sendAll(frame("DRV", {0, 0})));
    ASSERT_TRUE(statusBecomes(is(frozen))) << "before the save";
    // Frozen: the output stands still (datagrams of the last running scans passed over).
    std::vector<float> still = integFrom(any, 3);
    for (int n = 0; n < 10 && still.size() == 3 && still[1] != still[2]; ++n)
        still = integFrom(any, 3);
    ASSERT_EQ(still.size(), 3u);
    ASSERT_EQ(still[1], still[2]) << "frozen: the blocks do not run";
    const float frozenValue = still[2];

    // SNP with `direction` while the test holds the state-file lock: the status while it waits,
    // its reply once the lock is free, frozen after.
    const fs::path lockFile = fs::temp_directory_path() / (project.shmPrefix + "FileAccessEventForNode3.lock");
    auto snapshotWhileHeld = [&](std::int32_t direction, const ControllerStatusPacket& during, const Lines& lines) {
        std::optional<dcs::FileLock> held = dcs::FileLock::tryAcquire(lockFile);
        ASSERT_TRUE(held);
        ASSERT_TRUE(commands->sendAll(frame("SNP", {direction, 1})));
        EXPECT_TRUE(statusBecomes(is(during))) << "during";
        held.reset();
        EXPECT_EQ(reply(replies), lines);
        EXPECT_TRUE(statusBecomes(is(frozen))) << "after";
    };
    snapshotWhileHeld(0, saving, Lines{"BEGIN", "DPU3站开始保存抽点数据", "DPU3站保存抽点数据完毕", "END"});
    EXPECT_EQ(integFrom(any, 2), std::vector<float>(2, frozenValue)) << "the save did not run the blocks";

    // Run on, freeze again: a load while frozen puts the saved value back and stays frozen.
    ASSERT_TRUE(commands->sendAll(frame("DRV", {1, 0})));
    ASSERT_TRUE(statusBecomes(is(running)));
    ASSERT_EQ(integFrom([&](float v) { return v > frozenValue + 1.0f; }, 1).size(), 1u) << "running, it grows";
    ASSERT_TRUE(commands->sendAll(frame("DRV", {0, 0})));
    ASSERT_TRUE(statusBecomes(is(frozen))) << "before the load";

    snapshotWhileHeld(1, loading,
                      Lines{"BEGIN", "---- DPU 3 站 开始 读取抽点数据", "**** DPU 3 站 读取抽点 数据完毕", "END"});
    EXPECT_EQ(integFrom([&](float v) { return v == frozenValue; }, 3), std::vector<float>(3, frozenValue))
        << "the saved value, standing still";

    // Run again: on from the saved value.
    ASSERT_TRUE(commands->sendAll(frame("DRV", {1, 0})));
    EXPECT_TRUE(statusBecomes(is(running)));
    const auto next = integFrom([&](float v) { return v != frozenValue; }, 1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], frozenValue + 0.5f) << "the first scan after the saved one";

    ASSERT_TRUE(process->signal(SIGTERM));
    EXPECT_EQ(process->wait(milliseconds(5000)), 0);
}

} // namespace
