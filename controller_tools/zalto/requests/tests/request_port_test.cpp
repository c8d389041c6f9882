// The manager as a real process (offscreen) with a project, a stand-in controller and state files:
// requests on TCP 6351 of loopback, requests while a message box stays open, a stream of failing
// requests, the stop signal, and a peer outside the allowed ones in a network namespace of its own.
#include "controller_tools/zalto/core/tests/zalto_fixture.h"
#include "platform/bytes/bytes.h"
#include "platform/net/net.h"
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

namespace {

using namespace dcs;
using namespace dcs::zalto;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using fixture::frame;
using fixture::readText;
using fixture::waitForFile;

bool send(const Bytes& bytes)
{
    try {
        auto c = TcpStream::connect({kLoopback, 6351}, 2000ms);
        return c.sendAll(bytes);
    } catch (const NetError&) {
        return false;
    }
}

// Sends one frame and waits until the manager has closed the connection (it has then received it).
bool sendAndWaitForClose(const Bytes& bytes)
{
    try {
        auto c = TcpStream::connect({kLoopback, 6351}, 5000ms);
        return c.sendAll(bytes) && !c.receiveSome(1, 30000ms);
    } catch (const NetError&) {
        return false;
    }
}

// The resident memory of a process in kB, from /proc; -1 when it cannot be read.
long residentKb(pid_t pid)
{
    const std::string status = readText("/proc/" + std::to_string(pid) + "/status");
    const auto at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::stol(status.substr(at + 6));
}

bool waitUntil(const std::function<bool()>& done, int ms = 30000)
{
    for (int i = 0; i < ms / 10 && !done(); ++i)
        std::this_thread::sleep_for(10ms);
    return done();
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class RequestPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::writeStandInController(home.path());
        fixture::writePointDatabase(home.path() / "Project/DataBase/Rdb_e.rdb", {1, 2, 3});
        for (const char* f : {"ZALTO/IC/Node5/Init_5Node_3SN.simini", "ZALTO/IC/Node5/Init_5Node_13SN.simini",
                              "ZALTO/IC/Node6/Init_6Node_03SN.simini", "ZALTO/IC/Node7/Init_7Node_3SN.SIMINI",
                              "ZALTO/IC/Node50/Init_50Node_3SN.simini", "ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp",
                              "ZALTO/Snap/Node9/Snap_9Node_4SN.simsnp", "ZALTO/Snap/Node50/Snap_50Node_1SN.simsnp"})
            fixture::writeText(home.path() / f, "x");
        fs::create_directories(home.path() / "runtime");
        fs::permissions(home.path() / "runtime", fs::perms::owner_all);
    }
    void TearDown() override
    {
        if (zalto.pid() > 0)
            zalto.terminate(2000ms);
        // Stand-ins a failed test left running end with their folder's pid files.
        for (int n = 1; n <= 49; ++n)
            if (fs::exists(file("pid_" + std::to_string(n))) && !fs::exists(file("stopped_" + std::to_string(n))))
                ::kill(std::stoi(readText(file("pid_" + std::to_string(n)))), SIGTERM);
        // The manager's shared memory, which a terminated manager leaves.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator("/dev/shm", ec))
            if (entry.path().filename().string().rfind(prefix(), 0) == 0)
                fs::remove(entry.path(), ec);
    }
    static std::string prefix() { return "zalto_port_" + std::to_string(::getpid()) + "_"; }
    // The shell command that runs the manager in the project folder with the test's settings.
    std::string managerCommand() const
    {
        return "cd " + quoted(home.path()) + " && DCS_HOME=" + quoted(home.path()) +
               " DCS_SHM_PREFIX=" + prefix() + " XDG_RUNTIME_DIR=" +
               quoted(home.path() / "runtime") + " QT_QPA_PLATFORM=offscreen exec " +
               quoted(fs::path(DCS_BIN_DIR) / "Zalto") + " 2> " + quoted(home.path() / "zalto.err");
    }
    fs::path file(const std::string& name) const { return home.path() / name; }
    bool exists(const char* name) const { return fs::exists(home.path() / name); }

    fixture::TempFolder home;
    ChildProcess zalto;
};

