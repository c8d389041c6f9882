// Quenda as a process on loopback with a port offset: recording from the sections the test
// writes, the requests and their replies, the refusals, the time-outs, one instance, the start
// without a station database and the end on SIGTERM.
#include "history/app/testing/quenda_process.h"

#include "history/files/alarm_file.h"
#include "history/files/history_source.h"
#include "history/files/normal_file.h"
#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <ctime>
#include <thread>

using namespace dcs;
using namespace dcs::history;
using namespace dcs::history::testing;
using namespace std::chrono_literals;
using protocol::HistoryCommand;
using protocol::HistoryRequest;

namespace {

// Polls the recorded value for up to 30 s and returns false if it never matches. The comparison is
// exact, so callers pass numbers a float holds exactly, such as 12.5 or -3.25, and a value
// different from the one recorded before; otherwise the wait ends at once and proves nothing.
bool waitForValue(const HistoryFolders& folders, std::int32_t point, float value)
{
    return ipctest::waitFor([&] { return recordedValue(folders, point) == value; }, 30s);
}

// Reads little-endian floats from the offset to the end; one to three bytes left over are ignored.
// With the offset 3, which skips a tag such as "HS5", an 11 byte reply is read at 3 and 7 and
// gives two floats.
std::vector<float> floatsAfter(const Bytes& b, std::size_t offset)
{
    std::vector<float> v;
    for (std::size_t at = offset; at + 4 <= b.size(); at += 4)
        v.push_back(loadLE<float>(b.data() + at));
    return v;
}

// The reply to this request is expected to be the tag and one 4 byte float for each point, in the
// order of the points here: 3 + 2 x 4 = 11 bytes.
HistoryRequest instant(std::int32_t time)
{
    HistoryRequest r;
    r.command = HistoryCommand::HR5;
    r.time = time;
    r.points = {{0, kPointA}, {0, kPointB}};
    return r;
}

} // namespace

class QuendaProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The values are set before the start, so the first ones waited for below are already
        // these. If that wait fails, gtest skips the test body but still calls TearDown.
        project.setValues(12.5f, -3.25f);
        quenda = project.start();
        // Recording has begun once the values are in this hour's file.
        ASSERT_TRUE(waitForValue(project.folders(), kPointA, 12.5f)) << project.logText();
    }
    void TearDown() override
    {
        // A test may have ended the process itself, as the SIGTERM test does.
        if (quenda.running())
            quenda.terminate();
    }

    // The order of these members matters: requester is built from the ports of project, and as
    // destruction runs in reverse, project outlives both the process handle and the requester.
    QuendaProject project;
    ChildProcess quenda;
    Requester requester{project.ports()};
};

TEST_F(QuendaProcess, RecordsTheSectionsAndAnswersTheInstantValuesOnItsReplyPort)
{
    EXPECT_EQ(recordedValue(project.folders(), kPointB), -3.25f);
    project.setValues(40.0f, -3.25f);
    // Asking only once 40 is in the file keeps the reply from being compared while 12.5 is still
    // the last recorded value.
    ASSERT_TRUE(waitForValue(project.folders(), kPointA, 40.0f));
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    const auto reply = requester.ask(instant(now));
    ASSERT_TRUE(reply);
    // Stops the test on a short reply, because the next check reads three bytes from it without
    // looking at the size.
    ASSERT_EQ(reply->bytes.size(), 3u + 8u);
    EXPECT_EQ(std::string(reply->bytes.begin(), reply->bytes.begin() + 3), "HS5");
    EXPECT_EQ(floatsAfter(reply->bytes, 3), (std::vector<float>{40.0f, -3.25f}));
}

