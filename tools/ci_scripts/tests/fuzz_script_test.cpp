// The fuzz script on stand-in fuzz targets (shell scripts that note their arguments and behave as
// libFuzzer does when an input crashes the parser): one input may take at most 20 seconds; a failed
// target shows the input that did it, in base64, and its scratch folder is kept, while a clean run
// leaves nothing behind.
#include "script_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace dcs::scripttest;

struct FuzzScript : ::testing::Test {
    FuzzScript()
    {
        fs::create_directories(home / "tmp");
        fs::create_directories(home / "corpus");
        // A target that finds nothing, and one whose input crashes it (libFuzzer writes the input
        // into its working folder as crash-<hash> and ends with status 1).
        write(build / "fuzz" / "fine", "#!/bin/sh\necho \"$@\" > '" + (home / "fine.args").string() + "'\nexit 0\n");
        write(build / "fuzz" / "broken", "#!/bin/sh\necho \"$@\" > '" + (home / "broken.args").string() +
                                              "'\nprintf 'GW\\001\\377' > crash-5eed\n"
                                              "echo '==1==ERROR: AddressSanitizer: heap-buffer-overflow'\nexit 1\n");
    }
    ~FuzzScript() override { fs::remove_all(home); }

    int fuzz(const std::string& targets)
    {
        write(build / "fuzz_targets.txt", targets);
        return run("TMPDIR='" + (home / "tmp").string() + "' DCS_FUZZ_BUDGET=2 bash '" +
                   (fs::path(DCS_TEST_DATA_DIR) / ".." / "fuzz.sh").string() + "' '" + build.string() + "' > '" +
                   (home / "out").string() + "' 2>&1");
    }

    const fs::path home = fs::temp_directory_path() / ("dcs_fuzz_script_" + std::to_string(std::random_device{}()));
    const fs::path build = home / "build";
};

TEST_F(FuzzScript, ACleanRunLeavesNothingBehind)
{
    EXPECT_EQ(fuzz("fine " + (home / "corpus").string() + "\n"), 0) << read(home / "out");
    EXPECT_NE(read(home / "fine.args").find("-timeout=20 "), std::string::npos) << read(home / "fine.args");
    EXPECT_TRUE(fs::is_empty(home / "tmp")) << "the scratch folder is removed";
}

TEST_F(FuzzScript, AFailedTargetShowsItsInputAndKeepsIt)
{
    const std::string corpus = (home / "corpus").string();
    EXPECT_EQ(fuzz("fine " + corpus + "\nbroken " + corpus + "\n"), 1);
    const std::string out = read(home / "out");
    EXPECT_NE(read(home / "broken.args").find("-timeout=20 "), std::string::npos) << read(home / "broken.args");
    EXPECT_NE(out.find("fuzz broken: FAILED"), std::string::npos) << out;
    EXPECT_EQ(out.find("fuzz fine: FAILED"), std::string::npos) << out;
    EXPECT_NE(out.find("heap-buffer-overflow"), std::string::npos) << out;
    // "GW\x01\xff" in base64.
    EXPECT_NE(out.find("\nR1cB/w==\n"), std::string::npos) << out;
    std::vector<fs::path> kept;
    for (const auto& e : fs::recursive_directory_iterator(home / "tmp"))
        if (e.path().filename() == "crash-5eed")
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u) << out;
    EXPECT_EQ(read(kept[0]), std::string("GW\x01\xff", 4));
    EXPECT_NE(out.find(kept[0].parent_path().parent_path().string()), std::string::npos) << "its place is said\n"
                                                                                           << out;
}

} // namespace
