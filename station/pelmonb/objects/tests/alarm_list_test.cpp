// PelmonB's alarm list over a small point database: its record (any line count loads: above 100
// shows 100, 0 or less nothing), two lists with different filters feeding the one displayed list,
// the first n alarms of a tick, the alarm of AI point 0 in a list never cleared, "恢复" strictly
// inside the limits, the digital line kept while its point is bad, and the six columns' texts,
// widths and places.
#include "graphics/model/tests/record_fixture.h"
#include "platform/draw/recording_context.h"
#include "pointdb/point_database.h"
#include "station/objects/station_display.h"
#include "station/pelmonb/objects/alarm_list.h"
#include "station/pelmonb/objects/pelmon_classes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace dcs::station::pelmonb::alarm_list_test {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;

constexpr int kAI = 0, kDI = 4;
constexpr int kHigh = 0x40 | 0x04;

Fixture AlarmRecord(int lines)
{
    Fixture f;
    f.i({10, 20, 700, 220}).i({1, 2, 0x000011, 0x000022, 5, 0x000066});
    f.i({lines, 3, 4, 2}).i({7, 8, 9}).i({1, 0, 1, 1, 0, 1});
    return f;
}

class PelmonAlarms : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        struct Ai {
            int number, station;
            const char* description;
        };
        for (const Ai& p : {Ai{0, 1, "零号点"}, Ai{1, 1, "给水流量"}, Ai{2, 3, "主汽压力"},
                            Ai{3, 3, "一二三四五六七八九十一二三四五六七八"}, Ai{5, 1, "d5"}}) {
            auto r = std::make_shared<CDataAI>();
            r->m_pointNumber = p.number;
            r->m_station = p.station;
            r->m_tag = "AI" + std::to_string(p.number);
            r->m_description = p.description;
            r->m_highLimit = 80;
            r->m_lowLimit = 20;
            db.listDataAI.AddTail(r);
        }
        auto di = std::make_shared<CDataDI>();
        di->m_pointNumber = 1;
        di->m_station = 1;
        di->m_tag = "DI1";
        di->m_alarmValue = 1;
        db.listDataDI.AddTail(di);
        points.Load(db);
        display.alarms = {&db, &points, &table, &displayed};
    }

    PointLive& Live(int kind, int number) { return points.Find(*StationPoints::KindOf(kind), number)->live; }

    // An alarm of the station alarm table, the point's live members set alike.
    void Raise(int kind, int number, int status, double value, int time = 3661)
    {
        PointLive& l = Live(kind, number);
        l.status = status;
        l.alarmTime = time;
        AlarmEntry& e = table.entries[static_cast<std::size_t>(table.count++)];
        e = AlarmEntry{};
        e.digital = kind == kDI ? 1 : 0;
        e.pointNumber = number;
        e.pointKind = kind;
        e.status = status;
        e.alarmTime = time;
        if (kind == kDI)
            l.state = static_cast<int>(value);
        else
            l.value = value;
    }

    std::unique_ptr<CAlarm> List(int lines = 10, int station = 0)
    {
        auto a = std::make_unique<CAlarm>();
        a->shapeRect = {0, 0, 800, 200};
        a->lineCount = lines;
        a->stationFilter = station;
        a->display = &display;
        return a;
    }

    static RecordingContext Draw(CAlarm& a)
    {
        RecordingContext dc;
        a.DrawDynamic(dc);
        return dc;
    }

    // The point names on the screen lines, top first.
    static std::vector<std::string> Names(const RecordingContext& dc)
    {
        std::vector<std::string> out;
        for (const auto& c : dc.calls)
            if (c.text.rfind("text ", 0) == 0 && c.text.find(" @0,") != std::string::npos)
                out.push_back(c.text.substr(5, c.text.find(' ', 5) - 5));
        return out;
    }
    static std::string State(const CAlarm& a, int line) { return a.row(99 - line)[alarm_column::State]; }

    PointDatabase db;
    StationPoints points;
    NewAlarmTable table;
    DisplayedAlarmList displayed; // as the station starts it: never cleared
    StationDisplay display;
};

TEST_F(PelmonAlarms, AnyLineCountLoadsAndIsClampedWhenShown)
{
    for (const int lines : {150, 0, -3}) {
        SCOPED_TRACE(lines);
        const Bytes bytes = graphics::test::framed("CAlarm", Header{}, AlarmRecord(lines));
        CArchive ar(bytes, &PelmonClassRegistry(), "fixture");
        const auto a = std::dynamic_pointer_cast<CAlarm>(ar.ReadObject());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->lineCount, lines);
        EXPECT_EQ(a->stationFilter, 3);
        EXPECT_EQ(a->columns, (std::array<int, 6>{1, 0, 1, 1, 0, 1}));
        EXPECT_EQ(a->ShownLines(), lines > 0 ? 100 : 0);
    }
    for (int n = 1; n <= 3; ++n)
        Raise(kAI, n, kHigh, 85);
    auto none = List(0);
    EXPECT_TRUE(Draw(*none).calls.empty()) << "no line, no background";
    EXPECT_EQ(none->selectedCount(), 0);
    auto many = List(150);
    EXPECT_EQ(Names(Draw(*many)).size(), 100u);
    EXPECT_EQ(many->selectedCount(), 3);
}

