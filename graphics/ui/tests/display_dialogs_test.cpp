// The display objects' dialogs driven offscreen through their widgets: the point browse dialog's
// stations, kinds and filters; the colour-band dialogs; the data, bar, alarm, time format,
// conditional pop-up, pop-up window and pointer dialogs (preset, OK, Cancel and refusals); and the
// texts of each dialog against one table.
#include "graphics/model/alarm_window.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/data_object.h"
#include "graphics/model/picture_file.h"
#include "graphics/ui/alarm_config_dlg.h"
#include "graphics/ui/analog_colour_band_dlg.h"
#include "graphics/ui/bar_dlg.h"
#include "graphics/ui/cond_pop_set_dlg.h"
#include "graphics/ui/data_prop_dlg.h"
#include "graphics/ui/database_browse_dlg.h"
#include "graphics/ui/pointer_dlg.h"
#include "graphics/ui/popup_window_dlg.h"
#include "graphics/ui/tests/dialog_fixture.h"
#include "graphics/ui/time_format_dlg.h"
#include "graphics/ui/window_property_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

// Builds a point record of any type that can be default-constructed and has the four members set
// here. The other members keep T's defaults, so a test must not count on them. The result is a
// shared_ptr because that is what the point lists of PointDatabase are given.
template <class T>
std::shared_ptr<T> MakePoint(int station, int number, const std::string& tag, const std::string& description)
{
    auto p = std::make_shared<T>();
    p->m_station = station;
    p->m_pointNumber = number;
    p->m_tag = tag;
    p->m_description = description;
    return p;
}

// Stations 1, 2 and 50; "AI-1" on stations 1 and 2 with other numbers; outputs and digital points.
PointDatabase SampleDatabase()
{
    PointDatabase db;
    // Stations are nodes of their own, apart from the points, and the browser tests get their
    // station numbers from StationNumbersOf(db). Station 50 is the one expected to be listed as
    // "外部数据" instead of by number.
    for (int s : {1, 2, 50}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
    }
    // The order of these lines matters to the tests that choose by row: among station 1's AI
    // points, row 0 is AI-1 (number 11) and row 1 is AI-2 (number 12).
    db.listDataAI.AddTail(MakePoint<CDataAI>(1, 11, "AI-1", "一号温度"));
    db.listDataAI.AddTail(MakePoint<CDataAI>(1, 12, "AI-2", "二号温度"));
    // This repeats the tag of number 11 on another station with its own number and description. A
    // lookup by tag alone would stop at 11, while one by station and tag gives 21.
    db.listDataAI.AddTail(MakePoint<CDataAI>(2, 21, "AI-1", "乙站温度"));
    db.listDataAI.AddTail(MakePoint<CDataAI>(50, 51, "EX-1", "外部温度"));
    db.listDataAO.AddTail(MakePoint<CDataAO>(1, 31, "AO-1", "阀位"));
    db.listDataDI.AddTail(MakePoint<CDataDI>(1, 41, "DI-1", "泵运行"));
    db.listDataDO.AddTail(MakePoint<CDataDO>(1, 42, "DO-1", "泵启动"));
    // Group names for the alarm dialog. Its box puts "所有组" at 0, so group 1 is "锅炉" and group 2 is
    // "汽机".
    db.headerStrings = {"锅炉", "汽机"};
    return db;
}

// Returns the row texts in list order, so one comparison checks content, order and count together.
// The list must not be null.
std::vector<QString> Items(const QListWidget* list)
{
    std::vector<QString> out;
    for (int k = 0; k < list->count(); ++k)
        out.push_back(list->item(k)->text());
    return out;
}

// Chooses a station by its shown text, which for station 50 is "外部数据". ASSERT_EQ leaves this
// helper only, so when the text is missing or doubled the failure is recorded and the calling test
// runs on with its station unchanged. The return type must stay void for ASSERT_EQ to compile.
void SelectStation(CDatabaseBrowseDlg& dialog, const QString& text)
{
    const auto found = dialog.stationList()->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    dialog.stationList()->setCurrentItem(found[0]);
}

