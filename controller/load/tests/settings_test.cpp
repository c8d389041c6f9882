/*
 * Tests how settings are made from a program folder and a command line, how the address file is
 * read and how the project files are copied. Tests that need files on disk each work in a
 * TempFolder; the others use the folder name /prog or plain text. Failures are checked in two
 * ways, by the exit status of a LoadError and by the text collected in a StreamLog.
 */
#include "controller/load/load_error.h"
#include "platform/log/log.h"
#include "controller/load/settings_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace dcs::controller;
namespace fs = std::filesystem;

namespace {

// A folder for one test, named by process id and test name so that test processes running side by
// side do not meet. It must be made inside a running test, as current_test_info() is null
// elsewhere. The constructor clears what an earlier run may have left.
struct TempFolder {
    fs::path path;
    TempFolder()
    {
        path = fs::temp_directory_path() / ("ctl_settings_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void write(const std::string& relative, const std::string& content) const
    {
        // An ofstream does not create folders, so the parents have to exist first.
        fs::create_directories((path / relative).parent_path());
        // Binary mode keeps the \r\n of the address files as written. The temporary stream closes
        // at the end of the statement, so the content is in place when write returns.
        std::ofstream(path / relative, std::ios::binary) << content;
    }
};

} // namespace

TEST(Settings, StationFromCommandLine)
{
    struct Case {
        const char* line;
        const char* text;
        int number, commandPort, inputPort;
    };
    // The two ports follow the station number, 6300 + n and 6600 + n: station 12 gives 6312 and
    // 6612. The lines also cover two spaces, a path before the program name, and a number alone.
    const Case cases[] = {{"test  5", "5", 5, 6305, 6605},
                          {"test 12", "12", 12, 6312, 6612},
                          {"/opt/dcs/test 7", "7", 7, 6307, 6607},
                          {"5", "5", 5, 6305, 6605}};
    for (const auto& c : cases) {
        const ControllerSettings s = makeSettings("/prog", c.line);
        EXPECT_EQ(s.stationText, c.text) << c.line;
        EXPECT_EQ(s.stationNumber, c.number) << c.line;
        EXPECT_EQ(s.commandPort, c.commandPort) << c.line;
        EXPECT_EQ(s.inputPort, c.inputPort) << c.line;
        // These five ports do not depend on the station.
        EXPECT_EQ(s.ioValuePort, 2666);
        EXPECT_EQ(s.blockMonitorPort, 2667);
        EXPECT_EQ(s.stationStatusPort, 2672);
        EXPECT_EQ(s.controllerStatusPort, 3333);
        EXPECT_EQ(s.nexloPort, 6401);
    }
    const ControllerSettings s = makeSettings("/prog", "test  5");
    EXPECT_EQ(s.runFile, fs::path("/prog/PROJECT/Fbd/ps_5.fbd"));
    EXPECT_EQ(s.stationDatabase, fs::path("/prog/PROJECT/DataBase/RDB_5.rdb"));
    // A copy lies beside its original, with "n_" before the name.
    EXPECT_EQ(s.runFileCopy, fs::path("/prog/PROJECT/Fbd/n_ps_5.fbd"));
    EXPECT_EQ(s.databaseCopy, fs::path("/prog/PROJECT/DataBase/n_RDB_5.rdb"));
    EXPECT_EQ(s.workingFolder, fs::path("/prog/ZALTO"));
    // Letters directly before or after the digits are dropped.
    EXPECT_EQ(stationTextFromCommandLine("test x5"), "5");
    EXPECT_EQ(stationTextFromCommandLine("test 5x"), "5");
    const char* argv[] = {"test", "5"};
    EXPECT_EQ(commandLineText(2, argv), "test 5");
}

TEST(Settings, RefusesStationTextsThatAreNoNumber)
{
    // None of these lines holds a digit. The exit status is the same as for an address file that
    // is missing.
    for (const char* line : {"test", "test ./", "test ab", ""}) {
        try {
            makeSettings("/prog", line);
            ADD_FAILURE() << line;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.exitStatus(), kExitCannotOpen);
        }
    }
}

TEST(Settings, ProjectFoldersAreFoundWhateverTheirCase)
{
    TempFolder t;
    // Only this spelling exists in the folder, so the settings must take the name found on disk.
    // The run file itself is not needed for that.
    fs::create_directories(t.path / "Project" / "Fbd");
    const ControllerSettings s = makeSettings(t.path, "test  3");
    EXPECT_EQ(s.runFile, t.path / "Project" / "Fbd" / "ps_3.fbd");
}

TEST(Settings, AddressLines)
{
    // 85 characters come back as 80 and 5. The line end then closes the second piece, so no empty
    // line follows it, unlike after exactly 80.
    const std::string long85(85, 'x');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"IP Address:\r\n10.0.0.1\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n10.0.0.9\r\n",
         {"IP Address:", "10.0.0.1", "bcAddr:", "10.0.0.255", "ComAddr:", "10.0.0.9"}},
        // Only the line end goes: a last line without one keeps its last character.
        {"a\nb\n10.0.0.9", {"a", "b", "10.0.0.9"}},
        // More than 80 characters continue as the next line; exactly 80 leave an empty line.
        {long85 + "\r\nz\r\n", {std::string(80, 'x'), "xxxxx", "z"}},
        {std::string(80, 'y').append("\nz\n"), {std::string(80, 'y'), "", "z"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAddressLines(c.text), c.lines) << c.text;
}

TEST(Settings, AddressFile)
{
    TempFolder t;
    std::ostringstream err;
    dcs::StreamLog log(&err);
    ControllerSettings s = makeSettings(t.path, "test  5");
    try {
        readAddressFile(s, log);
        ADD_FAILURE() << "no file";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.exitStatus(), kExitCannotOpen);
    }
    // readAddressFile writes this line itself before it throws; nothing else has used the log yet.
    EXPECT_EQ(err.str(), "找不到虚拟DPU配置文件Zalto.txt\n");

    // Without the ComAddr lines the file is still accepted, and the simulator address stays empty.
    t.write("Zalto.txt", "IP Address:\r\n10.0.0.1\r\nbcAddr:\r\n10.0.0.255\r\n");
    readAddressFile(s, log);
    EXPECT_EQ(s.outputDestinationAddress, "10.0.0.255");
    EXPECT_EQ(s.simulatorHostAddress, "");

    t.write("Zalto.txt", "IP Address:\r\n10.0.0.1\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n10.0.0.9\r\n");
    readAddressFile(s, log);
    EXPECT_EQ(s.simulatorHostAddress, "10.0.0.9");
}

TEST(Settings, CopiesOfTheProjectFiles)
{
    TempFolder t;
    std::ostringstream err;
    dcs::StreamLog log(&err);
    // There is an old copy but no original run file, so this copy must fail while the one of the
    // database succeeds.
    t.write("PROJECT/Fbd/n_ps_5.fbd", "old copy");
    t.write("PROJECT/DataBase/RDB_5.rdb", "database");
    const ControllerSettings s = makeSettings(t.path, "test  5");
    copyProjectFiles(s, log);
    // The failure is logged and not thrown. The old copy stays as it was, and the database is
    // copied all the same.
    EXPECT_EQ(err.str(), "复制dovo图文件出错\n");
    std::ifstream oldCopy(s.runFileCopy);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(oldCopy), {}), "old copy");
    std::ifstream dbCopy(s.databaseCopy);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(dbCopy), {}), "database");
}
