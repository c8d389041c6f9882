// The texts a user reads in every block dialog, one table per family: each dialog's caption, and every
// label, group title, button and list item the dialog must show (a missing or changed text shows as
// missing). Where a dialog's control is known only by its parameter
// ("OutM", "输出增益"), its label must begin with that name.
#include "dialog_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <string>
#include <vector>

namespace dcs::diagram::test {
namespace {

// The texts of the dialog's labels (a label of two lines as two texts), group titles, buttons and
// drop-down list items; lists of points and blocks are data, not texts.
QStringList DialogTexts(const QWidget& dialog)
{
    QStringList out;
    // findChildren goes through the whole tree below the dialog, so texts inside group boxes are
    // found as well as those placed directly on it. The four widget classes tested here are
    // separate branches of QWidget, so an object can match one branch at most and the order of the
    // tests does not matter.
    for (const QObject* o : dialog.findChildren<QObject*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(o)) {
            // split gives a one-line label as one entry and an empty label as one empty entry,
            // which is removed at the end. A table row must therefore list each line of a label as
            // its own text, without the line break.
            out << label->text().split('\n');
        } else if (const auto* group = qobject_cast<const QGroupBox*>(o)) {
            out << group->title();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(o)) {
            // QAbstractButton is the base of push buttons, radio buttons and check boxes, so the
            // choices of a radio group are collected here too. text() keeps a shortcut's "&",
            // which would make the text differ from the table's.
            out << button->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(o)) {
            // Every item of the list is taken, not just the current one, so the result does not
            // depend on the value the block holds.
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i);
        }
    }
    // Only texts of no characters at all are dropped, such as that of a button with just an icon;
    // a text made of blanks stays.
    out.removeAll(QString());
    return out;
}

// One row of a table, filled as an aggregate: trailing fields may be left off and then take their
// defaults. A row that needs names must still give bitLists first, as the CControlAnms row does
// with its 0.
struct DialogTextsEntry {
    const char* className;
    const char* caption;
    // The order is free, but the number of times a text is listed counts: each listing needs its
    // own text in the dialog. A text matches as a whole, so "PV" is not found in "PV：过程变量".
    std::vector<const char*> texts;
    // A shortcut for the rows: 3 adds "0" and "1" three times each to the expected texts, so at
    // least three texts "0" and three "1" must be there.
    int bitLists = 0;                   // drop-down lists of a digital input: items "0" and "1" each
    // Compared by their beginning, among the texts that the whole-text comparison has left over.
    std::vector<const char*> names = {}; // controls known by their parameter only
    // False for CTimeMath alone: its page label reads "模块所在的页号：" instead of "模块的页号：", so that row
    // lists its frame texts itself.
    bool commonFrame = true;            // "模块的页号：", "在该页内的序号：", "确定", "取消", "帮助"
};

class BlockDialogTexts : public DialogFixture {
protected:
    // Compares each row with a freshly opened dialog. Every expected text takes one equal text out
    // of the shown ones; what is left over serves the names and is otherwise ignored, so an
    // additional text in a dialog does not fail the test. To pin a new text down, add it to the
    // row.
    void Check(const std::vector<DialogTextsEntry>& table)
    {
        for (const DialogTextsEntry& e : table) {
            // The same check lines run for every row, so the class name is attached to each
            // failure to tell which dialog it belongs to.
            SCOPED_TRACE(e.className);
            CQvRect& block = PlaceClass(e.className, 3, 1);
            auto dlg = Open(block);
            // ASSERT returns from Check at once, so a dialog that does not open ends the whole
            // table, and the rows after it are not checked. The comparisons below use EXPECT
            // instead, so one run reports all differences of a dialog and goes on to the next row.
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(e.caption));
            // A copy of its own, not const, because the matching below uses it up.
            QStringList shown = DialogTexts(*dlg);
            // Copied to std::string so that the frame texts and bit items can be appended for this
            // row without touching the table.
            std::vector<std::string> expected(e.texts.begin(), e.texts.end());
            if (e.commonFrame)
                expected.insert(expected.end(), {"模块的页号：", "在该页内的序号：", "确定", "取消", "帮助"});
            // For CLogicAnd this loop runs four times: 7 own texts, 5 of the frame and 8 bit items
            // make 20 expected texts.
            for (int i = 0; i < e.bitLists; ++i)
                expected.insert(expected.end(), {"0", "1"});
            for (const std::string& text : expected) {
                // On a string list indexOf compares whole entries, character by character: blanks
                // and the width of a colon count. It gives -1 when no entry is equal.
                const qsizetype at = shown.indexOf(QString::fromStdString(text));
                EXPECT_GE(at, 0) << "missing: " << text;
                // A missing text has the index -1, which must not reach removeAt. Removing the
                // match is what makes counts work: CControl3Senint lists "PV1" twice, and the
                // second search can no longer find the entry that the first one took.
                if (at >= 0)
                    shown.removeAt(at); // a text expected twice must show twice
            }
            // This has to come after the loop above, so that a text already matched as a whole
            // cannot also stand for a name. In the CControlEdevice row "Mod" is taken out as a
            // text, and "Mod0" needs an entry that begins with all four characters. A name removes
            // nothing from the list.
            for (const char* name : e.names)
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                        [&](const QString& t) { return t.startsWith(QString::fromUtf8(name)); }))
                    << "no label of " << name;
            // The dialog was opened for this block, so it is destroyed before the block is
            // removed. After Remove the reference must not be used; the next row places its block
            // with the same arguments.
            dlg.reset();
            Remove(block);
        }
    }
};

