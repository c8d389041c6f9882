// The operator command buffers against hand-built frames: the analog step with its release, the
// mode and drive commands, the database writes, codes that build nothing, the buffers of a new
// object, and the read-back of stored command strings into the page.
#include "graphics/model/button_pages.h"
#include "graphics/model/command_buffers.h"
#include "graphics/model/tests/record_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace dcs::graphics {
namespace {

using test::Fixture;

Bytes Used(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

// A frame header: length, three letters, station.
Fixture Frame(int length, const char* letters, int station)
{
    Fixture f;
    f.i({length}).u8({letters[0], letters[1], letters[2]}).i({station});
    return f;
}

ButtonPage1 Direct(const std::string& command, int station, int kindPosition, int block, double amplitude = 0,
                   double speed = 0)
{
    ButtonPage1 p;
    p.operation = operation::Pu;
    p.command = command;
    p.station = station;
    p.blockKind = kindPosition;
    p.blockNumber = block;
    p.page = 2;
    p.pageBlock = 9;
    p.amplitude = amplitude;
    p.speed = speed;
    return p;
}

TEST(CommandBuffers, ANewObjectHoldsTheFillerAtLengths35And19)
{
    const CommandMembers m;
    EXPECT_EQ(Used(m.CommandFrame()), Bytes(35, '0'));
    EXPECT_EQ(Used(m.ReleaseFrame()), Bytes(19, '0'));
    EXPECT_EQ(m.command, CommandMembers::FilledBuffer());
    EXPECT_EQ(m.station, 1);
    EXPECT_EQ(m.blockNumber, 1);
    EXPECT_EQ(m.page, 1);
    EXPECT_EQ(m.pageBlock, 1);
    EXPECT_EQ(m.blockKind, 0);
    EXPECT_TRUE(m.code.empty());
}

TEST(CommandBuffers, AnalogStepOfAnAnmsBlockAndItsRelease)
{
    // ANMS block 12 of station 3, amplitude 5 and speed 1.
    const std::string text = AnalogCommandText("MAO", 5.0, 1.0);
    EXPECT_EQ(text, "MAO 5.000 1.000");
    CommandMembers m;
    BuildDirectCommand(Direct(text, 3, 0, 12, 5.0, 1.0), m);
    Fixture mao = Frame(35, "MAO", 3);
    mao.i({0, 12}).u8({0, 0, 0, 0, 0, 0, 0x14, 0x40}).u8({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    Fixture hao = Frame(19, "HAO", 3);
    hao.i({0, 12});
    EXPECT_EQ(Used(m.CommandFrame()), mao.b);
    EXPECT_EQ(Used(m.ReleaseFrame()), hao.b);
    EXPECT_EQ(m.code, "MAO");
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.station, 3);
    EXPECT_EQ(m.blockKind, command_block::ANMS);
    EXPECT_EQ(m.blockNumber, 12);
    EXPECT_EQ(m.page, 2);
    EXPECT_EQ(m.pageBlock, 9);
    // The bytes behind the frame keep their filler.
    EXPECT_EQ(m.command[35], '0');
    EXPECT_EQ(m.release[19], '0');

    // The set-point step of an extended station: kind 7 in both frames.
    CommandMembers s;
    BuildDirectCommand(Direct(AnalogCommandText("MSP", -2.5, 0.5), 4, 5, 3, -2.5, 0.5), s);
    Fixture msp = Frame(35, "MSP", 4);
    msp.i({7, 3}).d(-2.5).d(0.5);
    Fixture hao7 = Frame(19, "HAO", 4);
    hao7.i({7, 3});
    EXPECT_EQ(Used(s.CommandFrame()), msp.b);
    EXPECT_EQ(Used(s.ReleaseFrame()), hao7.b);
}

TEST(CommandBuffers, ModeAndDriveCommandsKeepTheReleaseBuffer)
{
    struct Case {
        const char* text;
        int kindPosition;
        int kind;
        int value;
    };
    const Case cases[] = {
        {"MDS 3", 4, command_block::DEVICE, 3},    {"MDO 1", 2, command_block::DGMS, 1},
        {"MDS 0", 0, command_block::ANMS, 0},      {"MDS 5", 4, command_block::DEVICE, 5},
        {"MDS", 4, command_block::DEVICE, 0},      // no digit: 0
        {"MDSx7", 4, command_block::DEVICE, 7},    // the character at position 4, whatever stands before it
        {"MDO a", 2, command_block::DGMS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CommandMembers m;
        m.release[0] = 'R';
        m.releaseLength = 7;
        BuildDirectCommand(Direct(c.text, 2, c.kindPosition, 7), m);
        Fixture f = Frame(23, std::string(c.text).substr(0, 3).c_str(), 2);
        f.i({c.kind, 7, c.value});
        EXPECT_EQ(Used(m.CommandFrame()), f.b);
        EXPECT_EQ(m.releaseLength, 7);
        EXPECT_EQ(m.release[0], 'R');
    }
}

TEST(CommandBuffers, UnknownCodesLeaveBothBuffers)
{
    for (const char* text : {"", "XYZ 1", "mao 1.000 1.000", "MA"}) {
        SCOPED_TRACE(text);
        CommandMembers m;
        BuildDirectCommand(Direct(AnalogCommandText("MAO", 1, 1), 1, 0, 4, 1, 1), m);
        const CommandMembers before = m;
        BuildDirectCommand(Direct(text, 6, 2, 8), m);
        EXPECT_EQ(m.command, before.command);
        EXPECT_EQ(m.commandLength, before.commandLength);
        EXPECT_EQ(m.release, before.release);
        EXPECT_EQ(m.releaseLength, before.releaseLength);
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.blockNumber, 8);
    }
}

TEST(CommandBuffers, DatabaseWrites)
{
    ButtonPage1 p;
    p.operation = operation::Database;
    p.station = 6;
    p.dbPointNumber = 41;
    p.dbAmplitude = 1.5;
    p.dbSpeed = 0.25;

    // DAO with its HDA release: point kind 3 in both.
    p.commandIndex = db_command::DAO;
    CommandMembers dao;
    BuildDatabaseCommand(p, dao);
    Fixture f = Frame(35, "DAO", 6);
    f.i({3, 41}).d(1.5).d(0.25);
    Fixture hda = Frame(19, "HDA", 6);
    hda.i({3, 41});
    EXPECT_EQ(Used(dao.CommandFrame()), f.b);
    EXPECT_EQ(Used(dao.ReleaseFrame()), hda.b);
    EXPECT_EQ(dao.code, "DAO");
    EXPECT_EQ(dao.page, 41) << "the point number is kept in the page field";
    EXPECT_EQ(dao.pageBlock, 3) << "the point kind is kept in the number-in-page field";

    // EAO: 27 bytes, the release buffer untouched.
    p.commandIndex = db_command::EAO;
    CommandMembers eao;
    BuildDatabaseCommand(p, eao);
    Fixture e = Frame(27, "EAO", 6);
    e.i({3, 41}).d(1.5);
    EXPECT_EQ(Used(eao.CommandFrame()), e.b);
    EXPECT_EQ(Used(eao.ReleaseFrame()), Bytes(19, '0'));

    // DDO: the value truncated toward zero, point kind 5.
    p.commandIndex = db_command::DDO;
    for (const auto& [amplitude, value] : std::vector<std::pair<double, int>>{{0.9, 0}, {1.9, 1}, {-1.9, -1}}) {
        p.dbAmplitude = amplitude;
        CommandMembers ddo;
        BuildDatabaseCommand(p, ddo);
        Fixture d = Frame(23, "DDO", 6);
        d.i({5, 41, value});
        EXPECT_EQ(Used(ddo.CommandFrame()), d.b) << amplitude;
        EXPECT_EQ(ddo.pageBlock, 5);
    }
    EXPECT_EQ(DatabaseCommandText(db_command::DDO, 1.9, 0), "DDO 1");
    EXPECT_EQ(DatabaseCommandText(db_command::DAO, 1.9, 0.5), "DAO 1.900 0.500");
    EXPECT_EQ(DatabaseCommandText(db_command::EAO, 27, 0), "EAO 27.000");
}

// A stored database command read back from its buffer opens the page on the same command, point,
// amplitude and speed (so that OK untouched rebuilds the same bytes); a buffer that holds none of
// them leaves the page's command as it was.
TEST(CommandBuffers, StoredDatabaseCommandsReadBackIntoThePage)
{
    struct Case {
        int command;
        double amplitude, speed;
        double amplitudeBack, speedBack; // the speed of EAO and DDO is not stored
        const char* text;
    };
    const Case cases[] = {
        {db_command::DAO, 37.5, 2.5, 37.5, 2.5, "DAO 37.500 2.500"},
        {db_command::EAO, -4.25, 9.0, -4.25, 0.0, "EAO -4.250"},
        {db_command::DDO, 1.0, 9.0, 1.0, 0.0, "DDO 1"},
    };
    for (const Case& c : cases) {
        ButtonPage1 p;
        p.station = 4;
        p.dbPointNumber = 41;
        p.commandIndex = c.command;
        p.dbAmplitude = c.amplitude;
        p.dbSpeed = c.speed;
        CommandMembers m;
        BuildDatabaseCommand(p, m);
        ButtonPage1 back;
        ReadBackDatabaseCommand(m, back);
        EXPECT_EQ(back.commandIndex, c.command) << c.text;
        EXPECT_EQ(back.station, 4);
        EXPECT_EQ(back.dbPointNumber, 41);
        EXPECT_EQ(back.dbKind, c.command == db_command::DDO ? db_point_kind::DO : db_point_kind::AO);
        EXPECT_EQ(back.dbAmplitude, c.amplitudeBack) << c.text;
        EXPECT_EQ(back.dbSpeed, c.speedBack) << c.text;
        EXPECT_EQ(back.dbCommand, c.text);
        CommandMembers again;
        BuildDatabaseCommand(back, again);
        EXPECT_EQ(again, m) << c.text << ": the same buffers again";
    }
    ButtonPage1 page;
    page.commandIndex = db_command::EAO;
    page.dbAmplitude = 3.0;
    ReadBackDatabaseCommand(CommandMembers{}, page); // the filler of a buffer never built
    EXPECT_EQ(page.commandIndex, db_command::EAO);
    EXPECT_EQ(page.dbAmplitude, 3.0);
}

TEST(CommandBuffers, StoredCommandStringsReadBackIntoThePage)
{
    struct Case {
        const char* text;
        int kind;
        int position;        // expected block-kind position
        int command;         // expected command position (-9: left as it was)
        double amplitude;    // expected (-9: left as it was)
        double speed;
    };
    const Case cases[] = {
        {"MAO 12.500 1.000", command_block::ANMS, 0, 0, 12.5, 1.0},
        {"MSP -3.250 0.125", command_block::ANMS, 0, 1, -3.25, 0.125},
        {"MDS 0", command_block::ANMS, 0, 2, -9, -9},
        {"MDS 1", command_block::ANMSEX, 5, 3, -9, -9},
        {"MAO 7.000", command_block::ANMSEX, 5, 0, 7.0, -9}, // no second blank: speed kept
        {"MAO", command_block::ANMS, 0, 0, -9, -9},          // no blank: numbers kept
        {"MAO 2.000 1.000", command_block::SETPOINT, 1, 0, -9, -9},
        {"MAO 2.000 1.000", command_block::DSETPOINT, 3, 0, -9, -9},
        {"MDO 0", command_block::DGMS, 2, 0, -9, -9},
        {"MDO 1", command_block::DGMS, 2, 1, -9, -9},
        {"MDS 1", command_block::DGMS, 2, 3, -9, -9},
        {"MDS 4", command_block::DEVICE, 4, 4, -9, -9},
        {"MDS 9", command_block::DEVICE, 4, -9, -9, -9},
        {"MDS 1", command_block::PID, -9, -9, -9, -9}, // a kind the page does not list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CommandMembers m;
        m.text = c.text;
        m.blockKind = c.kind;
        m.station = 4;
        m.blockNumber = 22;
        m.page = 3;
        m.pageBlock = 6;
        ButtonPage1 p;
        p.blockKind = -9;
        p.commandIndex = -9;
        p.amplitude = -9;
        p.speed = -9;
        ReadBackCommand(m, p);
        EXPECT_EQ(p.blockKind, c.position);
        EXPECT_EQ(p.commandIndex, c.command);
        EXPECT_EQ(p.amplitude, c.amplitude);
        EXPECT_EQ(p.speed, c.speed);
        EXPECT_EQ(p.command, c.text);
        EXPECT_EQ(p.station, 4);
        EXPECT_EQ(p.blockNumber, 22);
        EXPECT_EQ(p.page, 3);
        EXPECT_EQ(p.pageBlock, 6);
    }
}

} // namespace
} // namespace dcs::graphics
