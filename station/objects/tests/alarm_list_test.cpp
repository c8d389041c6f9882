// The station's alarm list: its record against hand-built bytes (a line count outside 1..100
// refused), and ticks over a small point database: selection in table order, the filters, the
// line states ("恢复" strictly inside the limits), the empty lines, the texts and their columns, and
// two lists of one picture that keep each other's alarms.
#include "graphics/model/tests/record_fixture.h"
#include "platform/draw/recording_context.h"
#include "pointdb/point_database.h"
#include "station/core/point_lookups.h"
#include "station/objects/alarm_list.h"
#include "station/objects/station_classes.h"
#include "station/objects/station_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace dcs::station {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;

// Point kind numbers as StationPoints::KindOf takes them and as an alarm entry's pointKind keeps
// them; Raise fills the digital members for kDI and the analog ones otherwise.
constexpr int kAI = 0, kDI = 4;

// The values differ from field to field where the type allows it, so that two fields read in the
// wrong order show up. The line count is the parameter because its range is tested on its own.
Fixture AlarmRecord(int lines)
{
    Fixture f;
    f.i({10, 20, 700, 220}).i({1, 2, 0x000011, 0x000022, 5, 0x000066});
    f.i({lines, 3, 4, 2}).i({7, 8, 9}).i({1, 0, 1, 1, 0, 1});
    return f;
}

// Reads the object through the class registry, as an archive would be read; another class gives
// null, and a refused record throws ArchiveError out of here.
std::shared_ptr<CAlarm> LoadAlarm(const Fixture& record)
{
    const Bytes bytes = graphics::test::framed("CAlarm", Header{}, record);
    CArchive ar(bytes, &StationClassRegistry(), "fixture");
    return std::dynamic_pointer_cast<CAlarm>(ar.ReadObject());
}

TEST(AlarmList, RecordFieldsInTheirOrder)
{
    const auto a = LoadAlarm(AlarmRecord(12));
    ASSERT_TRUE(a);
    Header{}.expect(*a);
    EXPECT_EQ(a->shapeRect, (CRect{10, 20, 700, 220}));
    EXPECT_EQ(a->backgroundColour, 0x000011u);
    EXPECT_EQ(a->alarmColour, 0x000022u);
    EXPECT_EQ(a->recoveryColour, 0x000066u);
    EXPECT_EQ(a->lineCount, 12);
    EXPECT_EQ(a->stationFilter, 3);
    EXPECT_EQ(a->groupFilter, 4);
    EXPECT_EQ(a->priority, 2);
    EXPECT_EQ(a->columns, (std::array<int, 6>{1, 0, 1, 1, 0, 1}));
}

TEST(AlarmList, LineCountOutsideTheTableIsRefused)
{
    // One value below the range, a negative one and one above it; the accepted 1 and 100 after the
    // loop pin both ends.
    for (int lines : {0, -1, 101}) {
        SCOPED_TRACE(lines);
        EXPECT_THROW(LoadAlarm(AlarmRecord(lines)), ArchiveError);
    }
    EXPECT_NO_THROW(LoadAlarm(AlarmRecord(1)));
    EXPECT_NO_THROW(LoadAlarm(AlarmRecord(100)));
}