// The headings of the two pin groups. They are not interchangeable, since texts match as a whole:
// a dialog showing the longer heading does not satisfy the shorter one. CLogicRstrig has a third
// wording, written out in its row.
constexpr const char* kPins = "输入输出变量说明及输入初值：";
constexpr const char* kPinsOnly = "输入输出变量说明";

TEST_F(BlockDialogTexts, AnalogProcessingBlocks)
{
    // The full-width "：" and the plain ":" are different characters and both occur here:
    // CControlPid shows "PV：过程变量", CControlSnc "PV:过程变量". Copy a text exactly as the dialog has
    // it. Where a row ends in a number, that is bitLists; without one no "0" and "1" are added.
    Check({
        {"CChoiceInsel", "模拟量输入选择功能块",
         {kPins, "模拟量输入", "AI1:", "AI2:", "数字量输入DI：", "AO：模拟量输出值，", "DI为真时，AO=AI1，DI为假时，AO=AI2",
          "AI1到AI2切换速率：", "AI2到AI1切换速率："},
         1},
        {"CChoiceOpsel", "模拟量输出选择功能块",
         {kPinsOnly, "AI：模拟量输入", "DI：数字量输入", "AO1，AO2：模拟量输出值，", "DI为真时，AO1=AI，AO2保持不变；",
          "DI为假时，AO2=AI，AO1保持不变；", "切换速率："},
         1},
        {"CChoiceMed", "中值选择功能块",
         {kPinsOnly, "模拟量输入", "AI1:", "AI2:", "AI3:", "AO：模拟量输出，取AI1，AI2，AI3的中间值"}},
        {"CChoiceMax", "最大值功能块",
         {kPins, "模拟量输入", "AI1:", "AI2:", "AI3:", "AI4:", "AO：模拟量输出，取AI1,AI2,AI3,AI4的最大值"}},
        {"CChoiceMin", "最小值功能块",
         {kPinsOnly, "模拟量输入", "AI1:", "AI2:", "AI3:", "AI4:", "AO：模拟量输出，取AI1,AI2,AI3,AI4中的最小值"}},
        {"CChoiceHi", "高值选择功能块",
         {kPinsOnly, "AI1，AI2：模拟量输入", "AO：模拟量输出", "DO：数字量输出", "如果AI1>=AI2，则AO=AI1，DO为真，",
          "否则，AO=AI2，DO为假"}},
        {"CChoiceLow", "低值选择功能块",
         {kPinsOnly, "AI1，AI2：模拟量输入", "AO：模拟量输出", "DO：数字量输出", "如果AI1<=AI2，则AO=AI1，DO为真，",
          "否则，AO=AI2，DO为假"}},
        {"CChoiceDisel", "数字量输入选择功能块",
         {kPins, "DI1:数字量输入", "DI2:数字量输入", "DC:输入选择信号", "DO：数字量输出值，",
          "DC为真时，DO=DI1，DC为假时，DO=DI2"},
         3},
        {"CChoiceDosel", "数字量输出选择功能块",
         {kPinsOnly, "DI:数字量输入", "DC:输出选择信号", "DO1，DO2：数字量输出值，", "DC为真时，DO1=DI，DC为假时，DO2=DI；"},
         2},
        {"CChoiceDg2of3", "数字信号三选二功能块", {kPins, "数字量输入", "DI1:", "DI2:", "DI3:", "DO：数字量输出"}, 3},
        {"CConst", "常系数功能块", {kPins, "AI:模拟量输入", "AO:模拟量输出", "常数值K："}},
        {"CControl2Senint", "两个变送器整合功能块",
         {kPinsOnly, "PV1:变送器1信号", "PV2:变送器2信号", "AO:模拟量输出", "ALM:变送器报警信号",
          "MRE:变送器故障切手动信号", "工作方式：", "自动", "PV1", "PV2", "自动时输出方式：", "平均", "大值", "小值",
          "报警偏差：", "偏差报警死区：", "输出安全值："}},
        {"CControl3Senint", "三个变送器整合功能块",
         {kPinsOnly, "PV1:变送器1信号", "PV2:变送器2信号", "PV3:变送器3信号", "AO:模拟量输出", "ALM:变送器报警信号",
          "MRE:变送器故障切手动信号", "工作方式：", "自动", "PV1", "PV2", "PV3", "自动时输出方式：", "平均值", "最大值",
          "最小值", "中间值", "PV1", "PV2", "PV3", "报警偏差：", "偏差报警死区：", "输出安全值："}},
        {"CControl2IB", "2输入平衡功能模块",
         {kPinsOnly, "X:模入量", "BIAS:偏置", "YH:输出高限", "YL:输出低限", "TR1:跟踪信号1", "TR2:跟踪信号2",
          "TS1:跟踪开关1", "TS2:跟踪开关2", "Y1:模拟量输出1", "Y2:模拟量输出2"},
         2},
        {"CControlMABalance", "8输入平衡功能块",
         {kPinsOnly, "AI:模入量", "TR1:跟踪信号1", "TR2:跟踪信号2", "TR3:跟踪信号3", "TR4:跟踪信号4", "TR5:跟踪信号5",
          "TR6:跟踪信号6", "TR7:跟踪信号7", "TR8:跟踪信号8", "TS1:跟踪开关1", "TS2:跟踪开关2", "TS3:跟踪开关3",
          "TS4:跟踪开关4", "TS5:跟踪开关5", "TS6:跟踪开关6", "TS7:跟踪开关7", "TS8:跟踪开关8", "AO:模拟量输出",
          "DO:数字量输出", "模拟量输出低限:", "模拟量输出高限:", "输出值选择：", "所有输入均值", "最大值", "最小值"},
         8},
        {"CControlLeadlag", "超前滞后功能块",
         {kPins, "PV：过程变量", "AO：模拟量输出", "超前时间常数T1：", "滞后时间常数T2:"}},
        {"CControlPid", "PID控制功能块",
         {kPinsOnly, "PID运算参数", "方式选择", "PV：过程变量", "SP：设定值", "FF：前馈值", "TR：跟踪值", "KKP：比例增益",
          "KTI：积分增益", "KTD：微分增益", "PIDDB:死区", "STR:跟踪方式", "AO：模拟量输出", "DO：数字量输出",
          "K1比例增益：", "K2积分时间(分)：", "K3微分时间(分)：", "微分增益：", "PV增益：", "PV偏置：", "SP增益：",
          "SP偏置：", "输出量程上限：", "输出量程下限：", "输出上限：", "输出下限：", "偏差报警限：", "输出变化率：",
          "动作方向：", "正作用", "反作用", "输出方式：", "位置式", "增量式", "PV", "SP", "AO", "请将PV、SP、AO",
          "连接到数值量点上", "请将DO", "连接到逻辑量点上"},
         1},
        {"CControlPidEx", "PID优化模块",
         {kPinsOnly, "PID运算参数", "PV：过程变量", "SP：设定值", "FF：前馈值", "TR：跟踪值", "KKP：比例作用",
          "KTI：积分时间", "KTD：微分时间", "KKD：微分作用", "PIDDB：死区", "STR：跟踪方式", "IL:闭锁增", "DL:闭锁减",
          "AO：模拟量输出", "DO：数字量输出", "K1比例增益：", "K2积分时间(分)：", "K3微分时间(分)：", "微分增益：",
          "PV增益：", "PV偏置：", "SP增益：", "SP偏置：", "输出上限：", "输出下限：", "偏差报警限：", "输出变化率：",
          "动作方向：", "正作用", "反作用", "输出方式：", "位置式", "增量式"},
         3},
        {"CControlSnc", "基于单个神经元的自适应控制功能块",
         {kPinsOnly, "SNC运算参数", "PV:过程变量", "SP:设定值", "TR：跟踪值", "STR:选择跟踪方式", "AO:模拟量输出",
          "DO:数字量输出", "学习速率：", "比例系数初值：", "比例系数", "修正系数：", "死区：", "输出上限：", "输出下限：",
          "偏差报警限：", "输出变化率：", "PV", "SP", "AO", "请将PV、SP、AO", "连接到数值量点上", "请将DO",
          "连接到逻辑量点上"},
         1},
        {"CCtf1", "连续传递函数（一）",
         {kPins, "模拟量输入AI:", "模拟量输出:AO", "输出初始值：", "比例系数：", "分母系数序列：", "分子系数序列："}},
        {"CCtf2", "连续传递函数（二）",
         {kPins, "模拟量输入AI:", "模拟量输出:AO", "比例系数：", "时间常数：", "阶数：", "输出初始值："}},
    });
}

