// PelmonB's point information: what a data object and a switch object show of their point (a
// hand-made point list), the dialog's texts and fields, and the right-click walk over
// overlapping objects (OK goes on, Cancel stops).
#include "graphics/model/type_codes.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/pelmonb/dialogs/point_info_fill.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/modal_script.h"
#include "station/ui/testing/point_records.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

namespace code = graphics::type_code;

using ui::test::AddPointRecord;

// Builds drawn objects by hand, matches them against a small point database and compares the
// details that come out. The fixture fills that database afresh for each test, and an object
// reaches its record through its point kind, station and number. The tests then follow the same
// data outwards: first as plain values from ObjectPointInfo, then in the controls of one dialog,
// then through a scripted chain of modal dialogs opened by ShowPointInfoAt. The expected values in
// the later tests therefore depend on the records set up in the fixture.
std::shared_ptr<graphics::CDraw> Object(int typeCode, int kind, int station, int number, const std::string& name)
{
    auto o = std::make_shared<graphics::CDraw>();
    o->typeCode = typeCode;
    o->pointKind = kind;
    o->station = station;
    o->pointNumber = number;
    o->pointName = name;
    return o;
}

// Records differ in their numbers, cards, groups and limits, so a field filled from the wrong
// record or the wrong limit shows up as a mismatch. Members left unset matter too: the AO and DO
// records get no alarm level here, and the table below expects "--" for them.
struct PelmonPointInfo : ::testing::Test {
    PelmonPointInfo()
    {
        AddPointRecord(db.listDataAI, 2, 7, "AI-2-7"); // the same number on another station first
        // Number 7 again, now on station 1: a first-match search by number alone would stop at
        // AI-2-7 and fail the first table row.
        auto& ai = AddPointRecord(db.listDataAI, 1, 7, "AI-1-7");
        ai.m_cardNumber = 3;
        ai.m_alarmGroup = 4;
        ai.m_alarmLevel = 2;
        ai.m_highLimit = 80;
        ai.m_highHighLimit = 90;
        ai.m_lowLimit = 20;
        ai.m_lowLowLimit = 10;
        auto& rt = AddPointRecord(db.listDataRT, 1, 8, "RT-8");
        // Level 5 has no text of its own: the table expects an empty level for it, while 0 to 3
        // give "普通", "次急", "紧急" and "特急".
        rt.m_alarmLevel = 5;
        rt.m_alarmGroup = 1;
        rt.m_highLimit = 5;
        rt.m_highHighLimit = 6;
        rt.m_lowLimit = -1;
        rt.m_lowLowLimit = -2;
        auto& ao = AddPointRecord(db.listDataAO, 1, 2, "AO-2");
        ao.m_cardNumber = 6;
        auto& am = AddPointRecord(db.listDataAM, 1, 3, "AM-3");
        am.m_alarmGroup = 2;
        am.m_alarmLevel = 1;
        am.m_highLimit = 7.5;
        am.m_highHighLimit = 8.5;
        am.m_lowLimit = 1.5;
        am.m_lowLowLimit = 0.5;
        auto& di = AddPointRecord(db.listDataDI, 1, 4, "DI-4");
        di.m_cardNumber = 9;
        di.m_alarmGroup = 1;
        di.m_alarmLevel = 3;
        di.m_alarmValue = 1;
        // Spelled dout because do is a C++ keyword.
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

TEST_F(PelmonPointInfo, EachObjectAndKindFillsItsFields)
{
    // Analogue rows with a record expect alarm value -1, whereas rows that find nothing expect 0.
    // Without a usable record a data object falls back to its own name "OBJ", but a switch leaves
    // the name empty. The type text depends on the object and kind rather than on the record: kind
    // 1 number 9 still reads "热电偶", while a kind that does not suit the object gives an empty
    // type.
    const struct {
        int typeCode, kind, number;
        const char* type;
        const char* name;
        const char* description;
        int station, card, group;
        const char* level;
        double high, highHigh, low, lowLow;
        int alarmValue;
    } cases[] = {
        {code::CData, 0, 7, "模入量", "AI-1-7", "AI-1-7 描述", 1, 3, 4, "紧急", 80, 90, 20, 10, -1},
        {code::CData, 2, 8, "热电阻", "RT-8", "RT-8 描述", 1, 0, 1, "", 5, 6, -1, -2, -1}, // level 5
        {code::CData, 3, 2, "模出量", "AO-2", "AO-2 描述", 1, 6, 0, "--", 0, 0, 0, 0, -1},
        {code::CData, 6, 3, "数值量", "AM-3", "AM-3 描述", 1, 0, 2, "次急", 7.5, 8.5, 1.5, 0.5, -1},
        {code::CData, 4, 4, "", "OBJ", "", 0, 0, 0, "", 0, 0, 0, 0, 0}, // a data object on a DI point
        {code::CData, 1, 9, "热电偶", "OBJ", "", 0, 0, 0, "", 0, 0, 0, 0, 0}, // no record
        {code::CSwitch, 4, 4, "开入量", "DI-4", "DI-4 描述", 1, 9, 1, "特急", 0, 0, 0, 0, 1},
        {code::CSwitch, 5, 5, "开出量", "DO-5", "DO-5 描述", 1, 11, 6, "--", 0, 0, 0, 0, 0},
        {code::CSwitch, 7, 6, "逻辑量", "DM-6", "DM-6 描述", 1, 0, 8, "普通", 0, 0, 0, 0, 1},
        {code::CSwitch, 7, 99, "逻辑量", "", "", 0, 0, 0, "", 0, 0, 0, 0, 0}, // no record, no object name
        {code::CSwitch, 0, 7, "", "", "", 0, 0, 0, "", 0, 0, 0, 0, 0},       // a switch on an AI point
    };
    for (const auto& c : cases) {
        const auto object = Object(c.typeCode, c.kind, 1, c.number, "OBJ");
        const std::optional<ui::PointInfo> found = ObjectPointInfo(db, *object);
        // Names the row in each failure message, as all rows share the same expectations.
        SCOPED_TRACE(std::to_string(c.typeCode) + " kind " + std::to_string(c.kind) + " #" + std::to_string(c.number));
        // A missing record still has to give a value with mostly blank fields. ASSERT ends the
        // test here, so the empty optional is not dereferenced below.
        ASSERT_TRUE(found.has_value());
        const ui::PointInfo& i = *found;
        EXPECT_EQ(i.dataType, c.type);
        EXPECT_EQ(i.pointName, c.name);
        EXPECT_EQ(i.description, c.description);
        EXPECT_EQ(i.station, c.station);
        EXPECT_EQ(i.card, c.card);
        EXPECT_EQ(i.alarmGroup, c.group);
        EXPECT_EQ(i.alarmLevel, c.level);
        // Exact comparison of doubles works because the limits, such as 7.5 and 0.5, have exact
        // binary forms.
        EXPECT_EQ(i.highLimit, c.high);
        EXPECT_EQ(i.highHighLimit, c.highHigh);
        EXPECT_EQ(i.lowLimit, c.low);
        EXPECT_EQ(i.lowLowLimit, c.lowLow);
        EXPECT_EQ(i.alarmValue, c.alarmValue);
    }
    // Kind 0, station 1 and number 7 would match AI-1-7, so it is the object's type alone that
    // gives nothing here.
    EXPECT_EQ(ObjectPointInfo(db, *Object(code::CText, 0, 1, 7, "T")), std::nullopt) << "only data and switch";
}

QString Field(const CPointInfoDlg& d, int id)
{
    return d.ControlText(id);
}

TEST_F(PelmonPointInfo, TheDialogShowsItsLabelsAndFields)
{
    CPointInfoDlg dlg;
    // The object's own name is empty, so "AI-1-7" in field 1005 can only come from the record.
    dlg.info = *ObjectPointInfo(db, *Object(code::CData, 0, 1, 7, ""));
    // The dialog is not run modally in this test, so initialisation is called by hand, after info
    // has been set for it to show.
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), "点信息");
    QStringList labels;
    for (auto* l : dlg.findChildren<QLabel*>())
        labels << l->text();
    for (const char* t : {"点名：", "描述：", "数据类型：", "站号：", "卡件号：", "报警组号：", "报警级别：",
                          "报警上限：", "报警上上限：", "报警下限：", "报警下下限：", "报警值："})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(t))) << t;
    QStringList boxes;
    for (auto* g : dlg.findChildren<QGroupBox*>()) {
        boxes << g->title();
        EXPECT_TRUE(g->isEnabled()) << g->title().toStdString();
    }
    // Compares the whole list, so an extra, missing or reordered group box fails; the labels above
    // are merely looked up one by one.
    EXPECT_EQ(boxes, (QStringList{"点信息：", "模拟量报警：", "开关量报警："}));
    // Whole limits appear without decimals (80 gives "80"), and the analogue point's alarm value
    // appears as "-1".
    const std::pair<int, const char*> fields[] = {
        {1005, "AI-1-7"}, {1006, "AI-1-7 描述"}, {1007, "模入量"}, {1008, "1"},  {1009, "3"},  {1010, "4"},
        {1011, "紧急"},   {1012, "80"},          {1013, "90"},     {1014, "20"}, {1015, "10"}, {1016, "-1"},
    };
    for (const auto& [id, text] : fields)
        EXPECT_EQ(Field(dlg, id), QString::fromUtf8(text)) << id;
    // Buttons are found by object name, which is their id written in decimal.
    for (int id : {ui::IDOK, ui::IDCANCEL})
        EXPECT_NE(dlg.findChild<QWidget*>(QString::number(id)), nullptr) << id;
}