// Three browsers run one after another on the same state, each opening on what the last OK left
// there. The numbers bound are 11, then 21, then 51, so a stale or mixed-up station shows at once.
TEST(DatabaseBrowse, StationFiftyIsExternalDataAndATagBindsItsOwnStation)
{
    const PointDatabase db = SampleDatabase();
    const std::vector<int> stations = StationNumbersOf(db);
    // The browser writes its choice back into this object on OK, so it has to outlive the dialogs.
    BrowseState state;
    state.station = 2;
    state.kind = point_kind::AI;
    state.tag = "AI-1";
    state.kindFilter = kind_filter::All;
    CDatabaseBrowseDlg dialog(state, db, stations, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "数据库浏览：");
    EXPECT_EQ(Items(dialog.stationList()), (std::vector<QString>{"1", "2", "外部数据"}));
    // Row 1 is station 2, since the rows are 1, 2 and the external station. The preset must also
    // select the tag within that station: its list has a single entry, so AI-1 is row 0 there.
    EXPECT_EQ(dialog.stationList()->currentRow(), 1);
    EXPECT_EQ(Items(dialog.pointList()), (std::vector<QString>{"AI-1 乙站温度"}));
    EXPECT_EQ(dialog.pointList()->currentRow(), 0);
    EXPECT_EQ(text(dialog, "description"), "乙站温度");

    // Picking a station empties the list until a kind is clicked.
    SelectStation(dialog, "1");
    EXPECT_TRUE(Items(dialog.pointList()).empty());
    click(dialog, "kind0");
    EXPECT_EQ(Items(dialog.pointList()), (std::vector<QString>{"AI-1 一号温度", "AI-2 二号温度"}));
    // Listing a kind chooses no point, so each OK below needs a row set first.
    EXPECT_EQ(dialog.pointList()->currentRow(), -1);
    dialog.pointList()->setCurrentRow(0);
    click(dialog, "ok");
    EXPECT_EQ(state.station, 1);
    EXPECT_EQ(state.number, 11);
    EXPECT_EQ(state.tag, "AI-1");

    // The same tag on station 2 binds station 2's point, not the first "AI-1" of the list.
    CDatabaseBrowseDlg second(state, db, stations, nullptr);
    second.show();
    SelectStation(second, "2");
    click(second, "kind0");
    // The state still holds AI-1 from station 1 at this moment. Row 0 now means station 2's AI-1,
    // and the number must change from 11 to 21 although the tag stays the same.
    second.pointList()->setCurrentRow(0);
    click(second, "ok");
    EXPECT_EQ(state.station, 2);
    EXPECT_EQ(state.number, 21);

    // External data comes back as 50.
    CDatabaseBrowseDlg third(state, db, stations, nullptr);
    third.show();
    // The row's text is not a number here, so the dialog has to turn it back into station 50 on
    // OK.
    SelectStation(third, "外部数据");
    click(third, "kind0");
    third.pointList()->setCurrentRow(0);
    click(third, "ok");
    EXPECT_EQ(state.station, 50);
    EXPECT_EQ(state.tag, "EX-1");
    EXPECT_EQ(state.number, 51);
}

// A preset with kind -1 lists no points even though station 1 has some. The clicks then choose
// AI-2 in the dialog alone, and Cancel must leave tag, kind and station at "X", -1 and 1.
TEST(DatabaseBrowse, CancelRestoresThePresetAndKindMinusOneListsNothing)
{
    const PointDatabase db = SampleDatabase();
    const std::vector<int> stations = StationNumbersOf(db);
    BrowseState state;
    state.station = 1;
    state.kind = -1;
    state.tag = "X";
    CDatabaseBrowseDlg dialog(state, db, stations, nullptr);
    dialog.show();
    EXPECT_TRUE(Items(dialog.pointList()).empty());
    click(dialog, "kind0");
    dialog.pointList()->setCurrentRow(1);
    click(dialog, "cancel");
    EXPECT_EQ(state.tag, "X");
    EXPECT_EQ(state.kind, -1);
    EXPECT_EQ(state.station, 1);
}