TEST_F(BlockDialogTexts, TerminalAndConnectorBlocks)
{
    // An empty list, as for CIoOutput and CIoPageDo, still checks the caption and the five frame
    // texts. The "页内序号：" of CIoNetAi and CIoNetDi must be an entry of its own, since the frame's
    // "在该页内的序号：" is a different text.
    Check({
        {"CIoAi", "模拟量输入端功能块", {"请选择输入点", "模入量", "热电阻", "热电偶", "点名", "附加说明"}},
        {"CIoAo", "模拟量输出端功能块", {"请选择模拟量输出点", "输入初值：", "模拟量输入：", "点名", "附加说明"}},
        {"CIoDi", "数字量输入端功能块", {"请选择数字量输入点", "点名", "附加说明"}},
        {"CIoDo", "数字量输出端功能块", {"请选择数字量输入点", "输入初值：", "数字量输入：", "点名", "附加说明"}, 1},
        {"CIoAm", "数值量功能块", {"输入初值：", "模拟量输入：", "请选择数值量点", "点名", "附加说明"}},
        {"CIoDm", "逻辑量功能快", {"输入初值：", "模拟量输入：", "请选择数值量点", "点名", "附加说明"}, 1},
        {"CIoTm", "时间量功能块", {"输入初值：", "模拟量输入：", "请选择数值量点", "点名", "附加说明"}},
        {"CIoNetAi", "站与站之间传递数据用的模拟量输入端功能块",
         {"页内序号：", "站号：", "页号：", "来自其他站模块", "来自外部数据点"}},
        {"CIoNetDi", "站与站之间传递数据用的数字量输入功能块",
         {"页内序号：", "站号：", "页号：", "来自其他站模块", "来自外部数据点"}},
        {"CIoNetAo", "站与站之间传递数据用的模拟量输出功能块", {"输入初值：", "模拟量输入："}},
        {"CIoNetDo", "站与站之间传递数据用的数字量输出功能块", {"输入初值：", "数字量输入："}, 1},
        {"CIoInput", "页与页之间切换用模拟量输入端功能块",
         {"请选择该输入信号来自的模拟量输出端", "所在的页号为：", "块号为："}},
        {"CIoPageDi", "页与页之间切换用数字量输入端功能块",
         {"请选择该输入信号来自的数字量输出端", "所在的页号为：", "块号为："}},
        {"CIoOutput", "页与页之间切换用模拟量输出端功能块", {}},
        {"CIoPageDo", "页与页之间切换用数字量输出端功能块", {}},
        {"CIoReturnAI", "模拟量返回点输入端", {"请输入该模块输入来自的模块的参数：", "页号：", "在页内的序号："}},
        {"CIoReturnInput", "数字量返回点输入端", {"请输入该模块输入来自的模块的参数：", "页号：", "在页内的序号："}},
        {"CIoReturnAO", "模拟量返回点输出端", {"输入初值：", "模拟量输入："}},
        {"CIoReturnOutput", "数字量返回点输出端", {"输入初值：", "数字量输入："}, 1},
    });
}