// Points: AI 0 to 5 (AI n on station n % 3 + 1... see below) and DI 1, 2.
class AlarmWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The time column is a clock text made from seconds, so the zone must be fixed for the
        // expected "13:01:02" to hold on every machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // number, station, priority, description
        struct Ai {
            int number, station, priority;
            const char* description;
        };
        // Stations, priorities and groups are spread so that each filter picks another set:
        // station 3 has AI 2 and 3, priority 2 or more AI 2, 3 and 5, and the odd numbers form
        // group 1.
        for (const Ai& p : {Ai{0, 1, 0, "零号点"}, Ai{1, 1, 1, "给水流量"}, Ai{2, 3, 2, "主汽压力"},
                            Ai{3, 3, 3, "一二三四五六七八九十一二三四五六七八"}, Ai{4, 2, 0, "d4"}, Ai{5, 1, 2, "d5"}}) {
            auto r = std::make_shared<CDataAI>();
            r->m_pointNumber = p.number;
            r->m_station = p.station;
            r->m_cardNumber = 10 + p.number;
            r->m_alarmGroup = p.number % 2;
            r->m_tag = "AI" + std::to_string(p.number);
            r->m_description = p.description;
            r->m_alarmLevel = p.priority;
            // The tests' value 85 lies above the high limit 80 but below the high-high limit 90;
            // 15 lies between the two low limits.
            r->m_highLimit = 80;
            r->m_lowLimit = 20;
            r->m_highHighLimit = 90;
            r->m_lowLowLimit = 10;
            db.listDataAI.AddTail(r);
        }
        for (int n : {1, 2}) {
            auto r = std::make_shared<CDataDI>();
            r->m_pointNumber = n;
            r->m_station = 1;
            r->m_tag = "DI" + std::to_string(n);
            r->m_alarmLevel = 1;
            r->m_alarmValue = 1;
            db.listDataDI.AddTail(r);
        }
        // Loaded after both lists are filled, so that Live finds every point added above.
        points.Load(db);
        // The display gets the addresses of the fixture's members, so the database, the new alarms
        // and the displayed list are shared by all lists of one test.
        display.alarms = {&db, &points, &table, &displayed};
    }

    // The result of Find is used directly, so the number must be one that SetUp added for that
    // kind.
    PointLive& Live(int kind, int number) { return points.Find(*StationPoints::KindOf(kind), number)->live; }

    // A new alarm of this refresh, the point's live members set alike.
    void Raise(int kind, int number, int status, double value, int time = 3661)
    {
        PointLive& l = Live(kind, number);
        l.status = status;
        l.alarmTime = time;
        AlarmEntry& e = table.entries[static_cast<std::size_t>(table.count++)];
        // Tick resets just the count and leaves old entries in place, so the slot is wiped before
        // it is filled. Station, card and crossed limit stay at their defaults here; the list has
        // to fetch them from the point.
        e = AlarmEntry{};
        e.digital = kind == kDI ? 1 : 0;
        e.pointNumber = number;
        e.pointKind = kind;
        e.status = status;
        e.alarmTime = time;
        e.alarmText = kAlarmText;
        if (kind == kDI) {
            l.state = static_cast<int>(value);
            e.digitalValue = value;
        } else {
            l.value = value;
            e.analogValue = value;
        }
    }

    // The display is set directly and not through AttachObjects, so a list made here empties the
    // displayed list at its first tick.
    std::shared_ptr<CAlarm> List(int lines = 10)
    {
        auto a = std::make_shared<CAlarm>();
        a->shapeRect = {0, 0, 800, 200};
        a->lineCount = lines;
        a->display = &display;
        return a;
    }

    // One refresh with a single list: the list takes its alarms while drawing, then the count goes
    // back to 0 so that the next tick does not offer the same ones.
    RecordingContext Tick(CAlarm& a)
    {
        RecordingContext dc;
        a.DrawDynamic(dc);
        table.count = 0;
        return dc;
    }

    static std::string Tag(const CAlarm& a, int line) { return a.row(99 - line)[1]; }
    static std::string State(const CAlarm& a, int line) { return a.row(99 - line)[2]; }

    PointDatabase db;
    StationPoints points;
    NewAlarmTable table;
    DisplayedAlarmList displayed;
    StationDisplay display;
};

// A high-limit alarm's status. In the tests 0x04 goes with the limit 80, 0x08 with the low limit
// 20 and 0x10 with the high-high limit 90, each together with 0x40.
constexpr int kHigh = 0x40 | 0x04;

TEST_F(AlarmWorld, ThreeAlarmsOfOneTickTakeTheTopLinesInTableOrder)
{
    auto a = List();
    Raise(kAI, 4, kHigh, 85);
    Tick(*a);
    Raise(kAI, 1, kHigh, 85);
    Raise(kAI, 2, 0x40 | 0x08, 15);
    Raise(kAI, 5, 0x40 | 0x10, 95);
    Tick(*a);
    EXPECT_EQ(Tag(*a, 0), "AI1       ");
    EXPECT_EQ(Tag(*a, 1), "AI2       ");
    EXPECT_EQ(Tag(*a, 2), "AI5       ");
    EXPECT_EQ(Tag(*a, 3), "AI4       ") << "the older alarm moved down three lines";
    EXPECT_EQ(Tag(*a, 4), "          ") << "empty lines are blanks";
    EXPECT_EQ(State(*a, 1), "下限越限  ");
    EXPECT_EQ(State(*a, 2), "上上限越限");
    const AlarmEntry& first = displayed.entries[99];
    EXPECT_EQ(first.station, 1);
    // Raise gave no card; 11 is the 10 + 1 that SetUp stored for AI 1.
    EXPECT_EQ(first.card, 11);
    EXPECT_EQ(first.crossedLimit, 80);
    EXPECT_EQ(displayed.entries[98].crossedLimit, 20);
    EXPECT_EQ(displayed.entries[97].crossedLimit, 90);

    // The same points alarming again are shown already and are not taken again.
    Raise(kAI, 1, kHigh, 85);
    Tick(*a);
    // Being shown already counts per point, so a repeated alarm is not selected and the lines do
    // not move.
    EXPECT_EQ(a->selectedCount(), 0);
    EXPECT_EQ(Tag(*a, 0), "AI1       ");
}

