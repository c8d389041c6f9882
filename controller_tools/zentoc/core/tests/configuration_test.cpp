// The configuration runs against FTP servers on loopback: the new controller at the base address's
// 222, the stations 7 and 57 as partners.
#include "controller_tools/zentoc/core/configuration.h"
#include "controller_tools/zentoc/core/sysinit_template.h"
#include "controller_tools/zentoc/core/tests/zentoc_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs::zentoc;
namespace fs = std::filesystem;
using fixture::readText;

bool has(const std::string& commands, const std::string& line) { return commands.find(line) != std::string::npos; }

TEST(Configuration, NewStationGetsBootAndSysinitWithTheTemplateEdited)
{
    fixture::Plant plant;
    fixture::RecordingLog log;
    // The right mouse button makes sysinit.1 from its template before OK sends it.
    ASSERT_TRUE(makeSysinitFromTemplate(plant.work(), 5, 1, log));
    Configuration c(plant.options(), log);
    EXPECT_TRUE(c.run("127.0.0.7", ConfigKind::NewStation));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.shown.empty()) << log.shown.front();
    EXPECT_EQ(c.host(), "127.0.0.222");
    EXPECT_EQ(readText(plant.controller("222") / ".boot"), readText(plant.dpu("boot1")));
    // The template's CR LF ends have become single CRs, and in the last line only the first "dpu0"
    // has changed.
    EXPECT_EQ(readText(plant.controller("222") / "etc/config/sysinit.1"),
              "hostname dpu5\rip 10.0.0.1\rrole dpu5 dpu0\r");
    const std::string commands = plant.commands();
    EXPECT_FALSE(has(commands, "RETR")) << "no map fetched for a new station";
    EXPECT_FALSE(has(commands, "127.0.0.7 ")) << "the partner is not contacted";
    EXPECT_TRUE(has(commands, "127.0.0.222 USER kemv"));
    EXPECT_TRUE(has(commands, "127.0.0.222 PORT 127,0,0,1,")) << "active mode: " << commands;
}

// Station 57 is above 50, so it takes variant 2 and its partner is 57 - 50 = 7, whose map is read
// from /macaddr/netmap.
TEST(Configuration, StandbyStationAboveFiftyJoinsItsPartnersMapAndItsOwn)
{
    fixture::Plant plant;
    fixture::RecordingLog log;
    Configuration c(plant.options(), log);
    EXPECT_TRUE(c.run("127.0.0.57", ConfigKind::StandbyStation));
    EXPECT_TRUE(log.shown.empty()) << log.shown.front();
    EXPECT_EQ(readText(plant.controller("222") / ".boot"), readText(plant.dpu("boot2")));
    // sysinit.2 is sent as it lies in the folder. The "dpu0" stays because run() does not edit
    // templates.
    EXPECT_EQ(readText(plant.controller("222") / "etc/config/sysinit.2"), "sysinit 2 dpu0\r");
    EXPECT_EQ(readText(plant.dpu("netmap.2")), "partner7 mac\n");
    EXPECT_EQ(readText(plant.dpu("netmap.dpu")), "own 00:11:22:33:44:de\n");
    // The order matters here: the partner's line comes first, then the controller's own.
    EXPECT_EQ(readText(plant.controller("222") / "etc/config/netmap"), "partner7 mac\nown 00:11:22:33:44:de\n");
    EXPECT_TRUE(has(plant.commands(), "127.0.0.7 RETR /macaddr/netmap"));
}

// Station 7 has the partner 7 + 50 = 57, whose map is read from /etc/config/netmap and kept
// locally as netmap.1.
TEST(Configuration, StandbyStationBelowFiftyTakesThePartnersConfiguredMap)
{
    fixture::Plant plant;
    fixture::RecordingLog log;
    Configuration c(plant.options(), log);
    EXPECT_TRUE(c.run("127.0.0.7", ConfigKind::StandbyStation));
    EXPECT_TRUE(log.shown.empty()) << log.shown.front();
    EXPECT_EQ(readText(plant.dpu("netmap.1")), "partner57 config\n");
    EXPECT_EQ(readText(plant.controller("222") / "etc/config/netmap"), "partner57 config\nown 00:11:22:33:44:de\n");
}

// The boot image and sysinit.1 arrive because they are sent before the partner is looked up. Only
// the map step fails, as there is no partner host to connect to.
TEST(Configuration, StationFiftyHasNoPartner)
{
    fixture::Plant plant;
    fixture::RecordingLog log;
    Configuration c(plant.options(), log);
    EXPECT_TRUE(c.run("127.0.0.50", ConfigKind::StandbyStation));
    EXPECT_EQ(log.shown, (std::vector<std::string>{"连接过程站失败！"}));
    EXPECT_EQ(readText(plant.controller("222") / ".boot"), readText(plant.dpu("boot1")));
    EXPECT_TRUE(fs::exists(plant.controller("222") / "etc/config/sysinit.1"));
    EXPECT_FALSE(fs::exists(plant.controller("222") / "etc/config/netmap"));
}