TEST_F(BlockDialogTexts, LogicAndDynamicBlocks)
{
    // The final numbers follow the digital inputs that a row names: 4 for CLogicDtrig with Sd, Rd,
    // CP and D, 2 for CLogicCount with DI1 and DI2, 1 for the SET of CCycTimer. The signs of
    // CLogicComp are five separate texts; ">=" does not stand in for ">" or "=".
    Check({
        {"CLogicAnd", "逻辑与功能块", {kPins, "数字量输入", "DI1:", "DI2:", "DI3:", "DI4:", "DO:数字量输出"}, 4},
        {"CLogicOr", "逻辑或功能块", {kPins, "数字量输入", "DI1:", "DI2:", "DI3:", "DI4:", "DO:数字量输出"}, 4},
        {"CLogicNot", "逻辑非功能块", {kPins, "数字量输入：", "数字量输出"}, 1},
        {"CLogicXor", "逻辑异或功能块", {kPins, "数字量输入：", "DI1:", "DI2:", "DO:数字量输出"}, 2},
        {"CLogicSign", "符号判断功能块", {kPins, "模拟量输入：", "数字量输出"}},
        {"CLogicRstrig", "RS触发器功能块", {"输入输出变量说明：", "Q：输出值", "Rd：复位输入", "Sd：置位输入"}, 2},
        {"CLogicDtrig", "D触发器功能块",
         {kPins, "Q：数字量输出", "Sd:置位输入", "Rd:复位输入", "CP:时钟脉冲信号", "D:数字量输入", "请选择时钟输入触发器边界",
          "上升沿触发", "下降沿触发", "任意沿触发"},
         4},
        {"CLogicCount", "计数器功能块",
         {kPins, "数字量输入：", "AO:模拟量输出", "DO:计数终到标志", "DI1:", "DI2:复位输入", "请选择时钟输入触发器边界",
          "上升沿触发", "下降沿触发", "任意沿触发", "请选择计数器计数方向", "正向", "逆向", "计数器最大计数次数："},
         2},
        {"CLogicComp", "比较器功能块",
         {kPins, "模拟量输入：", "DO:数字量输出", "AI1:", "AI2:", "请选择比较类型", ">", "<", "=", ">=", "<=",
          "不灵敏带："}},
        {"CLogicAlm", "偏差报警功能块",
         {kPins, "模拟量输入：", "DO:数字量输出", "AI1:", "AI2:", "正偏差限：", "负偏差限：", "不灵敏带："}},
        {"CLogicDpqc", "点质量检测功能模块", {kPins, "DO:数字量输出", "模拟量输入AI:"}},
        {"CDelay", "纯延迟功能块", {kPins, "模拟量输入AI:", "模拟量输出:AO", "纯延迟时间：", "秒", "输出初值："}},
        {"CDiff", "微分功能块", {kPins, "模拟量输入AI:", "模拟量输出:AO", "时间常数：", "比例增益：", "输出初值："}},
        {"CInteg", "积分功能块", {kPins, "模拟量输入AI:", "模拟量输出:AO", "常系数K:", "输出初值："}},
        {"CDtf", "离散传递函数",
         {kPins, "模拟量输入AI:", "模拟量输出:AO", "比例系数：", "分子系数序列：", "分母系数序列：", "采样时间：",
          "输出初始值："}},
        {"CCycTimer", "周期定时器功能块",
         {kPinsOnly, "SET:设定信号", "DO:计时时间到标志", "请设定时间", "月：", "日：", "时：", "分：", "秒："}, 1},
        {"CLinearityDgsum", "数字信号加法器功能块",
         {kPins, "数字量输入:", "DI1:", "DI2:", "DI3:", "DI4:", "AO: 模拟量输出", "K1:", "K2:", "K3:", "K4:"}, 4},
    });
}

