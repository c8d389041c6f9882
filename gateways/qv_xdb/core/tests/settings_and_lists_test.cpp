// ".\Gateway.ini" and the export lists read from a program folder.
#include "gateways/qv_xdb/core/export_lists.h"
#include "gateways/qv_xdb/core/gateway_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace dcs;
using namespace dcs::qvxdb;

namespace {

// Writes small ini files into a temporary folder, reads them with ReadGatewaySettings or
// ReadExportLists, and checks the values taken together with the log lines about what was refused.
// Folder owns the directory and removes it with its contents when it goes out of scope, while
// Lines gathers the message texts in the order they are shown. The exact number of log lines
// matters in most tests, because it also proves that accepted or absent values are passed over
// silently.
struct Folder {
    std::filesystem::path path;
    // Needs a running test, since current_test_info() is null outside one. Process id and test
    // name together make the path unique to the test.
    Folder()
    {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() / ("qvxdb_" + std::to_string(::getpid()) + "_" + info->name());
        // Files left by an earlier run with the same process id would otherwise be read as input.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line reads it.
    void write(const char* name, const std::string& text) const { std::ofstream(path / name) << text; }
};

struct Lines : Log {
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
};

} // namespace

TEST(QvXdbSettings, MissingFileGivesTheDefaults)
{
    Folder folder;
    Lines log;
    const GatewaySettings s = ReadGatewaySettings(folder.path, log);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(s.servers[0].address, "127.0.0.1");
    EXPECT_EQ(s.servers[0].port, 6688);
    // The second and third servers default to address "-1", which inUse() reports as not in use.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(s.servers[i].address, "-1");
        EXPECT_EQ(s.servers[i].port, 555555);
        EXPECT_FALSE(s.servers[i].inUse());
    }
    EXPECT_EQ(s.databasePath, ".\\Project\\database\\RDB_E.rdb");
    EXPECT_EQ(s.bcToOsTimer, 2000);
    EXPECT_EQ(s.bcToPsTimer, 500);
}

// Settings and lists saved as UTF-16 are refused whole by name and encoding: the settings take
// their defaults, the list exports nothing.
TEST(QvXdbSettings, Utf16FilesAreRefusedWhole)
{
    const auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        // Braces build a string of two characters, c and a zero byte; parentheses would take c as
        // a repeat count. With the two bytes put in front, this makes UTF-16LE: P becomes 50 00.
        for (const char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    Folder folder;
    folder.write("Gateway.ini", utf16("[GWServSock]\r\nPORT=6600\r\n"));
    folder.write("IMlist2.ini", utf16("[AM_BEGIN]\r\nAMCOUNT=1\r\nAM1=LOAD,100,0\r\n"));
    Lines log;
    // The file says 6600, so 6688 shows that not even a readable-looking key was taken.
    EXPECT_EQ(ReadGatewaySettings(folder.path, log).servers[0].port, 6688);
    EXPECT_TRUE(ReadExportLists(folder.path, log)[1].am.empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Gateway.ini is UTF-16LE text, not GBK or UTF-8; nothing is taken from it, and the "
                             "defaults are used",
                             "IMlist2.ini is UTF-16LE text, not GBK or UTF-8; nothing is taken from it, and no point is "
                             "exported through it",
                         }));
}

TEST(QvXdbSettings, ValuesAreCutAsTheProfileBuffersCutThem)
{
    Folder folder;
    // IP2 has 19 characters and PORT2 has 9 digits, both longer than what is kept of them.
    folder.write("Gateway.ini", "[GWServSock]\r\nIP=10.1.2.3\r\nPORT=7001\r\nIP2=192.168.100.200xyzw\r\n"
                                "PORT2=123456789\r\n[Database]\r\nDirectory=db\\x.rdb\r\n[Broadcast]\r\n"
                                "BCtoOSTimer=100\r\nBCtoPSTimer=abc\r\n");
    Lines log;
    const GatewaySettings s = ReadGatewaySettings(folder.path, log);
    EXPECT_EQ(s.servers[0].address, "10.1.2.3");
    EXPECT_EQ(s.servers[0].port, 7001);
    EXPECT_EQ(s.servers[1].address, "192.168.100.200xy") << "17 characters";
    EXPECT_EQ(s.servers[1].port, 1234567) << "7 characters";
    EXPECT_TRUE(s.servers[1].inUse());
    // PORT3 is absent, which gives the default without a log line, unlike a value that is present
    // but no number.
    EXPECT_EQ(s.servers[2].port, 555555);
    EXPECT_EQ(s.databasePath, "db\\x.rdb");
    EXPECT_EQ(s.bcToOsTimer, 100);
    EXPECT_EQ(s.bcToPsTimer, 500) << "no number: the default";
    // Only the timer is reported; the two cut values are accepted silently.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Gateway.ini: [Broadcast] BCtoPSTimer: \"abc\" is not a whole number; 500 is used");
}