// A browser opened on a point not yet set (a row's first browse, a second page's point): the first
// station's points of the kind are listed at once and stay listed when the station list takes the
// keyboard. OK with no point chosen says so and binds nothing; Cancel then leaves the preset.
TEST(DatabaseBrowse, APointNotYetSetOpensListedAndOkWithoutAPointBindsNothing)
{
    const PointDatabase db = SampleDatabase();
    const std::vector<int> stations = StationNumbersOf(db);
    BrowseState state;
    state.kind = point_kind::DI;
    state.kindFilter = kind_filter::Digital;
    CDatabaseBrowseDlg dialog(state, db, stations, nullptr);
    dialog.show();
    dialog.activateWindow();
    dialog.stationList()->setFocus();
    // Activation and focus changes reach the widgets as events. Without this pass the checks could
    // run before the station list has taken the keyboard, and would say nothing about the points
    // staying listed.
    QApplication::processEvents();
    EXPECT_EQ(dialog.stationList()->currentRow(), 0);
    EXPECT_EQ(Items(dialog.pointList()), (std::vector<QString>{"DI-1 泵运行"}));
    EXPECT_EQ(dialog.pointList()->currentRow(), -1);

    QString told;
    // The handler has to be armed before the click, because the click does not return until the
    // message box is closed. The timer fires inside the box's own event loop. Capturing `told` by
    // reference is sound for the same reason: this frame is still alive while the handler runs.
    whenShown([&told](QWidget& box) {
        told = static_cast<QMessageBox&>(box).text();
        // Closing the box ends its event loop and lets the click on "ok" return. Without it the
        // test would hang.
        static_cast<QMessageBox&>(box).accept();
    });
    click(dialog, "ok");
    EXPECT_EQ(told, kNoPointChosen);
    EXPECT_TRUE(dialog.isVisible()) << "the browser stays open";
    EXPECT_EQ(state.kind, point_kind::DI);
    EXPECT_EQ(state.tag, "");
    // Station 0 is the unset value the state came with. The browser shows station 1's points, but
    // that must not reach the state while OK is refused.
    EXPECT_EQ(state.station, 0);
    dialog.pointList()->setCurrentRow(0);
    click(dialog, "ok");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state.station, 1);
    EXPECT_EQ(state.number, 41);
    EXPECT_EQ(state.tag, "DI-1");
}