TEST_F(BlockDialogTexts, OperatorControlBlocks)
{
    // Shared by both drive rows. Many items begin with the same digit, so only the full wording
    // tells them apart. Blanks count as well: the one at the end of item 7 is part of the expected
    // text.
    const std::vector<const char*> driveItems = {
        "0-输出指令为定长单脉冲。当相应反馈为真时或STOP信号有效时，信号为Reset",
        "1-输出指令为脉冲列。当相应反馈为真时或STOP信号有效时，信号Reset",
        "2-输出指令为长信号，当相应反馈为真时或STOP信号有效时，信号Reset",
        "3-输出指令为长信号。当反方向指令有效时，信号Reset。此方式无操作失败",
        "4-输出指令同0，反馈为真时，信号不Reset", "5-输出指令同1，反馈为真时，信号不Reset",
        "6-输出指令同2，反馈为真时，信号不Reset", "7-输出指令同3，反馈为真时，信号不Reset ",
        "8-输出指令同0，反馈为真时，也能发出信号", "9-输出指令同1，反馈为真时，也能发出信号",
        "10-输出指令同2，反馈为真时，也能发出信号", "11-输出指令同3，反馈为真时，也能发出信号",
        "0-设备缺省模式为手动模式", "1-设备缺省模式为自动模式", "0-不执行STOP指令", "1-执行STOP指令",
        "2-不执行STOP指令，且当设备处于停止状态时，才能发开关指令", "3-执行STOP指令，且当设备处于停止状态时，才能发开关指令",
        "4-不执行STOP指令，当有反方向指令时，认作STOP指令", "5-执行STOP指令，当有反方向指令时，认作STOP指令",
        "0-手动OPEN/CLOSE/STOP指令不能将设备切换到手动模式，但输出指令有效",
        "1-手动OPEN/CLOSE/STOP指令不但能将设备切换到手动模式，且输出指令有效",
        "其它-手动OPEN/CLOSE/STOP指令不能将设备切换到手动模式，且输出指令无效", "0-任一信号将闭锁输出指令",
        "1-任一信号将不闭锁输出指令", "0-跳闸信号对应的输出为Out2，或当无指令输出而FB2变化时为跳闸（Trip输出）",
        "1-跳闸信号对应的输出为Out1，或当无指令输出而FB1变化时为跳闸（Trip输出）",
        "2-当无指令输出而FB1或FB2变化时为跳闸（Trip输出）", "输入变量说明...", "输出变量说明...", "调试操作", "手动",
        "自动", "开启", "关闭", "停止", "确认"};
    const std::vector<const char*> driveNames = {"OutM", "Mod0", "STP", "MP", "FLB", "Tout", "SetT", "ResT", "Tover"};
    // A copy is extended, because the CControlDeviceEx row uses driveItems without these
    // additions.
    std::vector<const char*> device = driveItems;
    // These are whole texts, not beginnings: "M" needs an entry that reads just "M", and a label
    // starting with "MP" does not count for it.
    device.insert(device.end(), {"请将输入输出变量连接到DM点上", "Ovr1", "Ovr2", "S1p", "S2p", "ToM", "ReqA", "Dmd1", "Dmd2",
                                 "Dmd3", "ToTP", "Out1", "Out2", "Out3", "M", "A", "Stat", "FL", "Trip", "OpFL"});
    // "ELECTRIC" takes out only the entry that reads exactly so. The label beginning with
    // "ELECTRIC输出方式" stays in the list for the name check that follows.
    const std::vector<const char*> stationItems = {"0%-100%", "100%-0%", "手动", "自动", "允许手动", "只能自动", "NORMAL",
                                                   "ELECTRIC", "长信号", "脉冲", "输入输出变量说明及输入缺省值设置...",
                                                   "调试操作..."};
    // Given without closing punctuation, as only the beginning is compared: a label "输出上限："
    // satisfies "输出上限".
    const std::vector<const char*> stationNames = {"输出增益", "输出偏置", "输出上限", "输出下限", "设定值上限",
                                                   "设定值下限", "输出反向", "初始化方式", "手动禁止", "切换变化率",
                                                   "工作方式", "死区", "ELECTRIC输出方式", "高电平宽度", "低电平宽度"};
    std::vector<const char*> step = {"最大步数：", "输入变量说明...", "输出变量说明..."};
    // Adds 16 texts, a set time and a limit time for each of 8 steps, to the 3 already there. With
    // the frame that makes 24 expected texts for CControlStep.
    for (const char* t : {"第1步设定时间：", "第2步设定时间：", "第3步设定时间：", "第4步设定时间：", "第5步设定时间：",
                          "第6步设定时间：", "第7步设定时间：", "第8步设定时间：", "第1步限定时间：", "第2步限定时间：",
                          "第3步限定时间：", "第4步限定时间：", "第5步限定时间：", "第6步限定时间：", "第7步限定时间：",
                          "第8步限定时间："})
        step.push_back(t);
    // The rows copy the shared vectors, so one vector can serve two of them. CControlDgms lists
    // "手动" and "自动" twice, so each must appear in two places. The three blanks inside "增   加" are
    // part of the button's text.
    Check({
        {"CControlAnms", "模拟手动站功能块", stationItems, 0, stationNames},
        {"CControlAnmsEx", "模拟手动站优化功能模块", stationItems, 0, stationNames},
        {"CControlDevice", "设备驱动功能块", device, 0, driveNames},
        {"CControlDeviceEx", "扩展设备驱动功能块", driveItems, 0, driveNames},
        {"CControlEdevice", "电气设备驱动功能块",
         {"输入变量说明...", "输出变量说明...", "请将输入输出变量连接到DM点上", "调试操作", "手动", "自动", "开启", "关闭",
          "确认", "0为手动", "1为自动", "0-手动、自动指令均需Reset", "1-手动指令需Reset，自动指令无需Reset",
          "2-手、自动指令均不需Reset", "0-设备在如HW、FW描述中所述情况下不进入闭锁状态", "1-进入闭锁状态", "0-不闭锁",
          "1-闭锁", "0-为用CLSF、OPNF产生", "1-为用CLSF、OPNF加RESET产生变化", "SetT1:", "SetT2:", "ResetTout:",
          "Tover1:", "Tover2:", "ACLS", "AOPN", "CLSP", "OPNP", "ToM", "ReqA", "Reset", "CLSF", "OPNF", "CLSW", "OPNW",
          "Local", "CLS1", "OPN1", "CLS2", "OPN2", "Mod", "Stat", "FL", "Trip", "LOCK"},
         0, {"Mod0", "ResetM", "LockM", "FLL", "StM"}},
        {"CControlStep", "步序控制器功能块", step},
        {"CControlDgms", "数字手动站功能块",
         {"手动", "自动", "PV", "SI", "DO", "SO", "调试操作", "手动", "自动", "输出0", "输出1"}, 2},
        {"CControlSetpoint", "模拟量给定值发生器功能块",
         {"增加幅值：", "减小幅值：", "直接输出值：", "点名", "附加说明", "调试操作", "增   加", "减   小", "直接输出"}, 1},
        {"CControlDSetpoint", "数字量给定值发生器功能块",
         {"工作方式：", "脉冲", "翻转", "长信号", "点名", "附加说明", "脉冲时间(ms)：", "调试操作", "操作"}, 1},
    });
}