TEST(QvXdbExportLists, EntriesAreTakenAsTheirCommasAllow)
{
    Folder folder;
    // AM1 and AM4 are good. AM2 lacks its second comma, AM3 is empty and AM5 has a name of 11
    // characters, so each of those is skipped with a line in the log.
    folder.write("IMlist1.ini", "[AM_BEGIN]\r\nAMCOUNT=5\r\nAM1=LOAD,100,0,1\r\nAM2=ONECOMMA,100\r\n"
                                "AM3=\r\nAM4=SPEED, 2.5 ,-1.25\r\nAM5=TOOLONGNAME,1,0\r\n"
                                "[DM_BEGIN]\r\nDMCOUNT=3\r\nDM1=PUMP\r\nDM2=VALVE,1\r\nDM3=\r\n");
    Lines log;
    const ExportLists lists = ReadExportLists(folder.path, log);
    const ExportList& l = lists[0];
    ASSERT_EQ(l.am.size(), 2u) << "one comma, an empty value and a long name are skipped";
    EXPECT_EQ(l.am[0].name, "LOAD");
    EXPECT_EQ(l.am[0].upper, 100.0);
    EXPECT_EQ(l.am[0].lower, 0.0);
    EXPECT_EQ(l.am[0].flag, 1);
    EXPECT_EQ(l.am[1].name, "SPEED") << "the next taken entry takes the skipped one's place";
    EXPECT_EQ(l.am[1].upper, 2.5);
    EXPECT_EQ(l.am[1].lower, -1.25);
    // Without a third comma the flag is 0; a DM entry without a comma gets the same.
    EXPECT_EQ(l.am[1].flag, 0);
    ASSERT_EQ(l.dm.size(), 2u);
    EXPECT_EQ(l.dm[0].name, "PUMP");
    EXPECT_EQ(l.dm[0].flag, 0);
    EXPECT_EQ(l.dm[1].name, "VALVE");
    EXPECT_EQ(l.dm[1].flag, 1);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "IMlist1.ini: [AM_BEGIN] AM2: \"ONECOMMA,100\" has no range lower; the entry is not taken");
    EXPECT_EQ(log.lines[1], "IMlist1.ini: [AM_BEGIN] AM3: the entry has no value; the entry is not taken");
    EXPECT_NE(log.lines[2].find("IMlist1.ini"), std::string::npos);
    EXPECT_NE(log.lines[2].find("AM5"), std::string::npos);
    EXPECT_EQ(log.lines[3], "IMlist1.ini: [DM_BEGIN] DM3: the entry has no value; the entry is not taken");
    // The other three files do not exist: their lists are empty, and the four lines above show
    // that nothing is logged for them.
    for (std::size_t n = 1; n < 4; ++n) {
        EXPECT_TRUE(lists[n].am.empty());
        EXPECT_TRUE(lists[n].dm.empty());
    }
}

TEST(QvXdbExportLists, CountsAboveTheSectionSizeReadKeysUpTo256)
{
    Folder folder;
    // The count and the keys both go to 300, so the limit of 256 is what ends the reading, not a
    // missing key.
    std::string text = "[AM_BEGIN]\r\nAMCOUNT=300\r\n";
    for (int i = 1; i <= 300; ++i)
        text += "AM" + std::to_string(i) + "=P" + std::to_string(i) + ",1,0\r\n";
    // DM1 exists, so the empty DM list comes from the negative count.
    text += "[DM_BEGIN]\r\nDMCOUNT=-4\r\nDM1=X\r\n";
    folder.write("IMlist4.ini", text);
    Lines log;
    const ExportLists lists = ReadExportLists(folder.path, log);
    ASSERT_EQ(lists[3].am.size(), 256u);
    EXPECT_EQ(lists[3].am.back().name, "P256");
    EXPECT_TRUE(lists[3].dm.empty());
}

