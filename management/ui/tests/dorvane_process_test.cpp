// Dorvane on loopback: the program with hand-filled areas sending to 127.0.0.2 while a receiver of
// that address and port lives beside its socket, a second copy ending silently, SIGTERM; and the
// view with its address dialog cancelled sending to this host's port 6666.
#include "management/core/dorvane_texts.h"
#include "management/ui/dorvane_app.h"
#include "management/ui/ip_address_dlg.h"
#include "management/ui/tests/dorvane_fixture.h"
#include "platform/bytes/bytes.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"
#include "protocol/management_info_datagram.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace dcs;
using namespace dcs::management;
using namespace dcs::management::test;
using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kLoopback2 = 0x7F000002;

std::filesystem::path binary(const char* name) { return std::filesystem::path(std::getenv("DCS_BIN")) / name; }

// The areas as the writer would leave them: record fields written one by one.
void fillAreas()
{
    std::vector<SharedMemory> areas;
    for (const char* name : protocol::kPointAreaNames)
        areas.push_back(SharedMemory::createOrOpen(name, protocol::kPointAreaSize));
    auto count = [&](std::size_t m, std::int16_t n) { storeLE<std::int16_t>(areas[m].data(), n); };
    auto field = [&](std::size_t m, std::size_t at, auto v) { storeLE(areas[m].data() + at, v); };
    count(0, 1); // AI: one point 70000 of 1.5
    field(0, 2, std::int32_t{70000});
    field(0, 10, 1.5f);
    count(1, 84); // TC: a full datagram and one record
    count(2, 83); // RT: a full datagram and an empty one
    count(3, -5); // AO: a count from nowhere, sent as none
    count(4, 200); // DI: 166 + 34 records, record 0 in state 2, record 1 in state 1
    field(4, 2 + 8, std::int16_t{2});
    field(4, 2 + 14 + 8, std::int16_t{1});
}

struct Tick {
    std::vector<Bytes> datagrams;
};

// The datagrams of one tick, from the one of area 0 on.
std::optional<Tick> nextTick(UdpSocket& receiver, std::size_t datagrams)
{
    Tick t;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline && t.datagrams.size() < datagrams) {
        const auto d = receiver.receive(2048, 1000ms);
        if (!d)
            continue;
        if (t.datagrams.empty() && (d->data.size() < 9 || d->data[7] != 0 || d->data[8] != 0))
            continue;
        t.datagrams.push_back(d->data);
    }
    if (t.datagrams.size() < datagrams)
        return std::nullopt;
    return t;
}

TEST(DorvaneProgram, SendsTheAreasRunsAloneAndEndsOnSigterm)
{
    LauncherSession s;
    fillAreas();
    UdpSocket receiver = UdpSocket::bind(0, kLoopback2, true);
    const std::uint16_t port = receiver.localPort();
    ChildProcess dorvane = ChildProcess::start(binary("Dorvane"), {"--address", "127.0.0.2", "--port", std::to_string(port)},
                                               {"QT_QPA_PLATFORM=offscreen"});

    const auto tick = nextTick(receiver, 12);
    ASSERT_TRUE(tick) << "no whole tick arrived";
    const Bytes first = {0x4D, 0x49, 0x53, 0x7F, 0x00, 0x00, 0x02, 0x00, 0x00, 0x06,
                         0x00, 0x01, 0x00, 0x70, 0x11, 0x00, 0x00, 0xC0, 0x3F};
    EXPECT_EQ(tick->datagrams[0], first);
    const std::vector<std::pair<int, std::size_t>> expected = {
        {0, 19}, {1, 511}, {1, 19}, {2, 511}, {2, 13}, {3, 13}, {4, 511}, {4, 115}, {5, 13}, {6, 13}, {7, 13}, {8, 13}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto d = protocol::decodeManagementInfo(tick->datagrams[i]);
        ASSERT_TRUE(d) << i << ": " << d.error().message();
        EXPECT_EQ(d->area, expected[i].first) << i;
        EXPECT_EQ(tick->datagrams[i].size(), expected[i].second) << i;
        EXPECT_EQ(d->address, (std::array<std::uint8_t, 4>{127, 0, 0, 2}));
    }
    const auto di = protocol::decodeManagementInfo(tick->datagrams[6]);
    EXPECT_EQ(di->records[0].state, 0) << "state 2 goes as 0";
    EXPECT_EQ(di->records[1].state, 1);

    // A second copy ends at once, silently; the first keeps sending.
    const auto out = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "second.txt";
    ChildProcess second = ChildProcess::start(
        "/bin/sh", {"-c", "exec \"$0\" --address 127.0.0.2 --port \"$1\" >\"$2\" 2>&1", binary("Dorvane").string(),
                    std::to_string(port), out.string()},
        {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(second.wait(30s), 0);
    EXPECT_EQ(std::filesystem::file_size(out), 0u);
    EXPECT_TRUE(nextTick(receiver, 12)) << "the first stopped sending";

    EXPECT_TRUE(dorvane.signal(SIGTERM));
    EXPECT_EQ(dorvane.wait(30s), 0);
}

TEST(DorvaneView, CancelledDialogSendsToThisHostWithZeroAddressBytes)
{
    LauncherSession s;
    UdpSocket receiver = UdpSocket::bind(kDefaultPort, kLoopback, true);
    KeptLog boxes, lines;
    CDorvaneApp app(boxes, lines, [] { return std::make_unique<RecordingTray>(std::make_shared<TrayCalls>()); });
    bool cancelled = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = dynamic_cast<CIPAddressDlg*>(QApplication::activeModalWidget())) {
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
            cancelled = true;
        }
    });
    answer.start();
    ASSERT_TRUE(app.InitInstance());
    answer.stop();
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(app.MainFrame()->View()->CurrentDestination().addressText, "");
    EXPECT_EQ(app.MainFrame()->View()->CurrentDestination().port, 6666);

    app.MainFrame()->View()->OnTimer();
    const auto d = receiver.receive(2048, 10000ms);
    ASSERT_TRUE(d);
    const auto decoded = protocol::decodeManagementInfo(d->data);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->address, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(decoded->area, 0);
}

} // namespace