// Opens one browser for each case and compares the nine kind buttons with a row of flags. The
// button ids 0 to 8 follow the order AI, TC, RT, AO, DI, DO, AM, DM, TM.
TEST(DatabaseBrowse, FiltersEnableTheirKinds)
{
    const PointDatabase db = SampleDatabase();
    const std::vector<int> stations = StationNumbersOf(db);
    struct Case {
        int filter;
        bool outputsOnly;
        int kind;
        std::array<bool, 9> enabled; // AI TC RT AO DI DO AM DM TM
    };
    // Analog enables ids 0 to 3, 6 and 8, and Digital enables 4, 5, 7 and 8, so TM (8) belongs to
    // both. With outputsOnly the preset kind decides instead of the filter: the last row has the
    // Analog filter, yet DO (5) is the one button left enabled.
    const Case cases[] = {
        {kind_filter::Analog, false, 0, {true, true, true, true, false, false, true, false, true}},
        {kind_filter::Digital, false, 4, {false, false, false, false, true, true, false, true, true}},
        {kind_filter::All, false, 0, {true, true, true, true, true, true, true, true, true}},
        {kind_filter::Analog, true, 3, {false, false, false, true, false, false, false, false, false}},
        {kind_filter::Analog, true, 5, {false, false, false, false, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        // A fresh state for each case keeps the tag and kind of one browser from presetting the
        // next.
        BrowseState state;
        state.station = 1;
        state.kind = c.kind;
        state.kindFilter = c.filter;
        state.outputsOnly = c.outputsOnly;
        CDatabaseBrowseDlg dialog(state, db, stations, nullptr);
        dialog.show();
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(dialog.kinds()->button(k)->isEnabled(), c.enabled[static_cast<std::size_t>(k)])
                << c.filter << "/" << c.outputsOnly << "/" << c.kind << " kind " << k;
        // With a single kind enabled the user has nothing to switch to, so that kind has to be
        // checked from the start.
        if (c.outputsOnly) {
            EXPECT_TRUE(dialog.kinds()->button(c.kind)->isChecked());
        }
    }
}

// Makes each dialog in turn, gathers the texts of its labels, buttons and group boxes, and looks
// up the expected ones. The check is for presence: further texts on a dialog do not fail it, and
// entries of combo boxes or contents of edits are not gathered.
TEST(DisplayDialogTexts, CaptionsAndLabels)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    // dialog, its title, texts that must be shown on it
    struct Row {
        // A maker instead of a finished dialog, so that each one is built in its own turn of the
        // loop and destroyed at the end of it.
        std::function<std::unique_ptr<QDialog>()> make;
        QString title;
        std::vector<QString> texts;
    };
    // The makers capture these by reference, so they must be declared before the table and live as
    // long as it does.
    BandDialogData bands;
    DataDialogData data;
    BarDialogData bar;
    AlarmDialogData alarm;
    TimeFormatData time;
    CondPopSetData condPop;
    PopupWindowData window;
    PointerDialogData pointer;
    BrowseState browse;
    const std::vector<int> stations{1};
    const Row rows[] = {
        {[&] { return std::make_unique<CDatabaseBrowseDlg>(browse, db, stations); }, "数据库浏览：",
         {"变量站号：", "变量类型", "可选变量：", "所选变量描述：", "模入量", "热电偶", "热电阻", "模出量", "开入量", "开出量",
          "数值量", "逻辑量", "时间量", "确定", "取消"}},
        {[&] { return std::make_unique<CAnalogForeColorDlg>(bands, answers.services(), db); }, "模拟量前景颜色：",
         {"变量值", "对应边框色", "对应变量点名：", "?"}},
        {[&] { return std::make_unique<CAnalogFillColorDlg>(bands, answers.services(), db); }, "模拟量填充色:",
         {"变量值", "对应填充色:", "连接变量:", "?"}},
        {[&] { return std::make_unique<CDataPropDlg>(data, answers.services(), db); }, "动态数据点属性:",
         {"连接数据点:", "?", "数据格式：", "显示单位", "修改显示文字颜色", "修改显示背景颜色", "修改字体...", "文字透明"}},
        {[&] { return std::make_unique<CBarDlg>(bar, answers.services(), db); }, "棒图对话框：",
         {"连接数据点名：", "显示方向：", "垂直向上", "水平向右", "垂直向下", "水平向左", "前景色：", "背景色：", "最小填充值：",
          "最大填充值：", "最小值：", "最大值：", "改变棒图颜色：", "改变棒图填充色"}},
        {[&] { return std::make_unique<CAlarmConfigDlg>(alarm, db); }, "报警配置：",
         {"背景色：", "报警色：", "恢复色：", "优先级：", "普通", "次急", "紧急", "特急", "站：", " 组：", "显示条目", "点名",
          "描述", "当前值", "报警状态", "报警值", "报警时间"}},
        {[&] { return std::make_unique<CTimeFormatDlg>(time, answers.services()); }, "时间格式:",
         {"选择时间格式:", "修改字体...", "字体透明"}},
        {[&] { return std::make_unique<CCondPopSetDlg>(condPop, db); }, "满足条件弹出对话框：",
         {"连接点：", "连接点名：", "满足条件：", "=0", "=1"}},
        {[&] { return std::make_unique<CPopupWindowDlg>(window, answers.services(), WindowFileChooser{}); },
         "弹出窗口属性：", {"弹出窗口名称：", "窗口位置：", "X方向", "Y方向", "窗口大小：", "?"}},
        {[&] { return std::make_unique<CPointerDlg>(pointer, answers.services(), db); }, "指针对话框",
         {"连接变量：", "最大值：", "最小值：", "最大移动距离：", "由左至右", "由上至下", "由右至左", "由下至上"}},
    };
    for (const Row& row : rows) {
        auto dialog = row.make();
        EXPECT_EQ(dialog->windowTitle(), row.title);
        // findChildren searches the whole tree under the dialog, so widgets nested in group boxes
        // are found too. The dialogs are never shown; their texts exist from construction.
        std::vector<QString> shown;
        for (const auto* label : dialog->findChildren<QLabel*>())
            shown.push_back(label->text());
        for (const auto* button : dialog->findChildren<QAbstractButton*>())
            shown.push_back(button->text());
        for (const auto* box : dialog->findChildren<QGroupBox*>())
            shown.push_back(box->title());
        // The match is exact, so a full-width "：" differs from ":" and the leading blank of " 组："
        // counts.
        for (const QString& t : row.texts)
            EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end())
                << row.title.toStdString() << ": " << t.toStdString();
    }
}

