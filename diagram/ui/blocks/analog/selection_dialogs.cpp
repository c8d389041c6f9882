// The selection blocks' dialogs.
#include "diagram/ui/blocks/analog/selection_dialogs.h"

namespace dcs::diagram {

namespace {
// Builds the dialogs of the selection blocks from tables of SelectionItem. Each constructor passes
// its table to CSelectionDlg, which turns the entries, in order, into texts and input controls
// inside one group box. Only CChoiceInselDlg and CChoiceOpselDlg have values of their own, the
// switching rates: they copy them from the block, add edits for them after the base has built the
// group, and write them back in Apply. The other dialogs are nothing but their table and use
// CBlockDlg::Apply.
QString u(const char* s) { return QString::fromUtf8(s); }
using I = SelectionItem;
} // namespace

CSelectionDlg::CSelectionDlg(const char* className, const char* caption, const char* group,
                             std::initializer_list<SelectionItem> items, const CQvRect& block,
                             const BlockDialogContext& context, QWidget* parent)
    : CBlockDlg(className, u(caption), block, context, parent)
{
    FieldGrid& grid = Group(u(group), 2);
    // The list lives only as long as the constructor call, so it is used up here and not kept.
    // There is no default case: a new kind of item shows nothing until it gets a case of its own.
    for (const SelectionItem& item : items) {
        switch (item.kind) {
        case I::Text: grid.AddText(u(item.label)); break;
        // The id names the control and the input number picks the block's input; the two are
        // independent. In CChoiceInselDlg AI1 has id 1072 and input 0, AI2 has id 1071 and input
        // 1.
        case I::Analog: AnalogInputEdit(grid, u(item.label), item.id, item.input); break;
        case I::Digital: DigitalInputList(grid, u(item.label), item.id, item.input); break;
        // The last argument asks for the edit field beside the list.
        case I::DigitalWithEdit: DigitalInputList(grid, u(item.label), item.id, item.input, true); break;
        case I::RowEnd: grid.NextRow(); break;
        }
    }
}

// Analog and digital inputs are numbered separately, so the selector DI is digital input 0
// although AI1 is analog input 0.
CChoiceInselDlg::CChoiceInselDlg(const CChoiceInsel& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceInselDlg", "模拟量输入选择功能块", "输入输出变量说明及输入初值：",
                    {{I::Text, "模拟量输入"},
                     {I::Analog, "AI1:", 1072, 0},
                     {I::Analog, "AI2:", 1071, 1},
                     {I::RowEnd},
                     {I::Digital, "数字量输入DI：", 1251, 0},
                     {I::Text, "AO：模拟量输出值，"},
                     {I::Text, "DI为真时，AO=AI1，DI为假时，AO=AI2"}},
                    b, c, parent),
      m_rateAi1ToAi2(b.m_rateAi1ToAi2), m_rateAi2ToAi1(b.m_rateAi2ToAi1)
{
    // The rates are added here and not through the table, because the base constructor runs before
    // these members are initialised and SelectionItem has no place for a member to edit.
    FieldGrid& rates = Area(1);
    RealEdit(rates, u("AI1到AI2切换速率："), 1070, m_rateAi1ToAi2);
    RealEdit(rates, u("AI2到AI1切换速率："), 1075, m_rateAi2ToAi1);
}

void CChoiceInselDlg::Apply(CQvRect& block) const
{
    // The base writes the common part first; the cast after it is unchecked and needs a
    // CChoiceInsel.
    CBlockDlg::Apply(block);
    auto& b = static_cast<CChoiceInsel&>(block);
    b.m_rateAi1ToAi2 = m_rateAi1ToAi2;
    b.m_rateAi2ToAi1 = m_rateAi2ToAi1;
}

// Control ids have a meaning only within one dialog: 1070 is the analog input here, but a
// switching rate in CChoiceInselDlg.
CChoiceOpselDlg::CChoiceOpselDlg(const CChoiceOpsel& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceOpselDlg", "模拟量输出选择功能块", "输入输出变量说明",
                    {{I::Analog, "AI：模拟量输入", 1070, 0},
                     {I::Digital, "DI：数字量输入", 1251, 0},
                     {I::Text, "AO1，AO2：模拟量输出值，"},
                     {I::Text, "DI为真时，AO1=AI，AO2保持不变；"},
                     {I::Text, "DI为假时，AO2=AI，AO1保持不变；"}},
                    b, c, parent),
      m_switchRate(b.m_switchRate)
{
    RealEdit(Area(1), u("切换速率："), 1073, m_switchRate);
}

void CChoiceOpselDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    static_cast<CChoiceOpsel&>(block).m_switchRate = m_switchRate;
}