TEST_F(AlarmWorld, FiltersByStationGroupAndPriority)
{
    struct Case {
        int station, group, priority;
        std::vector<int> shown; // AI numbers taken, in table order
    };
    // A 0 switches a filter off, and the priority is a lower bound. In the last case station 1 has
    // AI 0, 1 and 5, and priority 1 or more drops AI 0.
    for (const Case& c : {Case{0, 0, 0, {0, 1, 2, 3, 4, 5}}, Case{3, 0, 0, {2, 3}}, Case{0, 0, 2, {2, 3, 5}},
                          Case{0, 1, 0, {1, 3, 5}}, Case{1, 0, 1, {1, 5}}}) {
        SCOPED_TRACE(testing::Message() << c.station << "/" << c.group << "/" << c.priority);
        // Alarms left from the case before would count as shown and not be taken again.
        displayed.Clear();
        auto a = List();
        a->stationFilter = c.station;
        a->groupFilter = c.group;
        a->priority = c.priority;
        for (int n = 0; n <= 5; ++n)
            Raise(kAI, n, kHigh, 85);
        Tick(*a);
        std::vector<int> taken;
        for (int i = 0; i < a->selectedCount(); ++i)
            taken.push_back(a->selected(i).pointNumber);
        EXPECT_EQ(taken, c.shown);
    }
}

TEST_F(AlarmWorld, TakesAtMostItsLineCountPerTick)
{
    auto a = List(2);
    for (int n = 1; n <= 4; ++n)
        Raise(kAI, n, kHigh, 85);
    const RecordingContext dc = Tick(*a);
    EXPECT_EQ(a->selectedCount(), 2);
    EXPECT_EQ(Tag(*a, 0), "AI1       ");
    EXPECT_EQ(Tag(*a, 1), "AI2       ");
    // Two lines drawn, six columns each.
    int texts = 0;
    for (const auto& call : dc.calls)
        texts += call.text.rfind("text ", 0) == 0;
    // Two lines of six shown columns give 12 text calls, so the eight remaining lines of the
    // default count must not be drawn here.
    EXPECT_EQ(texts, 12);
}

// Number 0 must work like any other point number: AI 0 is taken although blank lines are in the
// table, and afterwards it is found there while AI 1 is not.
TEST_F(AlarmWorld, AnAlarmOfPointZeroIsShownWhileEmptyLinesAreThere)
{
    auto a = List();
    Raise(kAI, 0, kHigh, 85);
    Tick(*a);
    EXPECT_EQ(a->selectedCount(), 1);
    EXPECT_EQ(Tag(*a, 0), "AI0       ");
    EXPECT_EQ(a->IsInAlarmTable(displayed, kAI, 0), 1);
    EXPECT_EQ(a->IsInAlarmTable(displayed, kAI, 1), 0);
}

TEST_F(AlarmWorld, RestoredOnlyStrictlyInsideTheLimits)
{
    auto a = List();
    a->alarmColour = 0x0000FF;
    a->recoveryColour = 0x800000;
    Raise(kAI, 1, kHigh, 85);
    Tick(*a);
    struct Case {
        double value;
        const char* state;
        Color colour;
    };
    // The limits themselves still count as alarm, at both ends: 80 and also 20 keep the high-limit
    // text of the original alarm. 79.99 is already inside and turns the line to the recovery text
    // and colour.
    for (const Case& c : {Case{80, "上限越限  ", 0x0000FF}, Case{20, "上限越限  ", 0x0000FF},
                          Case{50, "恢复      ", 0x800000}, Case{79.99, "恢复      ", 0x800000}}) {
        SCOPED_TRACE(c.value);
        Live(kAI, 1).value = c.value;
        const RecordingContext dc = Tick(*a);
        EXPECT_EQ(State(*a, 0), c.state);
        EXPECT_EQ(a->row(99)[3], c.value == 80 ? "80.00     " : c.value == 20 ? "20.00     " : a->row(99)[3]);
        // The recorded call gives the colour in decimal, 0x0000FF as c255 and 0x800000 as
        // c8388608; 320 is the x position of the state column.
        EXPECT_TRUE(dc.has("text " + a->row(99)[2] + " @320,0 h15 c" + std::to_string(c.colour)))
            << dc.texts().front();
    }
}

TEST_F(AlarmWorld, DigitalLinesFollowTheAlarmValue)
{
    auto a = List();
    Raise(kDI, 2, 0x40, 1);
    Tick(*a);
    EXPECT_EQ(State(*a, 0), "报警      ");
    EXPECT_EQ(a->row(99)[3], "    1     ");
    EXPECT_EQ(a->row(99)[4], "1" + std::string(29, ' ')) << "the alarm value, padded to 30";
    // The point's alarm value is 1, so state 0 counts as restored. No new alarm is raised: the
    // line follows the live value on an ordinary tick.
    Live(kDI, 2).state = 0;
    Tick(*a);
    EXPECT_EQ(State(*a, 0), "恢复      ");
    // The restored state is also kept in the shared entry, not just in the row's text.
    EXPECT_EQ(displayed.entries[99].restored, 1);
}