TEST_F(BlockDialogTexts, MathAndNonlinearBlocks)
{
    // Fits only dialogs with exactly these wordings. CMathPower is written out in full because its
    // bias label ends in a plain colon, "偏置Bias:", where this list has the full-width one.
    const std::vector<const char*> unary = {kPins, "模拟量输入：", "模拟量输出", "系数k：", "偏置Bias："};
    // The first list comes in by value, so the additions go to a copy, and unary and
    // characteristic stay the same for the next row.
    auto with = [](std::vector<const char*> texts, std::initializer_list<const char*> more) {
        texts.insert(texts.end(), more);
        return texts;
    };
    // The two alarm rows at the end of the table do not use this list, since their output reads
    // "数字量输出:DO".
    const std::vector<const char*> characteristic = {kPins, "模拟量输入AI:", "模拟量输出:AO"};
    // No row gives a bitLists number, so no "0" or "1" is expected in this family. The blank at
    // the end of the CMathSub caption belongs to it, as captions are compared exactly too.
    Check({
        {"CMathAdd", "加法功能块",
         {kPins, "AI1:", "AI2:", "AI3:", "AI4:", "k1:", "k2:", "k3:", "k4:", "系数", "模拟量输入", "模拟量输出", "AO"}},
        {"CMathSub", "减法功能块 ",
         {kPins, "被减数AI1：", "减数AI2：", "被减数系数k1：", "减数系数k2：", "模拟量输出:AO"}},
        {"CMathMult", "乘法功能块",
         {kPins, "被乘数AI1：", "乘数AI2：", "系数k1:", "系数k2:", "偏置Bias:", "模拟量输出:AO"}},
        {"CMathDiv", "除法功能块",
         {kPins, "被除数AI1：", "除数AI2：", "系数k1:", "系数k2:", "偏置Bias:", "模拟量输出:AO"}},
        {"CMathAbs", "绝对值功能块", unary},
        {"CMathSqrt", "开方功能块", with(unary, {"零点切除值："})},
        {"CMathExp", "指数函数功能块", with(unary, {"底数a："})},
        {"CMathPower", "幂函数功能块", {kPins, "模拟量输入：", "模拟量输出", "系数k：", "偏置Bias:", "指数a："}},
        {"CMathNl", "对数功能块", with(unary, {"底数a："})},
        {"CMathSin", "三角函数功能块", with(unary, {"请选择三角函数类型：", "sin", "cos", "tan"})},
        {"CMathAsin", "反三角函数功能块", with(unary, {"请选择反三角函数类型：", "asin", "acos", "atan"})},
        {"CMathMaths", "数学多项式功能块", {kPins, "模拟量输入：", "模拟量输出", "系数序列："}},
        {"CNonLinearityDead", "死区功能块", with(characteristic, {"斜率k：", "死区低值D1：", "死区高值D2："})},
        {"CNonLinearitySwitch", "开关功能块", with(characteristic, {"输入偏置Bias：", "死区宽度D：", "输出Y："})},
        {"CNonLinearityGearbl", "齿轮间隙功能块", with(characteristic, {"间隙G：", "输出Y："})},
        {"CNonLinearityHyloop", "滞环开关功能块", with(characteristic, {"死区值D：", "输出Y1：", "输出Y2："})},
        {"CNonLinearityMagamp", "磁放功能块", with(characteristic, {"死区值D：", "磁放区M：", "输出Y："})},
        {"CNonLinearityLine", "分段线性功能块", with(characteristic, {"折点输入序列：", "折点输出序列："})},
        {"CNonLinearityRange", "限幅功能块", with(characteristic, {"幅值上限UL:", "幅值下限DL:"})},
        {"CNonLinearityRatio", "限速功能块", with(characteristic, {"加速限制AL:", "减速限制DL:"})},
        {"CNonLinearityRangeAlm", "幅值报警功能块",
         {kPins, "模拟量输入AI:", "数字量输出:DO", "报警死区：", "报警上限：", "报警下限："}},
        {"CNonLinearityRatioAlm", "速率报警功能块",
         {kPins, "模拟量输入AI:", "数字量输出:DO", "报警死区：", "报警上限：", "报警下限："}},
    });
}

