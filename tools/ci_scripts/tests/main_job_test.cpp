// The main job's headless path end to end on the built tree, in a fresh program folder of its own:
// the script must end with status 0 after every step, and Dovo's, Turvel's and PelmonB's pictures
// must be there and show a drawn window; the operator stations' numeric displays show values, not
// what they show while their station is offline (Turvel the point name). A stop signal ends the
// job at once with a failure, every program it started stopped. The job runs as a process group of
// its own, which a time-out ends whole before the test cleans up.
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "platform/users/testing/user_table_bytes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using dcs::ChildProcess;
using dcs::ipctest::fileText;

// The processes of group `group` that still run (zombies left to their new parent do not count).
std::vector<std::string> groupMembers(pid_t group)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        std::ifstream in(e.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat) || stat.rfind(')') == std::string::npos)
            continue;
        // pid (name) state ppid pgrp ...
        std::istringstream rest(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        long parent = 0, pgrp = 0;
        if (rest >> state >> parent >> pgrp && pgrp == group && state != 'Z')
            found.push_back(stat.substr(0, stat.rfind(')') + 1));
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// A shell command run as a process group of its own (the command and all it starts). A time-out
// ends the whole group: SIGTERM, then SIGKILL after the grace, so that nothing it started keeps the
// system's ports or the files the test removes afterwards.
class JobGroup {
public:
    explicit JobGroup(const std::string& command)
        : m_process(ChildProcess::start("/bin/sh", {"-c", "exec /usr/bin/setsid /bin/sh -c \"$0\"", command}))
    {
    }

    pid_t pid() const { return m_process.pid(); }
    bool signal(int sig) { return m_process.signal(sig); }

    // The command's exit status, or nullopt when `timeout` passed and the group was ended.
    std::optional<int> finish(std::chrono::milliseconds timeout, std::chrono::milliseconds grace = 20s)
    {
        if (const auto status = m_process.wait(timeout))
            return status;
        const pid_t group = m_process.pid();
        m_leftAtTimeOut = joined(groupMembers(group));
        ::kill(-group, SIGTERM);
        if (!dcs::ipctest::waitFor([&] { return reap() && groupMembers(group).empty(); }, grace))
            ::kill(-group, SIGKILL);
        dcs::ipctest::waitFor([&] { return reap() && groupMembers(group).empty(); }, 10s);
        return std::nullopt;
    }

    // The processes of the group that still ran when finish() timed out, for the failure message.
    const std::string& leftAtTimeOut() const { return m_leftAtTimeOut; }

private:
    bool reap() { return m_process.wait(0ms).has_value() || !m_process.running(); }

    ChildProcess m_process;
    std::string m_leftAtTimeOut;
};

// The number of different colours in the picture, up to `enough`.
std::size_t colours(const QImage& image, std::size_t enough)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < enough; y += 3)
        for (int x = 0; x < image.width() && seen.size() < enough; x += 3)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

// The text colour of the sample start picture's numeric displays, green, also where a scaled picture
// draws it thin (the trend's green pen and legend are darker).
bool displayGreen(QRgb p) { return qGreen(p) >= 150 && qRed(p) <= 60 && qBlue(p) <= 60; }

// The boxes around the green texts of a picture: rows holding green pixels grouped into bands, and
// the columns of each band into runs.
std::vector<QRect> greenTexts(const QImage& image)
{
    std::vector<QRect> boxes;
    auto rowHasGreen = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (displayGreen(image.pixel(x, y)))
                return true;
        return false;
    };
    for (int y = 0; y < image.height();) {
        if (!rowHasGreen(y)) {
            ++y;
            continue;
        }
        const int top = y;
        int gap = 0;
        for (; y < image.height() && gap <= 3; ++y)
            gap = rowHasGreen(y) ? 0 : gap + 1;
        const int bottom = y - gap;
        int left = -1, last = -1;
        for (int x = 0; x <= image.width(); ++x) {
            bool green = false;
            for (int r = top; x < image.width() && r < bottom && !green; ++r)
                green = displayGreen(image.pixel(x, r));
            if (green) {
                if (left < 0)
                    left = x;
                last = x;
            } else if (left >= 0 && x - last > 40) {
                boxes.push_back(QRect(QPoint(left, top), QPoint(last, bottom - 1)).adjusted(-2, -2, 2, 2));
                left = -1;
            }
        }
        if (left >= 0)
            boxes.push_back(QRect(QPoint(left, top), QPoint(last, bottom - 1)).adjusted(-2, -2, 2, 2));
    }
    return boxes;
}