// Follows five colour rows through preset, a refused OK, an accepted OK and a cancelled second
// dialog. A row keeps a colour index and a limit; the colour itself is filled in from the index on
// OK.
TEST(AnalogColourBands, RowsPresetOkTakesColoursAndDataOwnerRetitles)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    BandDialogData d;
    // Row 3 has index -1, meaning no colour chosen, and must come back as colour 0 with its index
    // still -1. Row 0 keeps index 9 and gives 0x0000FF.
    d.indices = {9, 10, 12, -1, 0};
    d.values = {1.5, 2.5, 3.5, 4.5, 5.5};
    d.ownerType = kDataObjectOwnerType;
    {
        // The inner scope destroys the dialog before `d` is read and handed to the next ones.
        CAnalogFillColorDlg dialog(d, answers.services(), db);
        dialog.show();
        EXPECT_EQ(dialog.colourColumn()->text(), "文字背景色");
        EXPECT_EQ(dialog.combo(0)->currentIndex(), 9);
        EXPECT_EQ(text(dialog, "value2"), "3.5");
        // One limit that is not a number makes OK record a single refusal and leave the dialog
        // open. The next OK succeeds with 7.25.
        type(dialog, "value4", "abc");
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(answers.refusals.size(), 1u);
        type(dialog, "value4", "7.25");
        // Row 1 moves from index 10 to 11, so the colour expected after OK is 0x00FFFF.
        dialog.combo(1)->setCurrentIndex(11);
        click(dialog, "ok");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(d.colours[0], 0x0000FFu);
    EXPECT_EQ(d.colours[1], 0x00FFFFu);
    EXPECT_EQ(d.indices[1], 11);
    EXPECT_EQ(d.colours[3], 0u) << "a row without a colour gives 0";
    EXPECT_EQ(d.indices[3], -1);
    EXPECT_EQ(d.values[4], 7.25);

    // The column title depends on the owner type at construction: `fore` is built while it is the
    // data object's type and says "文字颜色", and `plain` is built after the change to 0 and says
    // "对应边框色".
    CAnalogForeColorDlg fore(d, answers.services(), db);
    EXPECT_EQ(fore.colourColumn()->text(), "文字颜色");
    d.ownerType = 0;
    CAnalogForeColorDlg plain(d, answers.services(), db);
    EXPECT_EQ(plain.colourColumn()->text(), "对应边框色");
    plain.show();
    // Both edits are made in the dialog alone. After Cancel row 0 must still hold index 9 and
    // limit 1.5.
    plain.combo(0)->setCurrentIndex(0);
    type(plain, "value0", "99");
    click(plain, "cancel");
    EXPECT_EQ(d.indices[0], 9);
    EXPECT_EQ(d.values[0], 1.5);
}

// Follows the number format both ways: "%5.4f" in the object is shown as "5.4", and "6.2" typed by
// the user is stored as "%6.2f". On the way it opens the point browser and the colour bands from
// the dialog's own buttons.
TEST(DataDialog, PresetOkAndTheFormatRule)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    CData object(0, 0, LogFont{}, "Arial", 0, 0xFFFFFF, "%5.4f");
    PresetDataDialog(object, object.dialog);
    // A reference to the dialog data kept inside the object. OK fills this data, and
    // ApplyDataDialog then carries it over to the object's own members.
    DataDialogData& d = object.dialog;
    CDataPropDlg dialog(d, answers.services(), db);
    dialog.show();
    EXPECT_EQ(text(dialog, "format"), "5.4");
    EXPECT_EQ(text(dialog, "pointName"), "AI-001");
    EXPECT_TRUE(child<QCheckBox>(dialog, "transparent")->isChecked());
    // The edit takes width and precision, not a whole format string. A text that brings its own
    // conversions must be refused with kFormatRefused, and the dialog must stay open.
    type(dialog, "format", "5.4f%s%n");
    click(dialog, "ok");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(answers.refusals.size(), 1u);
    EXPECT_EQ(answers.refusals[0], kFormatRefused);
    type(dialog, "format", "6.2");
    click(dialog, "showUnit");
    // Handlers are armed one at a time, each just before its click. Each takes the first modal
    // dialog it sees, so two armed together would both act on the browser and none on the colour
    // bands.
    whenShown([](QWidget& point) {
        EXPECT_EQ(point.windowTitle(), "数据库浏览：");
        auto& browse = static_cast<CDatabaseBrowseDlg&>(point);
        // No station or kind is clicked first, so the browser must open with station 1's AI points
        // listed. Row 1 is AI-2, number 12.
        browse.pointList()->setCurrentRow(1);
        click(point, "ok");
    });
    click(dialog, "browse");
    EXPECT_EQ(text(dialog, "pointName"), "AI-2");
    whenShown([](QWidget& bands) {
        EXPECT_EQ(bands.windowTitle(), "模拟量前景颜色：");
        EXPECT_EQ(child<QLabel>(bands, "colourColumn")->text(), "文字颜色");
        // The limit typed here is expected back as textBands.limits[0], and accepting the band
        // dialog is what turns textBands.on to 1.
        type(bands, "value0", "40");
        click(bands, "ok");
    });
    click(dialog, "textBands");
    click(dialog, "ok");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ApplyDataDialog(d, object);
    EXPECT_EQ(object.valueFormat, "%6.2f");
    EXPECT_EQ(object.showUnit, 1);
    EXPECT_EQ(object.pointName, "AI-2");
    EXPECT_EQ(object.pointNumber, 12);
    EXPECT_EQ(object.textBands.on, 1);
    EXPECT_EQ(object.textBands.limits[0], 40.0);
}