TEST_F(BlockDialogTexts, SourceAndTimeBlocks)
{
    // "滞后置位" and "滞后置位保持" are two modes and need two entries; the longer one does not cover the
    // shorter.
    const std::vector<const char*> timerModes = {"定时", "单脉冲", "滞后置位", "滞后复位", "滞后置位保持"};
    // Builds the texts of a signal source: three common ones, then its own. Each of the eight
    // source rows adds a 1 for the list of its digital input.
    auto source = [](std::initializer_list<const char*> own) {
        std::vector<const char*> texts = {kPins, "数字量输入：", "模拟量输出"};
        texts.insert(texts.end(), own);
        return texts;
    };
    // Takes timerModes by reference, so it is only for use inside this test. CTimer gets 6 common
    // texts, 1 of its own and 5 modes, which with 5 frame texts and 4 bit items makes 21 expected.
    auto timer = [&](std::initializer_list<const char*> own) {
        std::vector<const char*> texts = {kPins, "SET:置位信号", "RS:复位信号", "AO:计时时间值(秒)",
                                          "DO:计时时间到标志", "定时器工作方式"};
        texts.insert(texts.end(), own);
        texts.insert(texts.end(), timerModes.begin(), timerModes.end());
        return texts;
    };
    // The four rows that use this list differ only in their captions, so the caption check alone
    // tells these dialogs apart.
    const std::vector<const char*> delay = {kPins, "DI:数据量输入", "DO:数字量输出", "延时时间："};
    // CTimeCond lists "/" and ":" twice, for the separators between three date and three time
    // fields, so two of each must be there. CTimeMath gives a 0 and an empty name list only to
    // reach its last field, commonFrame.
    Check({
        {"CSourceStep", "阶跃信号源功能块", source({"初值：", "发生时间：", "秒", "阶跃值："}), 1},
        {"CSourceRamp", "斜坡信号源功能块", source({"初值：", "斜率值：", "发生时间：", "秒"}), 1},
        {"CSourceSin", "正弦信号源功能块",
         source({"幅值：", "相角：", "rads", "频率：", "rads/s", "发生时间：", "秒"}), 1},
        {"CSourceSqueware", "方波信号源功能块", source({"波峰：", "波谷：", "方波宽度："}), 1},
        {"CSourceHackle", "锯齿波信号源功能块", source({"波峰：", "波谷：", "波宽："}), 1},
        {"CSourceRandom", "随机信号源功能块", source({"信号上限：", "信号下限："}), 1},
        {"CSourceRefract", "折线信号源功能块", source({"折点时间序列：", "折点输出序列：", "最右侧斜率："}), 1},
        {"CSourceRect", "多段方波信号源功能块", source({"折点时间序列：", "折点输出序列："}), 1},
        {"CTimer", "定时器功能块", timer({"计时时间(毫秒)"}), 2},
        {"CTimerEx", "定时器优化模块", timer({"PV:定时值输入", "计时时间(秒)"}), 2},
        {"CTimeTotal", "积算器功能块",
         {kPinsOnly, "AI：模拟量输入", "SET：开关信号", "IV：积算值", "LV：前一次的积算值", "积算初值：", "转换系数：",
          "计算方式：", "累加和", "取平均", "取最大", "取最小", "梯形累加和"},
         1},
        {"CTimeDelayOn", "延时开功能块", delay, 1},
        {"CTimeDelayOff", "延时关功能块", delay, 1},
        {"CTimePcm", "脉冲整形功能块", delay, 1},
        {"CTimePulse", "数字脉冲信号发生器", delay, 1},
        {"CTimeCond", "时间条件功能块",
         {"时间设定值", "日期值：", "/", "/", "时间值：", ":", ":", "设定值类型", "时刻", "间隔", "比较形式", ">", "<", "==",
          "!=", ">=", "<="}},
        {"CTimeMath", "时间运算功能块",
         {"模块所在的页号：", "在该页内的序号：", "确定", "取消", "帮助", "运算类型：", "A: TO(间隔)=TI1(时刻)-TI2(时刻)",
          "B: TO(间隔)=TI1(间隔)+TI2(间隔)", "C: TO(间隔)=TI1(间隔)-TI2)间隔)", "D: TO(时刻)=TI1(时刻)+TI2(间隔)",
          "E: TO(时刻)=TI1(时刻)-TI2(间隔)"},
         0, {}, false},
        {"CTimeSysCur", "系统当前时间功能块", {}},
        {"CTimeSysCurSec", "系统当前时间功能块2", {}},
    });
}

} // namespace
} // namespace dcs::diagram::test