TEST_F(QuendaProcess, ReportRequestsLookUpTheHandBuiltFilesAtTheirMoments)
{
    // Each block's value names its own moment (5.0 for hour 5, 103.0 for March), so the floats of
    // a reply show which blocks were looked up.
    const HistoryFolders folders = project.folders();
    auto ai3 = [](std::int32_t time, float v) {
        return StatisticsBlockRow{time, {StatisticsRecord{HistoryPointKind::AI, 3, v, 0}}};
    };
    // Hour file of May 2024: hours 5, 10, 15, 20 and the next midnight.
    std::vector<StatisticsBlockRow> hours;
    // The blocks are stamped 30 s after the full hour, while the moments of a report fall on the
    // hour itself, so the lookup has to find a block slightly later than the moment asked for.
    for (const int h : {5, 10, 15, 20})
        hours.push_back(ai3(localTime(2024, 5, 10, h, 0, 30), static_cast<float>(h)));
    // Step 5 gives ceil(24 / 5) = 5 rows, and the last is min(25, 24) = 24, the midnight that
    // starts May 11.
    hours.push_back(ai3(localTime(2024, 5, 11, 0, 0, 30), 24.0f));
    writeHistoryFile(folders, HistoryFileFamily::Hour, hours[0].time, statisticsFileBytes(hours));
    // Day file of 2024: February 28 and 29, the days 30 of March, June, September and December.
    std::vector<StatisticsBlockRow> days = {ai3(localTime(2024, 2, 28, 0, 0, 30), 28.0f),
                                            ai3(localTime(2024, 2, 29, 0, 0, 30), 29.0f)};
    // A year report dated in April uses April's 30 days for each row, so the blocks lie on day 30
    // of every third month.
    for (const int m : {3, 6, 9, 12})
        days.push_back(ai3(localTime(2024, m, 30, 0, 0, 30), 100.0f + static_cast<float>(m)));
    writeHistoryFile(folders, HistoryFileFamily::Day, days[0].time, statisticsFileBytes(days));

    struct Case {
        const char* name;
        HistoryCommand command;
        std::int32_t mode, date, step;
        std::vector<float> values;
    };
    // The February case must give 28 and not 29: report months have fixed lengths, so the block of
    // February 29 is never the month's end. The step of a mode 0 case plays no part in its moment.
    const std::vector<Case> cases = {
        {"HR2 mode 1 step 5", HistoryCommand::HR2, 1, localTime(2024, 5, 10, 13), 5, {5, 10, 15, 20, 24}},
        {"HR3 mode 0 in February of a leap year", HistoryCommand::HR3, 0, localTime(2024, 2, 10), 1, {28}},
        {"HR4 mode 1 step 3 asked in April", HistoryCommand::HR4, 1, localTime(2024, 4, 2), 3, {103, 106, 109, 112}},
    };
    for (const Case& c : cases) {
        // A new request for each case, so no field carries over from the case before.
        HistoryRequest r;
        r.command = c.command;
        r.mode = c.mode;
        r.date = c.date;
        r.step = c.step;
        r.points = {{0, 3}};
        const auto reply = requester.ask(r);
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(floatsAfter(reply->bytes, 3), c.values) << c.name;
    }
}