// Goes through EditProperties, which runs the dialog to its end and returns false on Cancel. The
// handler changes the format and clicks the transparent box, and neither may reach the object.
TEST(DataDialog, CancelLeavesTheObject)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    CData object(0, 0, LogFont{}, "Arial", 0, 0xFFFFFF, "%5.4f");
    whenShown([](QWidget& dialog) {
        type(dialog, "format", "3.1");
        click(dialog, "transparent");
        click(dialog, "cancel");
    });
    EXPECT_FALSE(object.EditProperties(dialogs));
    EXPECT_EQ(object.valueFormat, "%5.4f");
    EXPECT_EQ(object.transparent, 1);
}

// The colour indices 9 and 15 are turned into 0x0000FF and 0xFFFFFF on OK. Fill values are whole
// numbers from 0 to 100, while the value range takes 250.
TEST(BarDialog, PresetOkRangesAndCancel)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    BarDialogData d;
    d.barIndex = 9;
    d.backgroundIndex = 15;
    d.direction = 0;
    d.maxFill = 100;
    d.maxValue = 1.0;
    d.pointName = "AI-1";
    {
        CBarDlg dialog(d, answers.services(), db);
        dialog.show();
        EXPECT_TRUE(child<QRadioButton>(dialog, "direction0")->isChecked());
        EXPECT_EQ(text(dialog, "maxFill"), "100");
        // One above the top of the range, so this tests the limit itself. The 100 already in
        // maxFill is accepted by the later OK, so the upper end is included.
        type(dialog, "minFill", "101");
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(answers.refusals.size(), 1u);
        EXPECT_EQ(answers.refusals[0], "请输入 0 到 100 之间的整数。");
        type(dialog, "minFill", "10");
        type(dialog, "maxValue", "250");
        click(dialog, "direction3");
        click(dialog, "ok");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(d.minFill, 10);
    EXPECT_EQ(d.maxValue, 250.0);
    EXPECT_EQ(d.direction, 3);
    EXPECT_EQ(d.bar, 0x0000FFu);
    EXPECT_EQ(d.background, 0xFFFFFFu);

    // Opens on the accepted data, where minFill is 10, and must leave it at 10 after Cancel.
    CBarDlg again(d, answers.services(), db);
    again.show();
    type(again, "minFill", "50");
    click(again, "cancel");
    EXPECT_EQ(d.minFill, 10);
}