TEST(QvXdbSettings, AValueThatIsNoNumberIsRefusedAndTheDefaultUsed)
{
    // Some values have the letter O where a zero would stand. Text from a semicolon on and blanks
    // around the number are accepted. No accepted row may use 6688, because that port marks a
    // refused row in the log check below.
    const struct {
        const char* value;
        std::int32_t port;
    } rows[] = {
        {"66OO", 6688}, {"10O", 6688}, {"7a", 6688}, {"nan", 6688}, {"inf", 6688}, {"", 6688},
        {"6600 ; the first server", 6600}, {" 6600 ", 6600},
    };
    for (const auto& r : rows) {
        Folder folder;
        folder.write("Gateway.ini", std::string("[GWServSock]\r\nPORT=") + r.value + "\r\n[Broadcast]\r\nBCtoOSTimer=2OOO\r\n");
        Lines log;
        const GatewaySettings s = ReadGatewaySettings(folder.path, log);
        EXPECT_EQ(s.servers[0].port, r.port) << r.value;
        EXPECT_EQ(s.bcToOsTimer, 2000) << r.value;
        // The bad timer in each file gives one line and a refused port gives a second. The timer's
        // line comes last, which back() relies on.
        ASSERT_EQ(log.lines.size(), r.port == 6688 ? 2u : 1u) << r.value;
        EXPECT_EQ(log.lines.back(), "Gateway.ini: [Broadcast] BCtoOSTimer: \"2OOO\" is not a whole number; 2000 is used");
    }
}

TEST(QvXdbExportLists, AnEntryWhoseNumbersAreNoNumbersIsNotTaken)
{
    Folder folder;
    // Each refused entry fails in one field: a letter O, trailing text, nan, an infinity, 1e999
    // beyond the range of a double, or 2147483648, one above the largest 32-bit integer.
    folder.write("IMlist2.ini", "[AM_BEGIN]\r\nAMCOUNT=8\r\nAM1=A1,1O0.5,0\r\nAM2=A2,100,1O\r\nAM3=A3,100,0,7a\r\n"
                                "AM4=A4,nan,0\r\nAM5=A5,100,-inf\r\nAM6=A6,1e999,0\r\nAM7=A7,100,0,2147483648\r\n"
                                "AM8=GOOD, 100.5 ,-2 , 1\r\n"
                                "[DM_BEGIN]\r\nDMCOUNT=3\r\nDM1=D1,1O\r\nDM2=D2,99999999999\r\nDM3=D3, 1 \r\n");
    Lines log;
    const ExportLists lists = ReadExportLists(folder.path, log);
    const ExportList& l = lists[1];
    ASSERT_EQ(l.am.size(), 1u);
    EXPECT_EQ(l.am[0].name, "GOOD");
    EXPECT_EQ(l.am[0].upper, 100.5);
    EXPECT_EQ(l.am[0].lower, -2.0);
    EXPECT_EQ(l.am[0].flag, 1);
    ASSERT_EQ(l.dm.size(), 1u);
    EXPECT_EQ(l.dm[0].name, "D3");
    EXPECT_EQ(l.dm[0].flag, 1);
    // Seven AM entries and two DM entries are refused, logged in key order with AM first, so index
    // 0 is AM1 and index 8 is DM2.
    ASSERT_EQ(log.lines.size(), 9u);
    EXPECT_EQ(log.lines[0], "IMlist2.ini: [AM_BEGIN] AM1: the range upper \"1O0.5\" is not a finite decimal number; "
                            "the entry is not taken");
    EXPECT_EQ(log.lines[8], "IMlist2.ini: [DM_BEGIN] DM2: the flag \"99999999999\" is not a whole number in "
                            "-2147483648..2147483647; the entry is not taken");
}

TEST(QvXdbExportLists, ACountThatIsNoNumberReadsNoKeys)
{
    Folder folder;
    // AM1 is a valid entry, so only the bad count keeps it out. The DM count is read as 2 despite
    // the text after the semicolon.
    folder.write("IMlist3.ini", "[AM_BEGIN]\r\nAMCOUNT=1O\r\nAM1=A,1,0\r\n[DM_BEGIN]\r\nDMCOUNT=2 ; two\r\nDM1=X\r\nDM2=Y\r\n");
    Lines log;
    const ExportLists lists = ReadExportLists(folder.path, log);
    EXPECT_TRUE(lists[2].am.empty());
    EXPECT_EQ(lists[2].dm.size(), 2u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "IMlist3.ini: [AM_BEGIN] AMCOUNT: \"1O\" is not a whole number; no key of the section is read");
}
