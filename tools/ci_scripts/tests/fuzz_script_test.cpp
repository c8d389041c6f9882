// The fuzz script on stand-in fuzz targets (shell scripts that note their arguments and behave as
// libFuzzer does when an input crashes the parser): one input may take at most 20 seconds; a failed
// target shows the input that did it, in base64, and its scratch folder is kept, while a clean run
// leaves nothing behind; a sanitizer's report is shown from its error line through its stacks,
// without the shadow-byte map that follows them.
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

    // A target whose input overflows a buffer: AddressSanitizer's report as it prints it (the
    // stacks, the summary, then a shadow-byte map of 60 lines), and libFuzzer's lines after it.
    void addOverflowingTarget()
    {
        std::string report = "INFO: Seed: 1\nINFO: Loaded 1 modules\n#2\tINITED cov: 10 ft: 10 corp: 1/1b\n"
                             "=================================================================\n"
                             "==7==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602 at pc 0x55 bp 0x7f\n"
                             "READ of size 1 at 0x602 thread T0\n";
        for (int frame = 0; frame < 12; ++frame)
            report += "    #" + std::to_string(frame) + " 0x55 in frame" + std::to_string(frame) + " parser.cpp:" +
                      std::to_string(100 + frame) + "\n";
        report += "\n0x602 is located 0 bytes after 4-byte region\nallocated by thread T0 here:\n"
                  "    #0 0x55 in operator new(unsigned long)\n    #1 0x55 in allocatingFrame reader.cpp:7\n\n"
                  "SUMMARY: AddressSanitizer: heap-buffer-overflow parser.cpp:100 in frame0\n"
                  "Shadow bytes around the buggy address:\n";
        for (int line = 0; line < 60; ++line)
            report += "  0x0c04" + std::to_string(1000 + line) + ": fa fa 04 fa fa fa fa fa fa fa fa fa fa fa fa fa\n";
        report += "Shadow byte legend (one shadow byte represents 8 application bytes):\n  Addressable: 00\n"
                  "==7==ABORTING\nMS: 1 ChangeBit-; base unit: 0000\n0x47,0x57,\nGW\n"
                  "artifact_prefix='./'; Test unit written to ./crash-0fa1\nBase64: R1c=\n";
        write(home / "overflow.report", report);
        write(build / "fuzz" / "overflow", "#!/bin/sh\nprintf 'GW' > crash-0fa1\ncat '" + (home / "overflow.report").string() +
                                                "' >&2\nexit 1\n");
    }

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

TEST_F(FuzzScript, ASanitizerReportShowsItsStacksWithoutTheShadowMap)
{
    addOverflowingTarget();
    EXPECT_EQ(fuzz("overflow " + (home / "corpus").string() + "\n"), 1);
    const std::string out = read(home / "out");
    for (const char* line : {"fuzz overflow: FAILED", "==7==ERROR: AddressSanitizer: heap-buffer-overflow",
                             "READ of size 1", "#0 0x55 in frame0 parser.cpp:100", "#11 0x55 in frame11 parser.cpp:111",
                             "#1 0x55 in allocatingFrame reader.cpp:7", "SUMMARY: AddressSanitizer: heap-buffer-overflow",
                             "Test unit written to ./crash-0fa1", "\nR1c=\n", "replay: "})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    for (const char* line : {"Shadow bytes around", "0x0c041030: fa", "Shadow byte legend", "INITED"})
        EXPECT_EQ(out.find(line), std::string::npos) << line << "\n" << out;
}

} // namespace