// Edits one alarm window three times. Filter 0 stands for all stations or groups, the first row of
// each box; any other group filter counts from 1, so 2 shows "汽机".
TEST(AlarmDialog, StoredFiltersStayChosen)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    CAlarm a({0, 0, 600, 200});
    a.stationFilter = 2;
    a.groupFilter = 2;
    whenShown([](QWidget& dialog) {
        auto& d = static_cast<CAlarmConfigDlg&>(dialog);
        // Station numbers are shown padded with blanks, so the text to compare is "  2" and not
        // "2".
        EXPECT_EQ(d.stationBox()->currentText(), "  2");
        EXPECT_EQ(d.groupBox()->currentText(), "汽机");
        EXPECT_EQ(d.stationBox()->itemText(0), "所有站");
        EXPECT_EQ(d.groupBox()->itemText(0), "所有组");
        click(dialog, "priority2");
        // The columns start switched on, so one click switches column 1 off and gives {1, 0, 1, 1,
        // 1, 1}.
        click(dialog, "column1");
        click(dialog, "ok");
    });
    ASSERT_TRUE(a.EditProperties(dialogs));
    EXPECT_EQ(a.stationFilter, 2);
    EXPECT_EQ(a.groupFilter, 2);
    EXPECT_EQ(a.priority, 2);
    EXPECT_EQ(a.columns, (std::array<int, 6>{1, 0, 1, 1, 1, 1}));

    whenShown([](QWidget& dialog) {
        auto& d = static_cast<CAlarmConfigDlg&>(dialog);
        // Choosing the first row must bring the station filter from 2 back to 0.
        d.stationBox()->setCurrentIndex(0);
        click(dialog, "ok");
    });
    ASSERT_TRUE(a.EditProperties(dialogs));
    EXPECT_EQ(a.stationFilter, 0);

    whenShown([](QWidget& dialog) {
        click(dialog, "priority0");
        click(dialog, "cancel");
    });
    EXPECT_FALSE(a.EditProperties(dialogs));
    EXPECT_EQ(a.priority, 2);
}

// Opens the clock's dialog twice, first cancelled and then accepted, and then a dialog whose
// stored index is outside the list. The face name must still be "Arial" at the end although the
// font chooser answered "宋体".
TEST(TimeFormatDialog, IndexFontAndCancel)
{
    Answers answers;
    answers.font.faceName = "宋体";
    answers.font.height = -20;
    const PointDatabase db{};
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    CClock clock({0, 0, 10, 10}, 0, 0, LogFont{}, "Arial", "", 0, 0);
    // A font picked in a cancelled opening is not applied by a later OK.
    whenShown([](QWidget& dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, "format")->currentText(), "时:分:秒");
        click(dialog, "chooseFont");
        click(dialog, "cancel");
    });
    EXPECT_FALSE(clock.EditProperties(dialogs));
    // A handler serves one dialog and then stops its timer, so the second opening needs a new one.
    whenShown([](QWidget& dialog) {
        child<QComboBox>(dialog, "format")->setCurrentIndex(1);
        click(dialog, "transparent");
        click(dialog, "ok");
    });
    ASSERT_TRUE(clock.EditProperties(dialogs));
    EXPECT_EQ(clock.faceName, "Arial");
    EXPECT_EQ(clock.format, "%Y-%m-%d, %a");
    EXPECT_EQ(clock.formatIndex, 1);
    EXPECT_EQ(clock.transparent, 0);

    TimeFormatData none;
    // Index 9 matches no entry, so the list shows nothing chosen and OK stores -1.
    none.formatIndex = 9;
    CTimeFormatDlg dialog(none, answers.services());
    dialog.show();
    click(dialog, "ok");
    EXPECT_EQ(none.formatIndex, -1);
}