// Whether most of `box` of `image` is dark: a numeric display's ground (a green line or shape on a
// light picture is no display).
bool onDarkGround(const QImage& image, const QRect& box)
{
    qint64 dark = 0, all = 0;
    for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y)
        for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1); ++x, ++all) {
            const QRgb p = image.pixel(x, y);
            dark += std::max({qRed(p), qGreen(p), qBlue(p)}) < 100;
        }
    return dark * 2 >= all;
}

// Every numeric display of `offline` (its texts while the station is offline, green on a dark
// ground) shows a value in `live`: green text in the same place, drawn differently.
void expectValuesNotOfflineTexts(const QImage& live, const QImage& offline, std::size_t displays)
{
    ASSERT_EQ(live.size(), offline.size());
    std::vector<QRect> boxes = greenTexts(offline);
    std::erase_if(boxes, [&](const QRect& box) { return !onDarkGround(offline, box); });
    ASSERT_GE(boxes.size(), displays) << "the offline picture shows the numeric displays' texts";
    for (const QRect& box : boxes) {
        SCOPED_TRACE(::testing::Message() << "display at " << box.x() << "," << box.y());
        bool green = false, differs = false;
        for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), live.height() - 1); ++y)
            for (int x = std::max(box.left(), 0); x <= std::min(box.right(), live.width() - 1); ++x) {
                green = green || displayGreen(live.pixel(x, y));
                differs = differs || live.pixel(x, y) != offline.pixel(x, y);
            }
        EXPECT_TRUE(green) << "a value is shown";
        EXPECT_TRUE(differs) << "the value, not the offline text (the point name)";
    }
    // The same window in both: most of it is the same.
    qint64 same = 0;
    for (int y = 0; y < live.height(); ++y)
        for (int x = 0; x < live.width(); ++x)
            same += live.pixel(x, y) == offline.pixel(x, y);
    EXPECT_GE(same * 10, qint64(live.width()) * live.height() * 8) << "the pictures show the same window";
}

fs::path buildFolder() { return fs::path(std::getenv("DCS_BIN")).parent_path(); }

fs::path script() { return fs::path(DCS_TEST_DATA_DIR) / ".." / "main_job.sh"; }

// A job's program folder, output file and shared memories, removed at the end (once the job's
// group has ended).
struct JobFiles {
    JobFiles() = default;
    JobFiles(const JobFiles&) = delete;
    JobFiles& operator=(const JobFiles&) = delete;
    ~JobFiles()
    {
        std::error_code ec;
        fs::remove_all(home, ec);
        fs::remove(output, ec);
        for (const auto& e : fs::directory_iterator("/dev/shm", ec))
            if (e.path().filename().string().starts_with("mj" + tag + "_"))
                fs::remove(e.path(), ec);
    }

    // The job's command: no display, a runtime folder and shared memories of its own.
    std::string command() const
    {
        return "unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR; export DCS_SHM_PREFIX=mj" + tag +
               "_; exec bash '" + script().string() + "' '" + buildFolder().string() + "' '" + home.string() + "' >'" +
               output.string() + "' 2>&1";
    }

    const std::string tag = std::to_string(std::random_device{}());
    const fs::path home = fs::temp_directory_path() / ("dcs_main_job_" + tag);
    const fs::path output = fs::temp_directory_path() / ("dcs_main_job_" + tag + ".log");
};