TEST_F(RequestPort, RequestTableOnLoopback)
{
    zalto = ChildProcess::start("/bin/sh", {"-c", managerCommand()});
    ASSERT_TRUE(waitUntil([] { return send({}); })) << readText(file("zalto.err"));

    // Codes in the wrong case and a 7-byte frame do nothing; requests are served in order, so once
    // the deletion that follows them is seen, they have been served.
    ASSERT_TRUE(send(frame("dlf", -1, -1)));
    ASSERT_TRUE(send(frame("Run", 1, 7)));
    ASSERT_TRUE(send(Bytes{0x13, 0, 0, 0, 'D', 'L', 'F'}));
    ASSERT_TRUE(send(frame("DLF", -1, 3)));
    // The folders are passed in ascending order: Node6's file goes after Node5's.
    ASSERT_TRUE(waitUntil([&] { return !exists("ZALTO/IC/Node6/Init_6Node_03SN.simini"); }));
    EXPECT_FALSE(exists("ZALTO/IC/Node5/Init_5Node_3SN.simini"));
    for (const char* kept : {"ZALTO/IC/Node5/Init_5Node_13SN.simini", "ZALTO/IC/Node7/Init_7Node_3SN.SIMINI",
                             "ZALTO/IC/Node50/Init_50Node_3SN.simini", "ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp"})
        EXPECT_TRUE(exists(kept)) << kept;
    EXPECT_FALSE(exists("started_7"));

    ASSERT_TRUE(send(frame("DLF", 1, 12345)));
    ASSERT_TRUE(waitUntil([&] { return !exists("ZALTO/Snap/Node9/Snap_9Node_4SN.simsnp"); }));
    EXPECT_FALSE(exists("ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp"));
    EXPECT_TRUE(exists("ZALTO/Snap/Node50/Snap_50Node_1SN.simsnp"));

    // Start of station 7 (not in the database), then stop-all without a question.
    ASSERT_TRUE(send(frame("RUN", 1, 7)));
    ASSERT_TRUE(waitForFile(file("pid_7")));
    EXPECT_EQ(readText(file("started_7")), "test  7\n");
    ASSERT_TRUE(send(frame("RUN", -1, -1)));
    ASSERT_TRUE(waitForFile(file("stopped_7"))) << "a question would have held the stop";
    EXPECT_EQ(readText(file("stopped_7")), "stopped\n");
    EXPECT_TRUE(zalto.running());
}

TEST_F(RequestPort, FailingRequestsKeepOneBoxAndFlatMemory)
{
    // Each stop of a station that does not run fails with "第5号站关闭失败!". The first opens a box,
    // which nobody closes (offscreen); every later one is served meanwhile and becomes a numbered
    // line instead of a second box. They come in runs of 50, each once the one before is served.
    zalto = ChildProcess::start("/bin/sh", {"-c", managerCommand()});
    ASSERT_TRUE(waitUntil([] { return send({}); })) << readText(file("zalto.err"));
    const Bytes failing = frame("RUN", -1, 5);
    const auto served = [&](int requests) {
        const std::string line = "Zalto: 第5号站关闭失败! (not shown: a message box is open; " +
                                 std::to_string(requests - 1) + " message(s) not shown so far)";
        return waitUntil([&] { return readText(file("zalto.err")).find(line) != std::string::npos; });
    };
    long before = 0;
    for (int sent = 0; sent < 2000;) {
        for (const int end = sent + 50; sent < end; ++sent)
            ASSERT_TRUE(sendAndWaitForClose(failing)) << sent;
        ASSERT_TRUE(served(sent)) << sent << " requests sent; the manager's log: " << readText(file("zalto.err"));
        if (sent == 200)
            before = residentKb(zalto.pid());
    }
    const long after = residentKb(zalto.pid());
    ASSERT_TRUE(zalto.running()) << readText(file("zalto.err"));
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 8 * 1024) << "resident memory grew from " << before << " kB to " << after << " kB";
    EXPECT_EQ(readText(file("zalto.err")).find("dropped"), std::string::npos);
}

TEST_F(RequestPort, RequestsAreServedWhileABoxIsOpen)
{
    // A stop of a station that was never started shows "第7号站关闭失败!", which stays open; the
    // start of station 2, a deletion and the stop of station 2 are served all the same.
    zalto = ChildProcess::start("/bin/sh", {"-c", managerCommand()});
    ASSERT_TRUE(waitUntil([] { return send({}); })) << readText(file("zalto.err"));
    ASSERT_TRUE(sendAndWaitForClose(frame("RUN", -1, 7)));
    ASSERT_TRUE(send(frame("RUN", 1, 2)));
    ASSERT_TRUE(waitForFile(file("pid_2"))) << readText(file("zalto.err"));
    ASSERT_TRUE(send(frame("DLF", -1, 3)));
    ASSERT_TRUE(send(frame("RUN", -1, 2)));
    ASSERT_TRUE(waitForFile(file("stopped_2"))) << readText(file("zalto.err"));
    EXPECT_EQ(readText(file("started_2")), "test  2\n");
    EXPECT_FALSE(exists("ZALTO/IC/Node5/Init_5Node_3SN.simini"));
    EXPECT_TRUE(zalto.running());
}

