/*
 * Tests the whole start-up on a project written to a temporary folder. The tests make a Project,
 * replace the file they want different, call runStartup, and compare the status, the log text, the
 * loaded tables and the files left in the working folder. The last test starts the real executable
 * through the shell instead and looks only at its exit status.
 */
#include "platform/log/log.h"
#include "controller/load/startup.h"
#include "controller/load/tests/run_file_fixture.h"
#include "controller/testing/station_database_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using namespace dcs::controller;
namespace fs = std::filesystem;

namespace {

// A complete project for station 5 that starts without a log line: address file, station database,
// and a run file with one STEP and one ADD. It must be made inside a running test, whose name
// becomes part of the folder name; the folder goes away with the object.
struct Project {
    fs::path path;
    Project()
    {
        path = fs::temp_directory_path() / ("ctl_startup_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        // write does not create folders, so both must exist before the files are written.
        fs::create_directories(path / "PROJECT" / "Fbd");
        fs::create_directories(path / "PROJECT" / "DataBase");
        write("Zalto.txt", "IP Address:\r\n10.0.0.1\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n10.0.0.9\r\n");
        write("PROJECT/DataBase/RDB_5.rdb", fixture::stationDatabase().bytes);
        write("PROJECT/Fbd/ps_5.fbd", fixture::runFile({1, 2}, [](dcs::ByteWriter& w) {
                  fixture::step(w, 1);
                  fixture::add(w, 2);
              }));
    }
    ~Project() { fs::remove_all(path); }
    void write(const std::string& relative, const dcs::Bytes& data) const
    {
        // The temporary stream closes at the end of the statement, so the loader finds all the
        // bytes.
        std::ofstream(path / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    void write(const std::string& relative, const std::string& text) const
    {
        std::ofstream(path / relative, std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const
    {
        // A file that cannot be opened gives an empty text as well; where the difference matters,
        // test for its existence too.
        std::ifstream in(path / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

} // namespace

TEST(Startup, LoadsTheCopiesOfTheProjectFiles)
{
    Project p;
    // The trace lines of the loaders go to this stream, which is why ReadIO.DEBUG is expected
    // empty below.
    std::ostringstream err, trace;
    dcs::StreamLog log(&err);
    LoadedController c;
    ASSERT_EQ(runStartup(p.path, "test  5", log, trace, &c), 0) << err.str();
    // An empty log also shows that neither the page check nor the block count check had anything
    // to report.
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(c.settings.outputDestinationAddress, "10.0.0.255");
    EXPECT_EQ(c.points.stationNumber, 5);
    EXPECT_EQ(c.blocks.count(TypeCode::STEP), 1);
    EXPECT_EQ(c.blocks.count(TypeCode::ADD), 1);
    EXPECT_TRUE(fs::exists(p.path / "PROJECT/Fbd/n_ps_5.fbd"));
    EXPECT_TRUE(fs::exists(p.path / "PROJECT/DataBase/n_RDB_5.rdb"));
    EXPECT_TRUE(fs::exists(p.path / "ZALTO/ReadDOVO.DEBUG"));
    EXPECT_EQ(p.read("ZALTO/ReadIO.DEBUG"), "");
}

TEST(Startup, DamagedRunFileEndsWithStatusTwo)
{
    Project p;
    auto data = fixture::runFile({1}, [](dcs::ByteWriter& w) { fixture::add(w, 1); });
    // Keeps the count, the id, the type code and the first 88 bytes of the record. The record
    // starts at offset 12 and needs 256.
    data.resize(100);
    p.write("PROJECT/Fbd/ps_5.fbd", data);
    std::ostringstream err, trace;
    dcs::StreamLog log(&err);
    EXPECT_EQ(runStartup(p.path, "test  5", log, trace), 2);
    EXPECT_NE(err.str().find("n_ps_5.fbd: offset 12: record of type 8"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(p.path / "ZALTO/ReadDOVO.DEBUG"));
    EXPECT_EQ(p.read("ZALTO/ReadDOVO.DEBUG"), "") << "the error goes to the log; the trace files stay empty";
}

TEST(Startup, BlocksOnPagesOutsideTheMonitoredRangeAreLogged)
{
    Project p;
    p.write("PROJECT/Fbd/ps_5.fbd", fixture::runFile({1, 2, 3}, [](dcs::ByteWriter& w) {
                fixture::add(w, 1);
                // One page above 1..500 and one below; block 1 is on page 1 and is not counted.
                // All three are ADD, so the table has them in file order and the message names
                // block 2.
                for (auto [id, page] : {std::pair{2, 600}, std::pair{3, 0}}) {
                    w.i32(dcs::runfile::code(dcs::runfile::TypeCode::ADD));
                    fixture::head(w, {id, page, 4, 0, 1, 0, {}});
                    // The eight doubles of an ADD. The block is written by hand because
                    // fixture::add fixes the page at 1.
                    w.zeros(64);
                }
            }));
    std::ostringstream err, trace;
    dcs::StreamLog log(&err);
    // Pages outside the range are only reported; the start still succeeds.
    ASSERT_EQ(runStartup(p.path, "test  5", log, trace), 0) << err.str();
    EXPECT_EQ(err.str(), "2 blocks on pages outside 1..500 are never monitored (the first: block 2 on page 600)\n");
}

TEST(Startup, NegativeBlockCountLoadsNothingAndSaysHowMuchWasLeftUnread)
{
    Project p;
    dcs::ByteWriter w;
    w.i32(-1);
    // With the 4 bytes of the count the file has 4016 bytes; the message leaves the count out and
    // says 4012.
    w.zeros(4012);
    p.write("PROJECT/Fbd/ps_5.fbd", w.take());
    std::ostringstream err, trace;
    dcs::StreamLog log(&err);
    LoadedController c;
    ASSERT_EQ(runStartup(p.path, "test  5", log, trace, &c), 0) << err.str();
    EXPECT_EQ(c.blocks.totalBlocks(), -1);
    EXPECT_TRUE(c.blocks.executionList().empty());
    // The message names the copy, as that is the file the loader reads.
    EXPECT_EQ(err.str(), (p.path / "PROJECT/Fbd/n_ps_5.fbd").string() +
                             ": block count -1 loads no block; 4012 bytes after it not read\n");
}

// The real executable, started as the manager starts it.
TEST(Startup, ProcessExitStatus)
{
    const char* bin = std::getenv("DCS_BIN");
    if (!bin)
        GTEST_SKIP() << "DCS_BIN not set";
    Project p;
    const auto run = [&](const std::string& station) {
        // The single quotes keep paths with spaces in one piece for the shell. The output is
        // dropped, since only the status is compared.
        const std::string cmd = "DCS_HOME='" + p.path.string() + "' '" + (fs::path(bin) / "test").string() +
                                "' " + station + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // A process ended by a signal has no exit status; -1 keeps that apart from the 1 and 2
        // expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // A successful start keeps the process running (process_test.cpp covers it).
    p.write("PROJECT/Fbd/ps_5.fbd", std::string("\x01\x00", 2));
    // Two bytes are too few for the 4-byte block count, so the run file counts as damaged.
    EXPECT_EQ(run("5"), 2);
    // The run file is still damaged, yet the status is now 1: the address file is read before the
    // run file is loaded.
    fs::remove(p.path / "Zalto.txt");
    EXPECT_EQ(run("5"), 1);
}