// Turvel's and PelmonB's pictures drawn again in the job's program folder with no live values:
// a session of their own (empty live-value areas, so both stations offline) and a launcher
// stand-in.
std::pair<QImage, QImage> offlinePictures(const fs::path& home)
{
    dcs::ipctest::ScratchSession session;
    dcs::registry::Key::create(dcs::registry::Hive::CurrentUser, dcs::ipc::programKeyPath(dcs::ipc::kLauncherProgram))
        ->set("bIgnivoRun", std::string("Y"));
    dcs::ipctest::LauncherEndpoint launcher;
    dcs::userstest::SetLoggedOnUser("engineer");
    const fs::path bin = buildFolder() / "bin";
    auto draw = [&](const char* program, const std::string& platform, const fs::path& picture) {
        auto p = ChildProcess::start((bin / program).string(), {"--picture", picture.string()},
                                     {"QT_QPA_PLATFORM=" + platform, "DCS_HOME=" + home.string()});
        const auto status = p.wait(40s);
        if (!status)
            p.terminate(1000ms);
        EXPECT_EQ(status, 0) << program;
        return QImage(QString::fromStdString(picture.string()));
    };
    QImage turvel = draw("Turvel", "offscreen", session.dir() / "turvel.png");
    QImage pelmonb =
        draw("PelmonB", "offscreen:configfile=" + (home / "pelmonb_screen.json").string(), session.dir() / "pelmonb.png");
    return {turvel, pelmonb};
}

TEST(MainJob, TheHeadlessPathRunsEveryStepAndDrawsTheThreeWindows)
{
    const JobFiles files;
    const fs::path& home = files.home;
    const fs::path& output = files.output;
    JobGroup job(files.command());
    const auto status = job.finish(200s);
    EXPECT_EQ(status, 0) << fileText(output);
    EXPECT_EQ(joined(groupMembers(job.pid())), "") << "every program of the job ended";
    std::map<std::string, QImage> pictures;
    for (const char* picture : {"dovo.png", "turvel.png", "pelmonb.png"}) {
        SCOPED_TRACE(picture);
        const QImage image(QString::fromStdString((home / picture).string()));
        ASSERT_FALSE(image.isNull()) << "no picture";
        EXPECT_GE(image.width(), 400);
        EXPECT_GE(image.height(), 300);
        EXPECT_GE(colours(image, 16), 16u) << "a drawn window, not a blank one";
        pictures[picture] = image;
    }
    const auto [turvel, pelmonb] = offlinePictures(home);
    {
        SCOPED_TRACE("turvel.png");
        expectValuesNotOfflineTexts(pictures["turvel.png"], turvel, 4);
    }
    {
        SCOPED_TRACE("pelmonb.png");
        expectValuesNotOfflineTexts(pictures["pelmonb.png"], pelmonb, 4);
    }
}

// SIGTERM while the job waits for the controllers' first datagrams: the job stops what it started
// and ends with a failure instead of going on with its next step.
TEST(MainJob, AStopSignalEndsTheJobAtOnceWithAFailure)
{
    const JobFiles files;
    const fs::path& output = files.output;
    JobGroup job(files.command());
    const bool started = dcs::ipctest::waitFor(
        [&] { return fileText(output).find("station 2: controller process") != std::string::npos; }, 120s);
    EXPECT_TRUE(started) << fileText(output);
    if (started)
        job.signal(SIGTERM);
    const auto status = job.finish(started ? 20s : 0s);
    ASSERT_TRUE(status) << "ended within seconds of the signal; still running then:\n"
                        << job.leftAtTimeOut() << fileText(output);
    EXPECT_NE(*status, 0) << fileText(output);
    EXPECT_EQ(joined(groupMembers(job.pid())), "") << "every program of the job stopped";
    EXPECT_EQ(fileText(output).find("live-value writer: process"), std::string::npos)
        << "no step after the signal\n"
        << fileText(output);
}