// Each block breaks one step and expects exactly one message, which shows that no later step ran.
// run() still returns true every time, as the dialog ends whatever the outcome.
TEST(Configuration, FailedStepsEndTheRun)
{
    fixture::Plant plant;
    {
        // The boot image cannot be sent: the system-initialisation file is not attempted.
        fs::remove(plant.dpu("boot1"));
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_TRUE(c.run("127.0.0.7", ConfigKind::StandbyStation));
        EXPECT_EQ(log.shown, (std::vector<std::string>{"下装.boot文件错误"}));
        // This is the first run on this Plant, so no earlier transfer could have left a sysinit
        // command in the record.
        EXPECT_FALSE(has(plant.commands(), "sysinit"));
        EXPECT_FALSE(fs::exists(plant.controller("222") / "etc/config/sysinit.1"));
        // The boot image is put back because the later blocks for stations 7 and 3 must get past
        // this step.
        fixture::writeText(plant.dpu("boot1"), "BOOT-1");
    }
    {
        // The partner has no map.
        fs::remove(plant.controller("7") / "macaddr/netmap");
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_TRUE(c.run("127.0.0.57", ConfigKind::StandbyStation));
        EXPECT_EQ(log.shown, (std::vector<std::string>{"上传netmap12文件错误"}));
        // A failed fetch must not leave a local file behind that could pass for the partner's map.
        EXPECT_FALSE(fs::exists(plant.dpu("netmap.2")));
    }
    {
        // The new controller has no map of its own.
        fs::remove(plant.controller("222") / "macaddr/netmap");
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_TRUE(c.run("127.0.0.7", ConfigKind::StandbyStation));
        EXPECT_EQ(log.shown, (std::vector<std::string>{"上传netmap.dpu文件错误"}));
        // The partner's map was already fetched at this point, but one part alone is never sent.
        EXPECT_FALSE(fs::exists(plant.controller("222") / "etc/config/netmap"));
    }
    {
        // The new controller cannot take the joined map.
        fixture::writeText(plant.controller("222") / "macaddr/netmap", "own\n");
        // A folder standing at the target path makes the server refuse the file, although the
        // connection and both fetches work.
        fs::create_directories(plant.controller("222") / "etc/config/netmap");
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_TRUE(c.run("127.0.0.7", ConfigKind::StandbyStation));
        EXPECT_EQ(log.shown, (std::vector<std::string>{"下装netmap文件错误"}));
        // The joined map remains in the working folder even though sending it failed.
        EXPECT_EQ(readText(plant.dpu("netmap")), "partner57 config\nown\n");
    }
    {
        // Nor the system-initialisation file.
        fs::remove_all(plant.controller("222") / "etc/config");
        // The earlier runs left a sysinit.1 file here, so the folder is cleared first and a
        // directory takes that name.
        fs::create_directories(plant.controller("222") / "etc/config/sysinit.1");
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        // Station 3 would have partner 53, which no server plays. The run ends at sysinit.1, so
        // that partner is not contacted.
        EXPECT_TRUE(c.run("127.0.0.3", ConfigKind::StandbyStation));
        EXPECT_EQ(log.shown, (std::vector<std::string>{"下装sysinit文件错误"}));
    }
}

// Covers what ends a run before its first transfer, and a base text with four fields. The database
// head is rewritten between blocks, so their order matters.
TEST(Configuration, AddressDatabaseAndLogin)
{
    fixture::Plant plant;
    {
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_FALSE(c.run("0.0.0.0", ConfigKind::NewStation)) << "an empty address keeps the dialog open";
        EXPECT_FALSE(c.run("127.0.0.0", ConfigKind::NewStation));
        // A last octet of 0 is turned down silently: the dialog stays open and no message appears.
        EXPECT_TRUE(log.shown.empty());
    }
    {
        // A wrong password: the controller refuses the login; the password is shown nowhere.
        fixture::RecordingLog log;
        auto options = plant.options();
        options.login.password = "not-the-word";
        Configuration c(options, log);
        EXPECT_TRUE(c.run("127.0.0.7", ConfigKind::NewStation));
        EXPECT_EQ(log.shown, (std::vector<std::string>{"连接过程站失败！"}));
        EXPECT_FALSE(has(plant.commands(), "not-the-word"));
    }
    {
        // A base address with its fourth field still finds 222 on the network.
        fixture::writeDatabaseHead(plant.work(), "127.0.0.0");
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_TRUE(c.run("127.0.0.9", ConfigKind::NewStation));
        EXPECT_TRUE(log.shown.empty());
        EXPECT_EQ(c.host(), "127.0.0.222");
    }
    {
        // "plant-net" has no digits in its first field, so no host can be built, and the message
        // quotes the text as it was read.
        fixture::writeDatabaseHead(plant.work(), "plant-net");
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_TRUE(c.run("127.0.0.9", ConfigKind::NewStation));
        EXPECT_EQ(log.shown, (std::vector<std::string>{"点数据库中的网络地址无效：plant-net"}));
    }
    {
        // A missing point database is told, and nothing is sent.
        fs::remove_all(plant.work() / "Project");
        fixture::RecordingLog log;
        Configuration c(plant.options(), log);
        EXPECT_TRUE(c.run("127.0.0.9", ConfigKind::NewStation));
        EXPECT_EQ(log.shown,
                  (std::vector<std::string>{"找不到" + (plant.work() / "Project/Database/RDB_E.rdb").string()}));
    }
}

} // namespace