TEST_F(QuendaProcess, AlarmHistoryRecallAndTrendReplies)
{
    const HistoryFolders folders = project.folders();
    HistoryRequest hrm;
    hrm.command = HistoryCommand::HRM;
    hrm.start = localTime(2023, 3, 1);
    hrm.end = localTime(2023, 3, 31);
    // A month without a file: the length 4 and the count 0.
    auto reply = requester.ask(hrm);
    ASSERT_TRUE(reply);
    // The leading length counts the bytes after itself: here only the count, 4 bytes, with no end
    // mark.
    EXPECT_EQ(reply->bytes, (HandBytes().i32(4).i32(0).bytes()));
    // An empty month file: the count 0 and the end mark.
    writeHistoryFile(folders, HistoryFileFamily::Alarm, hrm.start, Bytes{});
    reply = requester.ask(hrm);
    ASSERT_TRUE(reply);
    // The file now exists, so the end mark -1 follows the count and the length grows to 8. This is
    // how a client tells an empty month from one without a file.
    EXPECT_EQ(reply->bytes, (HandBytes().i32(8).i32(0).i32(-1).bytes()));

    // A recall group without records that day: "HS6" and the count 0.
    const std::int32_t day = localTime(2024, 5, 10, 12);
    writeHistoryFile(folders, HistoryFileFamily::Recall, day, Bytes{});
    HistoryRequest hr6;
    hr6.command = HistoryCommand::HR6;
    hr6.date = day;
    hr6.group = 3;
    reply = requester.ask(hr6);
    ASSERT_TRUE(reply);
    // Unlike the alarm and trend replies, this one begins with its tag and has no length in front.
    EXPECT_EQ(reply->bytes, (HandBytes().text("HS6").i32(0).bytes()));

    // A trend of two points over ten minutes: a sample a second, the last first, 4 + 4807 bytes.
    const std::int32_t t0 = localTime(2024, 5, 10, 8, 0, 0);
    // Each block names only one of the two points, so a point's value has to be held over the
    // blocks that leave it out.
    std::vector<NormalBlockRow> blocks = {{t0, {{HistoryPointKind::AI, 5, 1.0f}}},
                                          {t0 + 100, {{HistoryPointKind::AI, 6, 2.0f}}},
                                          {t0 + 200, {{HistoryPointKind::AI, 5, 3.0f}}}};
    writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t0, normalFileBytes(NormalFileKind::Analog, blocks));
    HistoryRequest hrt;
    hrt.command = HistoryCommand::HRT;
    hrt.source = 0;
    hrt.start = t0;
    hrt.end = t0 + 600;
    hrt.points = {{0, 5}, {0, 6}};
    reply = requester.ask(hrt);
    ASSERT_TRUE(reply);
    // The body is 7 bytes of head and 2 points x 600 seconds x 4 bytes = 4807; the 4 bytes in
    // front are the length.
    ASSERT_EQ(reply->bytes.size(), 4u + 4807u);
    std::size_t total = 0;
    // TCP may deliver the reply in any number of pieces, so only the sum of the reads is checked,
    // not how many there were.
    for (const std::size_t n : reply->reads)
        total += n;
    EXPECT_EQ(total, 4u + 4807u);
    EXPECT_EQ(loadLE<std::int32_t>(reply->bytes.data()), 4807);
    const auto body = protocol::decodeTrendBody(ByteView(reply->bytes).subspan(4));
    ASSERT_TRUE(body.ok()) << body.error().message();
    ASSERT_EQ(body->points, 2);
    // Point 5 in time order: 1.0 for the seconds 0 to 199, then 3.0; point 6 0.0 until second 100.
    const auto at = [&](int point, int second) { return body->samples[static_cast<std::size_t>(point * 600 + 599 - second)]; };
    EXPECT_EQ(at(0, 0), 1.0f);
    EXPECT_EQ(at(0, 199), 1.0f);
    EXPECT_EQ(at(0, 200), 3.0f);
    EXPECT_EQ(at(0, 599), 3.0f);
    EXPECT_EQ(at(1, 99), 0.0f);
    EXPECT_EQ(at(1, 100), 2.0f);
}

TEST_F(QuendaProcess, TheTrendAndAlarmClientStandInPrintsWhatArrives)
{
    const std::int32_t t0 = localTime(2024, 5, 10, 8, 0, 0);
    std::vector<NormalBlockRow> blocks = {{t0, {{HistoryPointKind::AI, 5, 2.5f}}}};
    writeHistoryFile(project.folders(), HistoryFileFamily::NormalAnalog, t0,
                     normalFileBytes(NormalFileKind::Analog, blocks));
    const std::filesystem::path out = project.home() / "client.txt";
    // DCS_BIN must be set in the environment: it is the folder the client program is started from.
    const std::string client = (std::filesystem::path(std::getenv("DCS_BIN")) / "history_client").string();
    // Undoes the shift of the request port, whose unshifted number is 700, so that the client
    // reaches the ports of this test's process.
    const std::string offset = "DCS_HISTORY_PORT_OFFSET=" + std::to_string(project.ports().request - 700);
    // The second command runs only if the first succeeds, so the exit status 0 checked below
    // covers both. It appends with >>, as > would wipe the trend's output.
    const std::string command = "env " + offset + " " + client + " trend 0 " + std::to_string(t0) + " " +
                                std::to_string(t0 + 600) + " 0:5 >" + out.string() + " && env " + offset + " " +
                                client + " alarm " + std::to_string(localTime(2023, 1, 1)) + " " +
                                std::to_string(localTime(2023, 1, 2)) + " >>" + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << project.logText();
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("reads: "), std::string::npos) << text;
    // One point over 600 seconds: 7 + 600 x 4 = 2407 bytes.
    EXPECT_NE(text.find("length 2407, body 2407 byte(s)"), std::string::npos) << text;
    EXPECT_NE(text.find("point 0:5: 2.5 2.5"), std::string::npos) << text;
    // January 2023 has no alarm file, so only the count follows the length.
    EXPECT_NE(text.find("length 4, body 4 byte(s)\nno alarm file for that month"), std::string::npos) << text;
}