TEST_F(PelmonPointInfo, RightClickWalkGoesOnAfterOkAndStopsAtCancel)
{
    // Two data objects over a text, then a switch: every object is asked (its rectangle refreshed).
    const graphics::DrawObjectList objects = {Object(code::CData, 0, 1, 7, "A"), Object(code::CText, 0, 1, 7, "T"),
                                              Object(code::CData, 3, 1, 2, "B"), Object(code::CSwitch, 7, 1, 6, "C")};
    // Four objects need at most three answers, because the text opens no dialog. A dialog closed
    // with Cancel still counts as shown: answers OK, Cancel give two names.
    const struct {
        std::vector<bool> answers; // OK per dialog
        std::vector<std::string> shown;
        bool walkedToTheEnd;
    } cases[] = {
        {{true, true, true}, {"AI-1-7", "AO-2", "DM-6"}, true},
        {{true, false}, {"AI-1-7", "AO-2"}, false},
        {{false}, {"AI-1-7"}, false},
    };
    for (const auto& c : cases) {
        QWidget owner;
        ui::test::ModalScript script;
        std::vector<std::string> shown;
        for (bool ok : c.answers)
            script.Then([&shown, ok](QWidget& w) {
                // A cast to a reference throws std::bad_cast if some other dialog is open, so a
                // wrong dialog cannot pass unnoticed.
                auto& d = dynamic_cast<CPointInfoDlg&>(w);
                shown.push_back(d.ControlText(kPointNameId).toStdString());
                if (ok)
                    d.accept();
                else
                    d.reject();
            });
        int asked = 0;
        const PointInfoWalk walk = ShowPointInfoAt(&owner, db, objects, [&asked](graphics::CDraw&) {
            ++asked;
            return true;
        });
        EXPECT_EQ(walk.cancelled, !c.walkedToTheEnd);
        EXPECT_EQ(walk.shown, static_cast<int>(c.shown.size()));
        EXPECT_EQ(shown, c.shown);
        // No answer may be left over, which would mean fewer dialogs than planned.
        EXPECT_EQ(script.Left(), 0u);
        if (c.walkedToTheEnd) {
            // Four rather than three: the text is hit-tested as well, though it has nothing to
            // show.
            EXPECT_EQ(asked, 4);
        }
    }
    // Objects the hit test refuses show nothing.
    QWidget owner;
    // No script is prepared here, so the walk has to return without opening a dialog, and an empty
    // walk must not count as cancelled.
    const PointInfoWalk none = ShowPointInfoAt(&owner, db, objects, [](graphics::CDraw&) { return false; });
    EXPECT_EQ(none.shown, 0);
    EXPECT_FALSE(none.cancelled);
}

} // namespace
} // namespace dcs::station::pelmonb
