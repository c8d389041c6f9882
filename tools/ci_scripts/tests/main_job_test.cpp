// The main job's headless path end to end on the built tree, in a fresh program folder of its own:
// the script must end with status 0 after every step, and Dovo's, Turvel's and PelmonB's pictures
// must be there and show a drawn window, not an empty one.
#include "platform/process/process.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of different colours in the picture, up to `enough`.
std::size_t colours(const QImage& image, std::size_t enough)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < enough; y += 3)
        for (int x = 0; x < image.width() && seen.size() < enough; x += 3)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

TEST(MainJob, TheHeadlessPathRunsEveryStepAndDrawsTheThreeWindows)
{
    const std::string tag = std::to_string(std::random_device{}());
    const fs::path home = fs::temp_directory_path() / ("dcs_main_job_" + tag);
    const fs::path build = fs::path(std::getenv("DCS_BIN")).parent_path();
    const fs::path script = fs::path(DCS_TEST_DATA_DIR) / ".." / "main_job.sh";
    const fs::path output = fs::temp_directory_path() / ("dcs_main_job_" + tag + ".log");
    // No display, a runtime folder and shared memories of its own.
    const std::string command = "unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR; export DCS_SHM_PREFIX=main_job_" + tag +
                                "_; exec bash '" + script.string() + "' '" + build.string() + "' '" + home.string() +
                                "' >'" + output.string() + "' 2>&1";
    const auto status = dcs::ChildProcess::start("/bin/sh", {"-c", command}).wait(280s);
    EXPECT_EQ(status, 0) << read(output);
    for (const char* picture : {"dovo.png", "turvel.png", "pelmonb.png"}) {
        SCOPED_TRACE(picture);
        const QImage image(QString::fromStdString((home / picture).string()));
        ASSERT_FALSE(image.isNull()) << "no picture";
        EXPECT_GE(image.width(), 400);
        EXPECT_GE(image.height(), 300);
        EXPECT_GE(colours(image, 16), 16u) << "a drawn window, not a blank one";
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    fs::remove(output, ec);
    for (const auto& e : fs::directory_iterator("/dev/shm", ec))
        if (e.path().filename().string().starts_with("main_job_" + tag))
            fs::remove(e.path(), ec);
}

} // namespace
