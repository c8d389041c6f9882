// The point information of value displays and switches, from a hand-made point list: the table of
// kinds, the station-and-number match, the level names, and the dialog's labels and fields.
#include "station/ui/point_info_dlg.h"

#include "station/ui/testing/point_records.h"

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace dcs::station::ui {
namespace {

using test::AddPointRecord;

// Fills a small PointDatabase by hand, asks LookUpPointInfo about its records and compares the
// PointInfo that comes back. The constructor gives the seven lists records whose cards, groups,
// levels and limits mostly differ, so a field copied from the wrong record or list shows up. Tests
// get a fresh database from the fixture and only read it. The last test hands a looked-up
// PointInfo to the dialog and reads the same values back as text, so lookup and display are
// checked in one chain.
struct PointInfoCase : ::testing::Test {
    PointInfoCase()
    {
        // A lookup that compared the number alone would stop at this record and answer AI-2-5
        // where the table below expects AI-1-5.
        auto& other = AddPointRecord(db.listDataAI, 2, 5, "AI-2-5"); // the same number on another station first
        other.m_alarmLevel = 0;
        auto& ai = AddPointRecord(db.listDataAI, 1, 5, "AI-1-5");
        ai.m_cardNumber = 3;
        ai.m_alarmGroup = 4;
        ai.m_alarmLevel = 5;
        ai.m_highLimit = 80;
        ai.m_highHighLimit = 90;
        ai.m_lowLimit = 20;
        ai.m_lowLowLimit = 10;
        auto& tc = AddPointRecord(db.listDataTC, 1, 1, "TC-1");
        tc.m_alarmLevel = 3;
        auto& ao = AddPointRecord(db.listDataAO, 1, 2, "AO-2");
        ao.m_cardNumber = 6;
        auto& am = AddPointRecord(db.listDataAM, 1, 3, "AM-3");
        am.m_alarmGroup = 2;
        am.m_alarmLevel = 1;
        am.m_highLimit = 7.5;
        auto& di = AddPointRecord(db.listDataDI, 1, 4, "DI-4");
        di.m_cardNumber = 9;
        di.m_alarmGroup = 1;
        di.m_alarmLevel = 2;
        di.m_alarmValue = 0;
        auto& dout = AddPointRecord(db.listDataDO, 1, 5, "DO-5");
        dout.m_cardNumber = 11;
        dout.m_alarmGroup = 6;
        auto& dm = AddPointRecord(db.listDataDM, 1, 6, "DM-6");
        dm.m_alarmGroup = 8;
        dm.m_alarmLevel = 0;
        dm.m_alarmValue = 1;
    }
    PointDatabase db;
};

TEST_F(PointInfoCase, EachKindFillsItsFields)
{
    // One row per kind, numbered as the display objects number them. Fields that the fixture
    // leaves unset still have expected values: TC-1 gets no limits above, yet its row wants 1, 1,
    // 0, 0. Analog rows expect -1 as alarm value, and the two output kinds expect "--" as level.
    const struct {
        bool switchObject;
        int kind, number;
        const char* type;
        const char* name;
        int card, group;
        const char* level;
        double high, highHigh, low, lowLow;
        int alarmValue;
    } cases[] = {
        {false, 0, 5, "模入量", "AI-1-5", 3, 4, "", 80, 90, 20, 10, -1}, // level 5: no name
        {false, 1, 1, "热电偶", "TC-1", 0, 0, "特急", 1, 1, 0, 0, -1},
        {false, 3, 2, "模出量", "AO-2", 6, 0, "--", 0, 0, 0, 0, -1},
        {false, 6, 3, "数值量", "AM-3", 0, 2, "次急", 7.5, 1, 0, 0, -1},
        {true, 4, 4, "开入量", "DI-4", 9, 1, "紧急", 0, 0, 0, 0, 0},
        {true, 5, 5, "开出量", "DO-5", 11, 6, "--", 0, 0, 0, 0, 0},
        {true, 7, 6, "逻辑量", "DM-6", 0, 8, "普通", 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // The last argument is the name to fall back on. No row expects "OBJ", so a lookup that
        // finds nothing fails on the name.
        const PointInfo i = LookUpPointInfo(db, c.switchObject, c.kind, 1, c.number, "OBJ");
        SCOPED_TRACE(c.type);
        EXPECT_EQ(i.group, c.switchObject ? 1 : 0);
        EXPECT_EQ(i.dataType, c.type);
        EXPECT_EQ(i.pointName, c.name);
        EXPECT_EQ(i.description, std::string(c.name) + " 描述");
        EXPECT_EQ(i.station, 1);
        EXPECT_EQ(i.card, c.card);
        EXPECT_EQ(i.alarmGroup, c.group);
        EXPECT_EQ(i.alarmLevel, c.level);
        EXPECT_EQ(i.highLimit, c.high);
        EXPECT_EQ(i.highHighLimit, c.highHigh);
        EXPECT_EQ(i.lowLimit, c.low);
        EXPECT_EQ(i.lowLowLimit, c.lowLow);
        EXPECT_EQ(i.alarmValue, c.alarmValue);
    }
}

TEST_F(PointInfoCase, StationAndNumberMustBothMatch)
{
    EXPECT_EQ(LookUpPointInfo(db, false, 0, 2, 5, "X").pointName, "AI-2-5");
    // Nothing is stored for station 3: the caller's name stands in and the description stays
    // empty, but the type still follows from the kind.
    const PointInfo missing = LookUpPointInfo(db, false, 0, 3, 5, "OBJ-NAME");
    EXPECT_EQ(missing.pointName, "OBJ-NAME");
    EXPECT_EQ(missing.dataType, "模入量");
    EXPECT_EQ(missing.description, "");
    // Station 1 has both an analog input and a digital output numbered 5, but kind 0 asked for a
    // switch selects neither.
    const PointInfo wrongKind = LookUpPointInfo(db, true, 0, 1, 5, "SW");
    EXPECT_EQ(wrongKind.pointName, "SW");
    EXPECT_EQ(wrongKind.dataType, "") << "a switch shows no analog kinds";
}

TEST_F(PointInfoCase, TheDialogShowsLabelsAndFields)
{
    CPointInfoDlg dlg;
    // The information has to be in place before OnInitDialog, which is called directly here,
    // without showing the dialog.
    dlg.info = LookUpPointInfo(db, false, 3, 1, 2, "");
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), "点信息：");
    QStringList labels;
    for (auto* l : dlg.findChildren<QLabel*>())
        labels << l->text();
    // Captions may sit on labels or on group boxes, so both are gathered into one list and the
    // check does not depend on which widget carries a text.
    for (auto* g : dlg.findChildren<QGroupBox*>())
        labels << g->title();
    for (const char* t : {"点名：", "描述：", "数据类型：", "站号：", "卡件号：", "报警组号：", "报警级别：", "报警上限：",
                          "报警上上限：", "报警下限：", "报警下下限：", "报警值：", "点信息：", "模拟量报警：", "开关量报警："})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(t))) << t;
    // The numbers are shown as plain text: AO-2 has card 6, a limit of 0 reads "0" and the alarm
    // value of an analog point reads "-1".
    const std::pair<int, const char*> fields[] = {{kPointNameId, "AO-2"}, {kDataTypeId, "模出量"}, {kStationId, "1"},
                                                  {kCardId, "6"},         {kAlarmGroupId, "0"},     {kAlarmLevelId, "--"},
                                                  {kHighLimitId, "0"},    {kAlarmValueId, "-1"}};
    for (const auto& [id, text] : fields)
        EXPECT_EQ(dlg.ControlText(id), QString::fromUtf8(text)) << id;
}

} // namespace
} // namespace dcs::station::ui