TEST_F(AlarmWorld, TextsAndColumns)
{
    auto a = List();
    // 3600 * 13 + 62 = 46862 seconds, which is 13 hours, 1 minute and 2 seconds.
    Raise(kAI, 3, kHigh, 85, 3600 * 13 + 62);
    Tick(*a);
    const CAlarm::Row& r = a->row(99);
    EXPECT_EQ(r[0], "13:01:02  ");
    // A Chinese character counts as two bytes, so 15 of the 18 characters fill the 30.
    EXPECT_EQ(r[5], "一二三四五六七八九十一二三四五") << "the first 30 bytes of the description";
    EXPECT_EQ(CAlarm::PadColumnText(4, "12.50"), "12.50" + std::string(25, ' '));
    // Four characters count 8, so two blanks fill the column to 10. The 12 letters of the next
    // case are longer than the column and come back uncut.
    EXPECT_EQ(CAlarm::PadColumnText(1, "主汽压力"), "主汽压力  ");
    EXPECT_EQ(CAlarm::PadColumnText(1, "ABCDEFGHIJKL"), "ABCDEFGHIJKL");

    // Column x positions: the offsets are added before each shown column; hiding column 2 draws
    // every later column 240 pixels further left.
    const auto xs = [&](const RecordingContext& dc) {
        std::vector<int> out;
        for (const auto& c : dc.calls)
            if (c.text.rfind("text ", 0) == 0 && c.text.find(" @", 0) != std::string::npos) {
                // Searched from the end, because the drawn text itself could hold the same two
                // characters. Just calls with y 0 are kept, which is the top line, and stoi stops
                // at the comma after x.
                const auto at = c.text.rfind(" @");
                if (c.text.find(",0 ", at) != std::string::npos)
                    out.push_back(std::stoi(c.text.substr(at + 2)));
            }
        return out;
    };
    // The offsets are 0, 80, 240, 100, 80 and 140, summed from the left. Without column 2 its 240
    // is not added, so 420 becomes 180, 500 becomes 260 and 640 becomes 400.
    EXPECT_EQ(xs(Tick(*a)), (std::vector<int>{0, 80, 320, 420, 500, 640}));
    a->columns[2] = 0;
    EXPECT_EQ(xs(Tick(*a)), (std::vector<int>{0, 80, 180, 260, 400}));
}

TEST_F(AlarmWorld, ANewListEmptiesTheDisplayedListAtItsFirstTick)
{
    auto a = List();
    Raise(kAI, 1, kHigh, 85);
    Tick(*a);
    auto b = List();
    Tick(*b);
    EXPECT_EQ(displayed.entries[99].name, "--");
    EXPECT_EQ(Tag(*b, 0), "          ");
    // The background box is as wide as row 0's shown texts (all blanks: 10 bytes but 30 for
    // column 4), from the list's left, top and bottom.
    RecordingContext dc = Tick(*b);
    // Six units per byte: five columns of 10 and one of 30 make 80 bytes, so the box is 480 wide.
    EXPECT_TRUE(dc.has("rect 0,0 " + std::to_string(6 * (10 * 5 + 30)) + ",200"));
}

// A picture's alarm lists empty the displayed list when the picture comes in, not each at its
// first tick: the second list keeps what the first took in the same refresh.
TEST_F(AlarmWorld, TwoListsOfOnePictureKeepEachOthersAlarms)
{
    displayed.entries[99].name = "AI5"; // shown before the picture came in
    std::shared_ptr<CAlarm> first = List(), second = List();
    first->stationFilter = 1;
    second->stationFilter = 3;
    const graphics::DrawObjectList picture{first, second};
    // Attaching empties the displayed list once for the picture, and the lists' first ticks must
    // then leave it alone.
    AttachObjects(picture, display);
    EXPECT_EQ(displayed.entries[99].name, "--");
    Raise(kAI, 1, kHigh, 85);
    Raise(kAI, 2, kHigh, 85);
    RecordingContext dc;
    // Both lists draw before the count is reset, as in one refresh; Tick would clear the table
    // before the second list saw AI 2.
    first->DrawDynamic(dc);
    second->DrawDynamic(dc);
    table.count = 0;
    // The second list puts AI 2 on top and moves AI 1 down one entry.
    EXPECT_EQ(displayed.entries[99].name, "AI2");
    EXPECT_EQ(displayed.entries[98].name, "AI1");
    Tick(*first);
    EXPECT_EQ(Tag(*first, 1), "AI1       ");
}

} // namespace
} // namespace dcs::station
