// ".\Gateway.ini" and the export lists read from a program folder.
#include "gateways/qv_xdb/core/export_lists.h"
#include "gateways/qv_xdb/core/gateway_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace dcs;
using namespace dcs::qvxdb;

namespace {

struct Folder {
    std::filesystem::path path;
    Folder()
    {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() / ("qvxdb_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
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
    const GatewaySettings s = ReadGatewaySettings(folder.path);
    EXPECT_EQ(s.servers[0].address, "127.0.0.1");
    EXPECT_EQ(s.servers[0].port, 6688);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(s.servers[i].address, "-1");
        EXPECT_EQ(s.servers[i].port, 555555);
        EXPECT_FALSE(s.servers[i].inUse());
    }
    EXPECT_EQ(s.databasePath, ".\\Project\\database\\RDB_E.rdb");
    EXPECT_EQ(s.bcToOsTimer, 2000);
    EXPECT_EQ(s.bcToPsTimer, 500);
}

TEST(QvXdbSettings, ValuesAreCutAsTheProfileBuffersCutThem)
{
    Folder folder;
    folder.write("Gateway.ini", "[GWServSock]\r\nIP=10.1.2.3\r\nPORT=7001\r\nIP2=192.168.100.200xyzw\r\n"
                                "PORT2=123456789\r\n[Database]\r\nDirectory=db\\x.rdb\r\n[Broadcast]\r\n"
                                "BCtoOSTimer=100\r\nBCtoPSTimer=abc\r\n");
    const GatewaySettings s = ReadGatewaySettings(folder.path);
    EXPECT_EQ(s.servers[0].address, "10.1.2.3");
    EXPECT_EQ(s.servers[0].port, 7001);
    EXPECT_EQ(s.servers[1].address, "192.168.100.200xy") << "17 characters";
    EXPECT_EQ(s.servers[1].port, 1234567) << "7 characters";
    EXPECT_TRUE(s.servers[1].inUse());
    EXPECT_EQ(s.servers[2].port, 555555);
    EXPECT_EQ(s.databasePath, "db\\x.rdb");
    EXPECT_EQ(s.bcToOsTimer, 100);
    EXPECT_EQ(s.bcToPsTimer, 0);
}

TEST(QvXdbExportLists, EntriesAreTakenAsTheirCommasAllow)
{
    Folder folder;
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
    EXPECT_EQ(l.am[1].flag, 0);
    ASSERT_EQ(l.dm.size(), 2u);
    EXPECT_EQ(l.dm[0].name, "PUMP");
    EXPECT_EQ(l.dm[0].flag, 0);
    EXPECT_EQ(l.dm[1].name, "VALVE");
    EXPECT_EQ(l.dm[1].flag, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("IMlist1.ini"), std::string::npos);
    EXPECT_NE(log.lines[0].find("AM5"), std::string::npos);
    for (std::size_t n = 1; n < 4; ++n) {
        EXPECT_TRUE(lists[n].am.empty());
        EXPECT_TRUE(lists[n].dm.empty());
    }
}

TEST(QvXdbExportLists, CountsAboveTheSectionSizeReadKeysUpTo256)
{
    Folder folder;
    std::string text = "[AM_BEGIN]\r\nAMCOUNT=300\r\n";
    for (int i = 1; i <= 300; ++i)
        text += "AM" + std::to_string(i) + "=P" + std::to_string(i) + ",1,0\r\n";
    text += "[DM_BEGIN]\r\nDMCOUNT=-4\r\nDM1=X\r\n";
    folder.write("IMlist4.ini", text);
    Lines log;
    const ExportLists lists = ReadExportLists(folder.path, log);
    ASSERT_EQ(lists[3].am.size(), 256u);
    EXPECT_EQ(lists[3].am.back().name, "P256");
    EXPECT_TRUE(lists[3].dm.empty());
}