// Covers the two steps of a conditional pop-up: first the point and its condition, then the window
// file with its place and size. A real picture file is written first, because choosing a window
// reads the size from the file's header.
TEST(CondPopDialogs, PointConditionThenWindow)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cond_pop_dialog_test";
    // An existing folder is accepted here, and the stream below truncates the file, so remains of
    // an earlier run do not matter.
    std::filesystem::create_directories(dir);
    PictureHeader header;
    header.marker = 4321;
    header.properties.width = 400;
    header.properties.height = 300;
    const Bytes bytes = StorePicture(header, {});
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before a dialog opens it. Binary mode keeps the bytes as StorePicture made them.
    std::ofstream(dir / "pump.wnd", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    CondPopSetData set;
    set.browse.station = 1;
    set.browse.kind = point_kind::DI;
    set.condition = 0;
    {
        CCondPopSetDlg dialog(set, db);
        dialog.show();
        EXPECT_TRUE(child<QRadioButton>(dialog, "condition0")->isChecked());
        whenShown([](QWidget& point) {
            auto& browse = static_cast<CDatabaseBrowseDlg&>(point);
            // These are the kinds the Digital filter leaves out: the pop-up condition is =0 or =1.
            for (int k : {0, 1, 2, 3, 6})
                EXPECT_FALSE(browse.kinds()->button(k)->isEnabled()) << k;
            for (int k : {4, 5, 7, 8})
                EXPECT_TRUE(browse.kinds()->button(k)->isEnabled()) << k;
            browse.pointList()->setCurrentRow(0);
            click(point, "ok");
        });
        click(dialog, "browse");
        EXPECT_EQ(text(dialog, "pointName"), "DI-1");
        click(dialog, "condition1");
        click(dialog, "ok");
    }
    EXPECT_EQ(set.condition, 1);
    EXPECT_EQ(set.browse.tag, "DI-1");
    {
        // Reopens on condition 1, switches to 0 and cancels, so the stored condition must still be
        // 1.
        CCondPopSetDlg dialog(set, db);
        dialog.show();
        click(dialog, "condition0");
        click(dialog, "cancel");
    }
    EXPECT_EQ(set.condition, 1);

    PopupWindowData w;
    w.x = 60;
    w.y = 20;
    // The size starts at 1 by 2 so that the 400 by 300 seen later can come only from the chosen
    // file.
    w.width = 1;
    w.height = 2;
    // The marker is global, so it is cleared first; the 4321 checked below must then come from
    // this choice.
    g_pictureMarker = 0;
    {
        CPopupWindowDlg dialog(w, answers.services(), [&](QWidget*) { return std::optional(dir / "pump.wnd"); });
        dialog.show();
        click(dialog, "chooseWindow");
        EXPECT_EQ(text(dialog, "windowName"), "pump.wnd");
        EXPECT_EQ(text(dialog, "width"), "400");
        EXPECT_EQ(text(dialog, "height"), "300");
        // Choosing a file replaces the name and size and leaves the position alone.
        EXPECT_EQ(text(dialog, "x"), "60");
        EXPECT_EQ(g_pictureMarker, 4321);
        // The name has to be a plain file name. One with a folder in front is refused on OK, and
        // the bare name then passes.
        type(dialog, "windowName", "..\\pump.wnd");
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(answers.refusals.size(), 1u);
        type(dialog, "windowName", "pump.wnd");
        click(dialog, "ok");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(w.name, "pump.wnd");
    EXPECT_EQ(w.width, 400);
    EXPECT_EQ(w.height, 300);
    {
        // With an empty chooser there is nothing to call, so the button has to be disabled.
        CPopupWindowDlg dialog(w, answers.services(), WindowFileChooser{});
        dialog.show();
        EXPECT_FALSE(child<QAbstractButton>(dialog, "chooseWindow")->isEnabled());
        type(dialog, "windowName", "other.wnd");
        type(dialog, "x", "5");
        click(dialog, "cancel");
    }
    EXPECT_EQ(w.name, "pump.wnd");
    EXPECT_EQ(w.x, 60);

    CPopupWindowDlg missing(w, answers.services(), [&](QWidget*) { return std::optional(dir / "none.wnd"); });
    missing.show();
    click(missing, "chooseWindow");
    // The refusals add up over all the dialogs of this test, so this is the second one. The file
    // that cannot be opened must also leave the size shown at 400.
    ASSERT_EQ(answers.refusals.size(), 2u);
    EXPECT_EQ(answers.refusals[1], "Fail to Open File");
    EXPECT_EQ(text(missing, "width"), "400");
    std::filesystem::remove_all(dir);
}

// Travel is a whole number from 0 to 500 with the upper end included: 501 is refused and 500
// accepted. Cancel in the second dialog must then leave travel at 500 and the maximum at 1.0.
TEST(PointerDialog, TravelRangeAndDirection)
{
    const PointDatabase db = SampleDatabase();
    Answers answers;
    PointerDialogData d;
    d.travel = 100;
    d.direction = 0;
    d.maxValue = 1.0;
    CPointerDlg dialog(d, answers.services(), db);
    dialog.show();
    EXPECT_TRUE(child<QRadioButton>(dialog, "direction0")->isChecked());
    type(dialog, "travel", "501");
    click(dialog, "ok");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(answers.refusals.size(), 1u);
    EXPECT_EQ(answers.refusals[0], "请输入 0 到 500 之间的整数。");
    type(dialog, "travel", "500");
    click(dialog, "direction2");
    click(dialog, "ok");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(d.travel, 500);
    EXPECT_EQ(d.direction, 2);

    CPointerDlg again(d, answers.services(), db);
    again.show();
    type(again, "travel", "7");
    type(again, "maxValue", "9");
    click(again, "cancel");
    EXPECT_EQ(d.travel, 500);
    EXPECT_EQ(d.maxValue, 1.0);
}

} // namespace