TEST_F(QuendaProcess, RefusedRequestsAndSilentPeersDoNotStopTheService)
{
    const auto now = [] { return static_cast<std::int32_t>(std::time(nullptr)); };
    // "HRX": closed, nothing connects back; the next request is answered first.
    requester.send(Bytes{'H', 'R', 'X', 0, 0, 0, 0});
    // "HR1" with nine pairs, with a count beyond the bytes, and with step 0: refused.
    Bytes nine = HandBytes().text("HR1").i32(1).i32(now()).i32(8).i32(8).i32(1).i32(1).i32(9).bytes();
    // The last number is the point count; no pairs follow it.
    requester.send(nine);
    // The count says 3 but a single pair follows, so the bytes end before the request is complete.
    requester.send(HandBytes().text("HR1").i32(1).i32(now()).i32(8).i32(8).i32(1).i32(1).i32(3).i32(0).i32(1).bytes());
    HistoryRequest stepZero;
    stepZero.command = HistoryCommand::HR1;
    stepZero.mode = 1;
    stepZero.date = now();
    stepZero.shiftHours = 8;
    stepZero.shiftNo = 1;
    stepZero.step = 0;
    stepZero.points = {{0, kPointA}};
    // The shift port hears nothing of these: the next answer there is the valid request's.
    TcpListener shiftPort = TcpListener::listen(project.ports().shift, kLoopback);
    requester.send(encode(stepZero));
    // The log line shows that the request has been dealt with. Without this wait, the accept
    // below, which does not wait at all, would find nothing simply because it came too early.
    EXPECT_TRUE(project.waitForLog("the step is below 1")) << project.logText();
    EXPECT_FALSE(shiftPort.accept(0ms));
    shiftPort.close();

    // A requester that does not listen gets nothing, and the next request is served.
    requester.send(encode(instant(now())));
    EXPECT_TRUE(project.waitForLog("reply dropped")) << project.logText();
    // A client that connects and sends nothing holds the server for the time-out only (1 s here).
    TcpStream silent = requester.connectOnly();
    const auto before = std::chrono::steady_clock::now();
    const auto reply = requester.ask(instant(now()));
    ASSERT_TRUE(reply) << project.logText();
    // The answer comes only after the silent client's time-out, so requests are handled one after
    // another. The limit is 900 ms and not 1000 because the time-out may begin before the clock is
    // read.
    EXPECT_GE(std::chrono::steady_clock::now() - before, 900ms);
    EXPECT_EQ(reply->bytes.size(), 11u);
    // Read after the last reply, when the earlier requests have been handled and their messages
    // written.
    const std::string log = project.logText();
    EXPECT_NE(log.find("unknown command code"), std::string::npos) << log; // "HRX"
    EXPECT_NE(log.find("point count"), std::string::npos) << log;    // nine pairs
    EXPECT_NE(log.find("the requester closed after"), std::string::npos) << log;
    EXPECT_NE(log.find("no complete request within 1000 ms"), std::string::npos) << log;
    // Recording went on.
    project.setValues(77.0f, 1.0f);
    EXPECT_TRUE(waitForValue(project.folders(), kPointA, 77.0f));
}