// A stop that a program missed (one that reached its process between the fork and the exec, where
// the job's own trap took it) is sent again: a program that lets its first SIGTERM pass is still
// stopped, and the job ends soon after.
TEST(MainJob, AProgramThatMissedTheStopIsStoppedAtTheEnd)
{
    const JobFiles files;
    fs::create_directories(files.home);
    const fs::path started = files.home / "started";
    const fs::path job = files.home / "job.sh";
    std::ofstream(job) << "bin=/bin\nDCS_HOME='" << files.home.string() << "'\nsource '"
                       << (script().parent_path() / "job_processes.sh").string() << "'\n"
                       << "trap stop_all EXIT\n"
                       << "background sh missed.log -c \"trap 'trap - TERM' TERM; touch '" << started.string()
                       << "'; while :; do sleep 0.1; done\"\n"
                       << "while [ ! -e '" << started.string() << "' ]; do sleep 0.1; done\n";
    JobGroup group("exec bash '" + job.string() + "'");
    const auto status = group.finish(20s);
    ASSERT_TRUE(status) << "the job ended; still running then:\n" << group.leftAtTimeOut();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(joined(groupMembers(group.pid())), "") << "the program was stopped";
}

// A program of the job that has ended leaves its process number free; a process that is not the
// job's and now holds that number (here: one this test started, its number recorded as the job's)
// is neither signalled at the end nor taken for the job's program still running.
TEST(MainJob, AProcessThatIsNotTheJobsIsNeverSignalled)
{
    const JobFiles files;
    fs::create_directories(files.home);
    const fs::path signalled = files.home / "signalled";
    const fs::path started = files.home / "stranger_started";
    // Ended with the test, whatever its outcome.
    struct Stranger {
        ~Stranger()
        {
            process.signal(SIGKILL);
            process.wait(10s);
        }
        ChildProcess process;
    } guard{ChildProcess::start(
        "/bin/sh", {"-c", "trap 'echo TERM >> \"$0\"' TERM; touch \"$1\"; while :; do sleep 0.1; done",
                    signalled.string(), started.string()})};
    ChildProcess& stranger = guard.process;
    ASSERT_TRUE(dcs::ipctest::waitFor([&] { return fs::exists(started); }, 30s));
    const fs::path job = files.home / "job.sh";
    std::ofstream(job) << "bin=/bin\nDCS_HOME='" << files.home.string() << "'\nsource '"
                       << (script().parent_path() / "job_processes.sh").string() << "'\n"
                       << "trap stop_all EXIT\n"
                       << "pids+=(" << stranger.pid() << ")\nnames+=(stranger)\n"
                       << "if all_running; then echo 'taken for running'; fi\n";
    JobGroup group("exec bash '" + job.string() + "' >'" + files.output.string() + "' 2>&1");
    const auto status = group.finish(20s);
    ASSERT_TRUE(status) << "the job ended; still running then:\n" << group.leftAtTimeOut() << fileText(files.output);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(fileText(files.output).find("taken for running"), std::string::npos) << fileText(files.output);
    EXPECT_TRUE(stranger.running());
    EXPECT_FALSE(fs::exists(signalled)) << fileText(signalled);
}

// The time-out path: a job that ignores SIGTERM and whose child does too is still ended, the whole
// group, before the test goes on.
TEST(MainJob, ATimeOutEndsTheWholeJob)
{
    const fs::path marker = fs::temp_directory_path() / ("dcs_main_job_stuck_" + std::to_string(::getpid()));
    JobGroup job("trap '' TERM; sh -c \"trap '' TERM; touch '" + marker.string() + "'; while :; do sleep 1; done\" & wait");
    ASSERT_TRUE(dcs::ipctest::waitFor([&] { return fs::exists(marker); }, 30s));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(job.finish(1s, 2s), std::nullopt);
    EXPECT_EQ(joined(groupMembers(job.pid())), "") << "nothing of the job left";
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 30s);
    fs::remove(marker);
}

} // namespace
