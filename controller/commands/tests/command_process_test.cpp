// The built program `test` obeys command frames on its port 6300 + station: DRV freezes and
// runs it, as its controller status datagrams on 3333 show. Frames it refuses leave escaped lines
// in its log file, which stays within its bound under a flood of them.
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/process_fixture.h"
#include "controller/testing/run_file_builder.h"

#include "protocol/controller_status_datagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

using dcs::runfile::TypeCode;

using namespace std::chrono;
using fixture::Frame;

namespace {

// A station number no other test of the system uses, so that programs of other test runs on the
// same host do not answer.
constexpr std::int32_t kStation = 47;

// The run flag of this station's next controller status datagram, or -1 when none comes.
int nextRunFlag(dcs::UdpSocket& status)
{
    auto d = fixture::nextOfStation(status, kStation, milliseconds(2000), 10);
    if (!d)
        return -1;
    const auto packet = dcs::protocol::decodeControllerStatusPacket(*d);
    return packet ? packet->run : -1;
}

const char kZalto[] = "IP Address:\n127.0.0.1\nbcAddr:\n127.0.0.1\nComAddr:\n127.0.0.1\n";

dcs::Bytes oneConstant()
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::CONST, 1, {}, {0, 5}});
    return b.bytes();
}

bool sendFrames(const dcs::Bytes& frames)
{
    auto c = fixture::connectCommandPort(kStation, seconds(5));
    return c && c->sendAll(frames);
}

// The file's text; empty while it is not there (the log turns its file aside to begin a new one).
std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until the log file holds `text`; the file as it then is (empty after the timeout).
std::string waitForLog(const std::filesystem::path& file, const std::string& text)
{
    const auto until = steady_clock::now() + seconds(10);
    while (steady_clock::now() < until) {
        std::string log = readText(file);
        if (log.find(text) != std::string::npos)
            return log;
        std::this_thread::sleep_for(milliseconds(50));
    }
    return {};
}

TEST(CommandProcess, DrvFreezesAndRunsTheProgram)
{
    const fixture::ControllerProject project("cmd_process", kStation, kZalto, oneConstant());

    dcs::UdpSocket status = dcs::UdpSocket::bind(3333, dcs::kLoopback, true);
    dcs::ChildProcess p = project.start();
    fixture::ProcessEnder ender(p);
    auto send = sendFrames;
    EXPECT_EQ(nextRunFlag(status), 1);
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(0).i32(0)));
    int flag = 1;
    for (int i = 0; i < 4 && flag == 1; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 0) << "frozen within a few scans";
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(1).i32(0)));
    for (int i = 0; i < 4 && flag == 0; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 1);

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

TEST(CommandProcess, RefusedFramesLeaveEscapedLinesInABoundedLogFile)
{
    const fixture::ControllerProject project("cmd_log", kStation, kZalto, oneConstant());
    const auto logFile = project.home / "ZALTO" / ("test_" + std::to_string(kStation) + ".log");
    dcs::ChildProcess p = project.start({"DCS_LOG_MAX_BYTES=4096"});
    fixture::ProcessEnder ender(p);

    // A frame for another station whose code bytes are a line break, an escape and a delete.
    ASSERT_TRUE(sendFrames(Frame(std::string("\n\x1B\x7F", 3), kStation + 1).i32(1)));
    const std::string log = waitForLog(logFile, "for station 48");
    EXPECT_NE(log.find("command \\x0A\\x1B\\x7F for station 48 dropped with the rest of its batch\n"),
              std::string::npos) << log;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }),
              0);

    // A flood: frames of this station that the codec refuses, one log line each (about 20 KB a
    // connection), every connection ended by a frame for another station that marks its end.
    for (int k = 0; k < 4; ++k) {
        dcs::Bytes flood;
        for (int i = 0; i < 250; ++i) {
            const dcs::Bytes bad = Frame("MDC", kStation).i32(9).i32(1).f64(0);
            flood.insert(flood.end(), bad.begin(), bad.end());
        }
        const std::string marker = "ZZ" + std::to_string(k);
        const dcs::Bytes end = Frame(marker, 49).i32(1);
        flood.insert(flood.end(), end.begin(), end.end());
        ASSERT_TRUE(sendFrames(flood));
        ASSERT_NE(waitForLog(logFile, "command " + marker + " for station 49"), "") << marker;
    }
    std::filesystem::path previous = logFile;
    previous += ".1";
    EXPECT_LE(std::filesystem::file_size(logFile), 4096u);
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_LE(std::filesystem::file_size(previous), 4096u);
    EXPECT_GT(std::filesystem::file_size(previous), 4000u) << "filled before it was turned";
    EXPECT_NE(readText(previous).find("command MDC of 27 bytes dropped: bad field at byte 11"), std::string::npos);
    int logFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(logFile.parent_path()))
        logFiles += entry.path().filename().string().starts_with(logFile.filename().string()) ? 1 : 0;
    EXPECT_EQ(logFiles, 2) << "the log file and its previous one, nothing more";

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

} // namespace