// By the explaining text, inputs of 3, 9 and 5 give AO = 5.
CChoiceMedDlg::CChoiceMedDlg(const CChoiceMed& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceMedDlg", "中值选择功能块", "输入输出变量说明",
                    {{I::Text, "模拟量输入"},
                     {I::Analog, "AI1:", 1070, 0},
                     {I::Analog, "AI2:", 1075, 1},
                     {I::Analog, "AI3:", 1073, 2},
                     {I::Text, "AO：模拟量输出，取AI1，AI2，AI3的中间值"}},
                    b, c, parent)
{
}

// The first three inputs use the same ids as in CChoiceMedDlg, and AI4 adds 1074 for input 3.
CChoiceMaxDlg::CChoiceMaxDlg(const CChoiceMax& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceMaxDlg", "最大值功能块", "输入输出变量说明及输入初值：",
                    {{I::Text, "模拟量输入"},
                     {I::Analog, "AI1:", 1070, 0},
                     {I::Analog, "AI2:", 1075, 1},
                     {I::Analog, "AI3:", 1073, 2},
                     {I::Analog, "AI4:", 1074, 3},
                     {I::Text, "AO：模拟量输出，取AI1,AI2,AI3,AI4的最大值"}},
                    b, c, parent)
{
}

CChoiceMinDlg::CChoiceMinDlg(const CChoiceMin& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceMinDlg", "最小值功能块", "输入输出变量说明",
                    {{I::Text, "模拟量输入"},
                     {I::Analog, "AI1:", 1070, 0},
                     {I::Analog, "AI2:", 1075, 1},
                     {I::Analog, "AI3:", 1073, 2},
                     {I::Analog, "AI4:", 1074, 3},
                     {I::Text, "AO：模拟量输出，取AI1,AI2,AI3,AI4中的最小值"}},
                    b, c, parent)
{
}

// The table has only texts, so the group offers no input values to edit. By these texts a tie goes
// to AI1: with both inputs at 5, AO is 5 and DO is true.
CChoiceHiDlg::CChoiceHiDlg(const CChoiceHi& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceHiDlg", "高值选择功能块", "输入输出变量说明",
                    {{I::Text, "AI1，AI2：模拟量输入"},
                     {I::Text, "AO：模拟量输出"},
                     {I::Text, "DO：数字量输出"},
                     {I::Text, "如果AI1>=AI2，则AO=AI1，DO为真，"},
                     {I::Text, "否则，AO=AI2，DO为假"}},
                    b, c, parent)
{
}

// A tie sets DO to true here as well, as the text uses <=; with 4 and 7, AO is 4 and DO is true,
// with 7 and 4, AO is 4 and DO is false.
CChoiceLowDlg::CChoiceLowDlg(const CChoiceLow& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceLowDlg", "低值选择功能块", "输入输出变量说明",
                    {{I::Text, "AI1，AI2：模拟量输入"},
                     {I::Text, "AO：模拟量输出"},
                     {I::Text, "DO：数字量输出"},
                     {I::Text, "如果AI1<=AI2，则AO=AI1，DO为真，"},
                     {I::Text, "否则，AO=AI2，DO为假"}},
                    b, c, parent)
{
}

// The selector DC comes after the two data inputs, as digital input 2.
CChoiceDiselDlg::CChoiceDiselDlg(const CChoiceDisel& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceDiselDlg", "数字量输入选择功能块", "输入输出变量说明及输入初值：",
                    {{I::Digital, "DI1:数字量输入", 1244, 0},
                     {I::Digital, "DI2:数字量输入", 1245, 1},
                     {I::Digital, "DC:输入选择信号", 1255, 2},
                     {I::Text, "DO：数字量输出值，"},
                     {I::Text, "DC为真时，DO=DI1，DC为假时，DO=DI2"}},
                    b, c, parent)
{
}

// With a single data input, DC is digital input 1 here, not 2 as in CChoiceDiselDlg, although both
// use id 1255.
CChoiceDoselDlg::CChoiceDoselDlg(const CChoiceDosel& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceDoselDlg", "数字量输出选择功能块", "输入输出变量说明",
                    {{I::Digital, "DI:数字量输入", 1251, 0},
                     {I::Digital, "DC:输出选择信号", 1255, 1},
                     {I::Text, "DO1，DO2：数字量输出值，"},
                     {I::Text, "DC为真时，DO1=DI，DC为假时，DO2=DI；"}},
                    b, c, parent)
{
}

CChoiceDg2of3Dlg::CChoiceDg2of3Dlg(const CChoiceDg2of3& b, const BlockDialogContext& c, QWidget* parent)
    : CSelectionDlg("CChoiceDg2of3Dlg", "数字信号三选二功能块", "输入输出变量说明及输入初值：",
                    {{I::Text, "数字量输入"},
                     {I::DigitalWithEdit, "DI1:", 1244, 0},
                     {I::DigitalWithEdit, "DI2:", 1245, 1},
                     {I::DigitalWithEdit, "DI3:", 1246, 2},
                     {I::Text, "DO：数字量输出"}},
                    b, c, parent)
{
}

} // namespace dcs::diagram
