// The switch's and the curves' dialogs driven offscreen through their widgets: each preset from an
// object, edited, ended with OK (the object then holds what was typed) or Cancel (it holds what it
// held); the packed point dialog opened by "打包点连接", the pen order rule, the division ranges,
// and the texts of the four dialogs against one table.
#include "graphics/model/point_browse.h"
#include "graphics/model/rt_curve.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/xy_curve.h"
#include "graphics/ui/new_rt_curve_dlg.h"
#include "graphics/ui/packed_point_link_dlg.h"
#include "graphics/ui/rt_curve_dlg.h"
#include "graphics/ui/switch_dlg.h"
#include "graphics/ui/tests/dialog_fixture.h"
#include "graphics/ui/xy_curve_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

// The database built here has two stations, 1 and 2, and is handed to every dialog under test.
// Apart from the table of texts, each test follows one path: a Preset function copies a model
// object into dialog data, the dialog edits that data, and after an accepted OK an Apply function
// writes it back to the object. The checks then read the object, including values that Apply
// derives, such as scales and intervals. After Cancel no Apply call is made and the object must
// hold its earlier values.
PointDatabase CurveDatabase()
{
    PointDatabase db;
    for (int s : {1, 2}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
    }
    return db;
}

// Gathers the texts of labels, buttons and group boxes at any depth. QAbstractButton covers push
// buttons, radio buttons and check boxes together. Visibility is not asked for, so texts in a
// hidden group, such as the scale mode of the curve dialog, are found too. The order is by widget
// kind, so callers should search the result and not index it.
std::vector<QString> ShownTexts(const QWidget& dialog)
{
    std::vector<QString> shown;
    for (const auto* label : dialog.findChildren<QLabel*>())
        shown.push_back(label->text());
    for (const auto* button : dialog.findChildren<QAbstractButton*>())
        shown.push_back(button->text());
    for (const auto* box : dialog.findChildren<QGroupBox*>())
        shown.push_back(box->title());
    return shown;
}

TEST(SwitchCurveDialogs, TextsOfEachDialog)
{
    const PointDatabase db = CurveDatabase();
    Answers answers;
    SwitchDialogData s;
    TrendDialogData t;
    RtCurveDialogData r;
    XYCurveDialogData x;
    // A row holds a factory because a QDialog cannot be copied into a table; each dialog is made
    // when its turn comes and destroyed before the next. The data it refers to is declared outside
    // the table and outlives it.
    struct Row {
        std::function<std::unique_ptr<QDialog>()> make;
        QString title;
        std::vector<QString> texts;
    };
    const Row rows[] = {
        {[&] { return std::make_unique<CSwitchDlg>(s, answers.services(), db); }, "开关量输出",
         {"连接类型", "数据点连接", "打包点连接", "连接点名：", "?", "0值输出字符串：", "1值输出字符串：", "修改字体...",
          "文字透明", "确定", "取消"}},
        {[&] { return std::make_unique<CNewRtCurveDlg>(t, answers.services(), db); }, "实时曲线：",
         {"背景色：", "轴线色：", "X轴分割线：", "Y轴分割线：", "曲线一", "曲线二", "曲线三", "曲线四", "连接点", "颜色",
          "下限", "上限", "显示时间长度：", "确定", "取消"}},
        {[&] { return std::make_unique<CRtCurveDlg>(r, answers.services(), db); }, "实时曲线对话框：",
         {"边框：", "轴线：", "背景：", "时间轴分割线：", "数值轴分割线：", "时间轴标度个数：", "数值轴标度个数：", "曲线一",
          "曲线二", "曲线三", "曲线四", "连接点变量", "颜色", "下限", "上限", "时间轴标识格式：", "时", "分", "秒",
          "更新频率：", "时间长度：", "Y坐标属性：", "固定", "自适应", "确定", "取消"}},
        {[&] { return std::make_unique<CXYCurveDlg>(x, answers.services(), db); }, "XY关系曲线对话框：",
         {"边框:", "轴线:", "背景:", "曲线颜色:", "X轴分割线:", "Y轴分割线:", "连接点", "X轴：", "Y轴：", "下限", "上限",
          "确认", "取消"}},
    };
    for (const Row& row : rows) {
        auto dialog = row.make();
        EXPECT_EQ(dialog->windowTitle(), row.title);
        const auto shown = ShownTexts(*dialog);
        // The check runs one way: each listed text must be present, while further texts in the
        // dialog do not fail it.
        for (const QString& t : row.texts)
            EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end())
                << row.title.toStdString() << ": " << t.toStdString();
    }
    std::vector<QString> spans;
    CNewRtCurveDlg trend(t, answers.services(), db);
    auto* span = child<QComboBox>(trend, "span");
    // If the combo is not found the list stays empty and the comparison below fails, instead of a
    // null pointer being used.
    for (int k = 0; span && k < span->count(); ++k)
        spans.push_back(span->itemText(k));
    EXPECT_EQ(spans, (std::vector<QString>{"2.5分钟", "5分钟", "10分钟", "15分钟", "30分钟", "1小时", "2小时"}));
}