TEST_F(RequestPort, DeletionsAreServedWhileTheMissingDatabaseIsShown)
{
    // "打不开" stays open (offscreen) from the dialog's start on; deletions are served meanwhile,
    // station requests are not (no station was registered).
    fs::remove(home.path() / "Project/DataBase/Rdb_e.rdb");
    zalto = ChildProcess::start("/bin/sh", {"-c", managerCommand()});
    ASSERT_TRUE(waitUntil([] { return send({}); })) << readText(file("zalto.err"));
    ASSERT_TRUE(send(frame("RUN", 1, 7)));
    ASSERT_TRUE(send(frame("DLF", 1, 0)));
    ASSERT_TRUE(waitUntil([&] { return !exists("ZALTO/Snap/Node9/Snap_9Node_4SN.simsnp"); }))
        << readText(file("zalto.err"));
    EXPECT_FALSE(exists("ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp"));
    EXPECT_FALSE(exists("started_7"));
}

TEST_F(RequestPort, StopSignalStopsTheStartedControllersAndEndsWithZero)
{
    zalto = ChildProcess::start("/bin/sh", {"-c", managerCommand()});
    ASSERT_TRUE(waitUntil([] { return send({}); })) << readText(file("zalto.err"));
    ASSERT_TRUE(send(frame("RUN", 1, 2)));
    ASSERT_TRUE(send(frame("RUN", 1, 3)));
    ASSERT_TRUE(waitForFile(file("pid_2")));
    ASSERT_TRUE(waitForFile(file("pid_3")));
    // A second start of station 2 opens "第2号站已在运行!", which stays open (offscreen): the stop
    // request may come while it is open or just before; either way it is served.
    ASSERT_TRUE(sendAndWaitForClose(frame("RUN", 1, 2)));
    ASSERT_TRUE(zalto.signal(SIGTERM));
    const auto status = zalto.wait(30000ms);
    ASSERT_TRUE(status) << "the manager did not end";
    EXPECT_EQ(*status, 0) << readText(file("zalto.err"));
    EXPECT_EQ(readText(file("stopped_2")), "stopped\n");
    EXPECT_EQ(readText(file("stopped_3")), "stopped\n");
}

TEST_F(RequestPort, PeerOutsideTheAllowedOnesIsClosedAndLoggedOnce)
{
    // In a network namespace of its own the manager takes its addresses (loopback only); then the
    // namespace gets a second address, from which two requests come.
    const std::string client = "/usr/bin/python3 -c \"import socket,time\n"
                               "for i in range(2):\n"
                               "  s=socket.socket(); s.bind(('10.9.9.9',0)); s.connect(('127.0.0.1',6351))\n"
                               "  s.sendall(bytes.fromhex('13000000' + '52554e' + '33000000' + '01000000' + '07000000'))\n"
                               "  s.settimeout(30)\n"
                               "  try: print('closed' if s.recv(10)==b'' else 'answered')\n"
                               "  except ConnectionResetError: print('closed')\n"
                               "\" > " + quoted(file("client.out")) + " 2>&1";
    const std::string script =
        "ip link set lo up || exit 77\n" + managerCommand() + " &\n"
        "z=$!\n"
        // The manager takes its addresses after it listens: the second address comes only once a
        // probe has been served (closed by the manager), up to 30 s.
        "/usr/bin/python3 -c \"import socket,time\n"
        "end=time.time()+30\n"
        "while time.time()<end:\n"
        "  try:\n"
        "    s=socket.create_connection(('127.0.0.1',6351),1); s.shutdown(socket.SHUT_WR); s.settimeout(1)\n"
        "    if s.recv(1)==b'': break\n"
        "  except OSError: time.sleep(0.05)\n"
        "\"\n"
        "ip addr add 10.9.9.9/32 dev lo || exit 77\n" + client + "\n"
        "sleep 0.5; kill $z; wait $z 2>/dev/null\n";
    fixture::writeText(file("netns.sh"), script);
    auto run = ChildProcess::start("/usr/bin/unshare", {"-n", "/bin/sh", file("netns.sh").string()});
    const auto status = run.wait(90000ms);
    ASSERT_TRUE(status);
    if (*status == 77 || *status == 1)
        GTEST_SKIP() << "no network namespace here: " << readText(file("zalto.err"));
    EXPECT_EQ(readText(file("client.out")), "closed\nclosed\n");
    EXPECT_FALSE(exists("started_7"));
    const std::string err = readText(file("zalto.err"));
    const std::string line = "Zalto: requests from 10.9.9.9 are refused (not an allowed peer)";
    ASSERT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find(line), err.rfind(line)) << "logged once";
}

} // namespace