TEST_F(QuendaProcess, ASecondStartEndsAtOnceWithoutAWordAndSigtermEndsWithTheLastTickSynced)
{
    // The fixture's process is already recording, so this one finds it running. It ends with 0,
    // not with an error status.
    ChildProcess second = project.start();
    const auto status = second.wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    project.setValues(55.0f, 5.0f);
    // 55 must be recorded before the signal, so that it can be looked for after the end.
    ASSERT_TRUE(waitForValue(project.folders(), kPointA, 55.0f));
    ASSERT_TRUE(quenda.signal(SIGTERM));
    const auto end = quenda.wait(30s);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, 0);
    // Starts as an error, so Complete can only come from the walk of the file.
    WalkEnd walkEnd = WalkEnd::ReadError;
    EXPECT_EQ(recordedValue(project.folders(), kPointA, &walkEnd), 55.0f);
    EXPECT_EQ(walkEnd, WalkEnd::Complete); // the last block whole
    EXPECT_EQ(project.logText().find("SharedMapping"), std::string::npos) << project.logText();
}

TEST(QuendaProcessStart, WithoutAStationDatabaseTheMessageIsLoggedAndTheTimersAndServerRun)
{
    QuendaProject project(false);
    ChildProcess quenda = project.start();
    EXPECT_TRUE(project.waitForLog("警告: 不能打开系统数据库!无法收集数据")) << project.logText();
    // The timers run: this hour's analog normal file is written (with no records).
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    // The hour may turn between reading the clock and the first write. With now at 09:59:58, the
    // file may be that of ten o'clock, which now + 5 selects.
    EXPECT_TRUE(ipctest::waitFor([&] { return std::filesystem::exists(project.folders().file(HistoryFileFamily::NormalAnalog, now)) ||
                                              std::filesystem::exists(project.folders().file(HistoryFileFamily::NormalAnalog, now + 5)); },
                                 30s));
    // The server answers.
    Requester requester(project.ports());
    const auto reply = requester.ask(instant(now));
    ASSERT_TRUE(reply);
    // The reply keeps its full size, the tag and two floats, even though nothing was recorded for
    // either point.
    EXPECT_EQ(reply->bytes.size(), 11u);
    EXPECT_EQ(quenda.terminate(), 0);
}

TEST(QuendaProcessStart, WithoutTheLauncherItEndsWithItsMessage)
{
    // The second argument leaves the launcher out, while the station database is there.
    QuendaProject project(true, false);
    ChildProcess quenda = project.start();
    const auto status = quenda.wait(30s);
    ASSERT_TRUE(status);
    // An error status, unlike the 0 of a second instance.
    EXPECT_EQ(*status, 1);
    EXPECT_NE(project.logText().find("请先运行Ignivo.exe程序，再运行本程序！"), std::string::npos) << project.logText();
}

TEST(QuendaProcessStart, TheRealPortsWhenRunAsRoot)
{
    // Ports below 1024 are privileged on Linux, so without root the test is skipped and not
    // failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the ports 700 and 750 need root or the capability cap_net_bind_service; not root here";
    QuendaProject project;
    // Has to come before the start, which is when the process is given its ports.
    project.useRealPorts();
    project.setValues(9.0f, 8.0f);
    ChildProcess quenda = project.start();
    ASSERT_TRUE(waitForValue(project.folders(), kPointA, 9.0f)) << project.logText();
    // Default ports, without the offset that the other tests take from project.ports().
    Requester requester(protocol::HistoryPorts{});
    const auto reply = requester.ask(instant(static_cast<std::int32_t>(std::time(nullptr))));
    ASSERT_TRUE(reply) << project.logText();
    EXPECT_EQ(floatsAfter(reply->bytes, 3), (std::vector<float>{9.0f, 8.0f}));
    EXPECT_EQ(quenda.terminate(), 0);
}