TEST(SwitchDialog, OkTakesTextsColoursAndThePackedPointCancelLeavesThem)
{
    const PointDatabase db = CurveDatabase();
    Answers answers;
    answers.colour = 0x00ABCDEF;
    CSwitch object(0, 0, 0, LogFont{}, "", 0, 0);
    {
        // The inner block ends the first dialog and its data before the object is checked and lets
        // the second half use the same names.
        SwitchDialogData d;
        PresetSwitchDialog(object, d);
        CSwitchDlg dialog(d, answers.services(), db);
        dialog.show();
        EXPECT_TRUE(child<QRadioButton>(dialog, "connection0")->isChecked());
        EXPECT_EQ(text(dialog, "pointName"), "DI-001");
        EXPECT_TRUE(child<QLineEdit>(dialog, "pointName")->isReadOnly());
        EXPECT_EQ(text(dialog, "text0"), "0");
        type(dialog, "text0", "停止");
        type(dialog, "text1", "运行");
        click(dialog, "background1");
        click(dialog, "transparent");
        // "打包点连接" opens dialog 211: block 12, bit 3 of the first kind
        whenShown([](QWidget& packed) {
            auto* pins = packed.findChild<QComboBox*>("c1440");
            auto* kinds = packed.findChild<QComboBox*>("c1412");
            // The combos are looked up with findChild, which gives null when there is no such
            // child, so each is tested before use.
            if (kinds)
                kinds->setCurrentIndex(0);
            if (pins)
                pins->setCurrentIndex(3);
            type(packed, "c1438", "12");
            click(packed, "ok");
        });
        click(dialog, "connection1");
        click(dialog, "ok");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // The object changes only here. The ASSERT above keeps the data of a dialog that was not
        // accepted from being applied.
        ApplySwitchDialog(d, object);
    }
    EXPECT_EQ(object.text0, "停止");
    EXPECT_EQ(object.text1, "运行");
    EXPECT_EQ(object.background1, 0x00ABCDEFu);
    // Only the background of state 1 was clicked; the untouched text colour shows that the picked
    // colour went to one field alone.
    EXPECT_EQ(object.text0Colour, 0u);
    // The click toggles the box, so it turns off a transparency that was on in the preset.
    EXPECT_EQ(object.transparent, 0);
    EXPECT_EQ(object.connectionKind, 1);
    EXPECT_EQ(object.packedBlock, 12);
    EXPECT_EQ(object.packedBit, 3);
    // For a packed connection the point name is made of the block and the bit: block 12 and bit 3
    // give 12-3.
    EXPECT_EQ(object.pointName, "12-3");

    // Cancel: a picked font, a typed text and a packed choice all stay out.
    answers.font.faceName = "宋体";
    answers.font.height = 30;
    SwitchDialogData d;
    // This preset starts from the object as edited above, so the block to be kept is 12 and not
    // the 40 typed below.
    PresetSwitchDialog(object, d);
    CSwitchDlg dialog(d, answers.services(), db);
    dialog.show();
    click(dialog, "chooseFont");
    type(dialog, "text0", "x");
    whenShown([](QWidget& packed) {
        type(packed, "c1438", "40");
        click(packed, "ok");
    });
    click(dialog, "connection1");
    click(dialog, "cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(object.text0, "停止");
    EXPECT_EQ(object.faceName, "Arial");
    EXPECT_EQ(object.packedBlock, 12);
}

TEST(TrendDialog, PresetOkDivisionRangesAndCancel)
{
    const PointDatabase db = CurveDatabase();
    Answers answers;
    CNewRtCurve object(CRect{0, 0, 300, 200});
    {
        TrendDialogData d;
        PresetTrendDialog(object, d);
        CNewRtCurveDlg dialog(d, answers.services(), db);
        dialog.show();
        EXPECT_EQ(text(dialog, "xDivisions"), "5");
        EXPECT_EQ(text(dialog, "pointName3"), "AI-003");
        EXPECT_TRUE(child<QCheckBox>(dialog, "pen1")->isChecked());
        // The two values just outside the range of 1 to 10; the limit 10 is accepted further down.
        for (const char* bad : {"0", "11"}) {
            type(dialog, "yDivisions", bad);
            click(dialog, "ok");
            EXPECT_TRUE(dialog.isVisible()) << bad;
        }
        ASSERT_EQ(answers.refusals.size(), 2u);
        EXPECT_EQ(answers.refusals[0], "请输入 1 到 10 之间的整数。");
        type(dialog, "yDivisions", "10");
        // These clicks toggle: pen 1 was on and goes off, pen 3 goes on, which leaves {0, 0, 1,
        // 0}.
        click(dialog, "pen1");
        click(dialog, "pen3");
        type(dialog, "high3", "50");
        click(dialog, "axisColour");
        child<QComboBox>(dialog, "span")->setCurrentIndex(6);
        click(dialog, "ok");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        ApplyTrendDialog(d, object);
    }
    EXPECT_EQ(object.yDivisions, 10);
    EXPECT_EQ(object.penEnabled, (std::array<int, 4>{0, 0, 1, 0}));
    // Pens are counted from 1 here, while the array counts from 0, so the entry at index 2 is pen
    // 3.
    EXPECT_EQ(object.highestPen, 3);
    // Pen 3 is the only one enabled, so the scale takes its limits: the typed 50 and the low value
    // 0.
    EXPECT_EQ(object.scaleHigh, 50.0);
    EXPECT_EQ(object.scaleLow, 0.0);
    EXPECT_EQ(object.axisColour, 0x123456u);
    EXPECT_EQ(object.spanIndex, 6);
    // The divider matches the chosen span in units of the shortest one: entry 6 is two hours, and
    // 120 / 2.5 minutes = 48.
    EXPECT_EQ(object.sampleDivider, 48);

    TrendDialogData d;
    PresetTrendDialog(object, d);
    CNewRtCurveDlg dialog(d, answers.services(), db);
    dialog.show();
    type(dialog, "xDivisions", "7");
    click(dialog, "pen2");
    click(dialog, "cancel");
    EXPECT_EQ(object.xDivisions, 5);
    EXPECT_EQ(object.penEnabled, (std::array<int, 4>{0, 0, 1, 0}));
}

TEST(RtCurveDialog, PensInOrderTimesAndTheHiddenScaleMode)
{
    const PointDatabase db = CurveDatabase();
    Answers answers;
    CRtCurve object;
    // The format is set before the preset, so that the dialog opens with minute and second checked
    // and the hour clear.
    object.timeFormat = "%M:%S";
    RtCurveDialogData d;
    PresetRtCurveDialog(object, d);
    CRtCurveDlg dialog(d, answers.services(), db);
    dialog.show();
    EXPECT_FALSE(child<QGroupBox>(dialog, "scaleMode")->isVisible());
    // Pen 3 may not be checked while pen 2 is off. The click is refused and the box goes back to
    // unchecked.
    click(dialog, "pen3");
    ASSERT_EQ(answers.refusals.size(), 1u);
    EXPECT_EQ(answers.refusals[0], "必须按顺序选择曲线");
    EXPECT_FALSE(child<QCheckBox>(dialog, "pen3")->isChecked());
    click(dialog, "pen2");
    EXPECT_TRUE(child<QCheckBox>(dialog, "pen2")->isChecked());
    click(dialog, "pen1"); // unchecking pen 1 has no rule
    EXPECT_FALSE(child<QCheckBox>(dialog, "pen1")->isChecked());
    click(dialog, "pen2"); // an unchecking click out of order is refused too
    EXPECT_EQ(answers.refusals.size(), 2u);
    // The refused click left pen 2 unchecked, although it had been on before. Both pens are
    // therefore off here, and one click on each gives the {1, 1, 0, 0} expected at the end.
    click(dialog, "pen1");
    click(dialog, "pen2");
    // The low limit is typed for pen 2 and the high one for pen 1; the object's scale must end up
    // as -5 to 20, drawn from both pens.
    type(dialog, "low2", "-5");
    type(dialog, "high1", "20");
    click(dialog, "hour");
    click(dialog, "minute"); // hour and second alone: the format stays
    type(dialog, "length", "2");
    click(dialog, "lengthUnit1");
    type(dialog, "timeLabels", "4");
    // A period that is no number keeps the dialog open, whereas the 0 typed next is accepted.
    type(dialog, "period", "x");
    click(dialog, "ok");
    EXPECT_TRUE(dialog.isVisible());
    type(dialog, "period", "0");
    click(dialog, "ok");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Set between OK and Apply, so that a 9 found afterwards can only be the count that Apply left
    // alone.
    object.sampleCount = 9;
    ApplyRtCurveDialog(d, object);
    EXPECT_EQ(object.penEnabled, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(object.scaleHigh, 20.0f);
    EXPECT_EQ(object.scaleLow, -5.0f);
    EXPECT_EQ(object.timeFormat, "%M:%S");
    // The length 2 was given in the second unit, minutes, so it is stored as 2 * 60 = 120 seconds.
    EXPECT_EQ(object.timeLength, 120);
    // The interval is the length shared among the labels: 120 / 4 = 30.
    EXPECT_EQ(object.labelInterval, 30);
    EXPECT_EQ(object.sampleCount, 9) << "an update period of 0 keeps the sample count";
    EXPECT_EQ(object.scaleMode, 0);
}

TEST(XYCurveDialog, PresetOkRangesAndCancel)
{
    const PointDatabase db = CurveDatabase();
    Answers answers;
    CXYCurve object(CRect{0, 0, 300, 210});
    {
        XYCurveDialogData d;
        PresetXYCurveDialog(object, d);
        CXYCurveDlg dialog(d, answers.services(), db);
        dialog.show();
        EXPECT_EQ(child<QComboBox>(dialog, "axis")->currentIndex(), 7);
        // 101 is refused but 0 is accepted below: this dialog allows an axis without division
        // lines, unlike the trend dialog, whose least number is 1.
        type(dialog, "xDivisions", "101");
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(answers.refusals.size(), 1u);
        type(dialog, "xDivisions", "0");
        type(dialog, "xHigh", "100");
        child<QComboBox>(dialog, "curve")->setCurrentIndex(4);
        click(dialog, "ok");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        ApplyXYCurveDialog(d, object);
    }
    EXPECT_EQ(object.xDivisions, 0);
    EXPECT_EQ(object.xHigh, 100.0f);
    EXPECT_EQ(object.curveIndex, 4);
    // No widget worked in this test stands for this flag; it is checked as 1 after Apply.
    EXPECT_EQ(object.reservedFlag, 1);

    XYCurveDialogData d;
    PresetXYCurveDialog(object, d);
    CXYCurveDlg dialog(d, answers.services(), db);
    dialog.show();
    type(dialog, "yLow", "-9");
    click(dialog, "cancel");
    // The typed -9 stays in the dialog, and the object keeps its low limit of 0.
    EXPECT_EQ(object.yLow, 0.0f);
}

} // namespace