TEST_F(PelmonAlarms, TwoListsWithDifferentFiltersShareTheDisplayedList)
{
    auto first = List(3, 1);  // a picture's list of station 1
    auto second = List(2, 3); // another picture's list of station 3
    Raise(kAI, 1, kHigh, 85);
    Raise(kAI, 2, kHigh, 85);
    Raise(kAI, 3, kHigh, 85);
    Raise(kAI, 5, kHigh, 85);
    Draw(*first);
    const RecordingContext two = Draw(*second);
    EXPECT_EQ(Names(two), (std::vector<std::string>{"AI2", "AI3"}));
    table.count = 0; // the next scan
    EXPECT_EQ(Names(Draw(*first)), (std::vector<std::string>{"AI2", "AI3", "AI1"}))
        << "the newest three of the one list, whoever put them there";
    EXPECT_EQ(displayed.entries[96].pointNumber, 5);
}

TEST_F(PelmonAlarms, TakesTheFirstNThatPassInOneTick)
{
    auto a = List(2);
    for (int n : {1, 2, 3, 5})
        Raise(kAI, n, kHigh, 85);
    EXPECT_EQ(Names(Draw(*a)), (std::vector<std::string>{"AI1", "AI2"}));
    EXPECT_EQ(a->selectedCount(), 2);
}

TEST_F(PelmonAlarms, AnAlarmOfAIPointZeroIsShown)
{
    auto a = List();
    Raise(kAI, 0, kHigh, 85);
    EXPECT_EQ(Names(Draw(*a)).front(), "AI0");
    // Shown now: the same alarm again is not taken twice.
    Draw(*a);
    EXPECT_EQ(a->selectedCount(), 0);
    EXPECT_EQ(displayed.entries[98].name, "--");
}

TEST_F(PelmonAlarms, RestoredOnlyStrictlyInsideTheLimits)
{
    auto a = List();
    Raise(kAI, 1, kHigh, 85);
    Draw(*a);
    table.count = 0;
    struct Case {
        double value;
        const char* state;
        Color colour;
    };
    for (const Case& c : {Case{80, "上限越限  ", 0x0000FF}, Case{20, "上限越限  ", 0x0000FF}, Case{20.01, "恢复      ", 0x800000},
                          Case{79.99, "恢复      ", 0x800000}}) {
        SCOPED_TRACE(c.value);
        Live(kAI, 1).status = kHigh;
        Live(kAI, 1).value = c.value;
        const RecordingContext dc = Draw(*a);
        EXPECT_EQ(State(*a, 0), c.state);
        EXPECT_TRUE(dc.has("text " + a->row(99)[0] + " @0,0 h15 c" + std::to_string(c.colour)));
    }
}

TEST_F(PelmonAlarms, DigitalLineKeptWhileItsPointIsBad)
{
    auto a = List();
    Raise(kDI, 1, 0x40, 1);
    Draw(*a);
    table.count = 0;
    EXPECT_EQ(State(*a, 0), "报警      ");
    Live(kDI, 1).state = 0;
    Live(kDI, 1).status = 0x41;
    Draw(*a);
    EXPECT_EQ(State(*a, 0), "报警      ") << "bit 0x01: the line keeps its state";
    EXPECT_EQ(a->row(99)[alarm_column::Value], "    1     ");
    Live(kDI, 1).status = 0x40;
    Draw(*a);
    EXPECT_EQ(State(*a, 0), "恢复      ");
    EXPECT_EQ(displayed.entries[99].restored, 1);
}

TEST_F(PelmonAlarms, ColumnsTextsAndPlaces)
{
    auto a = List();
    Raise(kAI, 3, kHigh, 85, 3600 * 13 + 62);
    Raise(kDI, 1, 0x40, 1, 3600 * 9 + 5);
    const RecordingContext dc = Draw(*a);
    const CAlarm::Row& analog = a->row(99);
    EXPECT_EQ(analog, (CAlarm::Row{"AI3       ", "一二三四五六七八九十一二三四五", "85.00     ", "上限越限  ",
                                   "80.00     ", "13:01:02  "}))
        << "the description cut to its first 30 bytes";
    EXPECT_EQ(a->row(98), (CAlarm::Row{"DI1       ", std::string(30, ' '), "    1     ", "报警      ",
                                       "1         ", "09:00:05  "}));
    EXPECT_EQ(a->row(0), (CAlarm::Row{std::string(10, ' '), std::string(30, ' '), std::string(10, ' '),
                                      std::string(10, ' '), std::string(10, ' '), std::string(10, ' ')}))
        << "an empty line";
    EXPECT_TRUE(dc.has("font 宋体 h15 e0"));
    // The background: as wide as line 0's shown texts (the recording is 6 units a byte).
    EXPECT_TRUE(dc.hasFilled("rect 0,0 " + std::to_string(6 * (10 + 30 + 10 + 10 + 10 + 10)) + ",200", 0));

    // Each shown column right after the one before it as measured on the same line (the recording
    // measures 6 units a byte of the text as drawn: the cut description is 45 bytes, the state 14).
    const auto xs = [](const RecordingContext& d) {
        std::vector<int> out;
        for (const auto& c : d.calls)
            if (c.text.rfind("text ", 0) == 0 && c.text.find(",0 h15") != std::string::npos)
                out.push_back(std::stoi(c.text.substr(c.text.rfind(" @") + 2)));
        return out;
    };
    table.count = 0;
    a->columns = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(xs(Draw(*a)), (std::vector<int>{0, 60, 330, 390, 474, 534}));
    a->columns[1] = 0;
    EXPECT_EQ(xs(Draw(*a)), (std::vector<int>{0, 60, 120, 204, 264}));
    EXPECT_EQ(CAlarm::PadColumnText(alarm_column::Description, "主汽压力"), "主汽压力" + std::string(22, ' '));
    EXPECT_EQ(CAlarm::PadColumnText(alarm_column::Name, "ABCDEFGHIJKL"), "ABCDEFGHIJKL");
}

} // namespace
} // namespace dcs::station::pelmonb::alarm_list_test
