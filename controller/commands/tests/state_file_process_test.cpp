// Snapshots end to end: the built controller `test` of a temporary project saves a snapshot (SNP
// 0), runs on, loads it back (SNP 1) and sends the saved values again, talking only through its
// command port, its datagrams, its reply lines and its files.
#include "controller/tables/point_records.h"
#include "controller/testing/process_fixture.h"
#include "controller/testing/reply_batch.h"
#include "controller/testing/run_file_builder.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/net/net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <thread>

using dcs::controller::liveValueCode;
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

// The analog value of block `id` in a block monitoring datagram, if it holds the block.
std::optional<float> blockOutput(const dcs::Bytes& d, std::int32_t id)
{
    dcs::ByteReader r(d);
    if (d.size() < 8 || r.u16() != 7656)
        return std::nullopt;
    r.u16();
    r.u16();
    const std::uint16_t count = r.u16();
    for (std::uint16_t i = 0; i < count && r.remaining() >= 10; ++i) {
        const std::int32_t block = r.i32();
        r.i32();
        const std::uint16_t nA = r.u16();
        std::optional<float> first;
        for (std::uint16_t k = 0; k < nA; ++k) {
            const float v = r.f32();
            if (k == 0)
                first = v;
        }
        const std::uint16_t nD = r.u16();
        r.skip(2u * nD);
        if (block == id)
            return first;
    }
    return std::nullopt;
}

// The value of AI point `id` in an IO value datagram, if it holds the point.
std::optional<float> aiValue(const dcs::Bytes& d, std::int32_t id)
{
    dcs::ByteReader r(d);
    if (d.size() < 8 || r.u16() != 7678)
        return std::nullopt;
    r.u16();
    r.u16();
    const std::uint16_t count = r.u16();
    for (std::uint16_t i = 0; i < count && r.remaining() >= 4; ++i) {
        const std::uint16_t kind = r.u16();
        const std::uint16_t size = r.u16();
        if (size > r.remaining())
            return std::nullopt;
        dcs::ByteReader payload(r.bytes(size));
        if (kind == liveValueCode(dcs::controller::PointKind::AI) && size >= 12 && payload.i32() == id) {
            payload.i32();
            return payload.f32();
        }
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

    // The next reply batch on 7906.
    Lines reply(dcs::TcpListener& listener) { return fixture::nextReplyBatch(listener, milliseconds(8000)); }

    void sendAi(float value)
    {
        dcs::ByteWriter w;
        w.u16(7698);
        w.i16(kDatabaseStation);
        w.u16(10);
        w.i16(1);
        w.i16(0);
        w.i16(kAiId);
        w.f32(value);
        w.u16(0);
        const dcs::Bytes d = w.take();
        dcs::UdpSocket::sender().sendTo({dcs::kLoopback, static_cast<std::uint16_t>(6600 + kStation)}, d);
    }

    fixture::ControllerProject project{"ctl_state_process", kStation,
                                       "DPU\n127.0.0.1\n127.0.0.1\n127.0.0.1\n127.0.0.1\n127.0.0.1\n", runFile()};
};

TEST_F(StateFileProcess, SnapshotSaveAndBacktrack)
{
    dcs::UdpSocket monitor = dcs::UdpSocket::bind(2667, dcs::kLoopback, true);
    dcs::UdpSocket io = dcs::UdpSocket::bind(2666, dcs::kLoopback, true);
    dcs::TcpListener replies = dcs::TcpListener::listen(7906, dcs::kLoopback);
    dcs::ChildProcess p = project.start({"XDG_RUNTIME_DIR="});
    fixture::ProcessEnder ender(p);

    // The command port opens during start-up.
    std::optional<dcs::TcpStream> commands = fixture::connectCommandPort(kStation, milliseconds(5000));
    ASSERT_TRUE(commands) << "command port";
    ASSERT_TRUE(commands->sendAll(frame("STR", {1})));
    sendAi(40.0f);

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
    // Wait until the input value has arrived.
    for (int i = 0; i < 20 && latestAi() != 40.0f; ++i)
        std::this_thread::sleep_for(milliseconds(200));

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
    sendAi(77.0f);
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

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

} // namespace
