// The analog manual/auto stations' dialogs.
#include "diagram/ui/blocks/control/anms_dlgs.h"

#include "diagram/ui/blocks/control/control_block_dlg.h"
#include "diagram/ui/dialog_buttons.h"
#include "diagram/ui/hyperlink_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

// Builds the dialogs of two analog manual/auto stations on one shared base. The base edits its own
// copy of the station's parameters, and the block keeps its old ones until the derived class's
// Apply stores the copy back. The two variants differ in their titles, their debug kind and the
// description dialog that MakeIoDialog returns. The debug panel stands apart from this: its
// buttons build command frames when they are pressed, from the amounts then on screen, and leave
// the parameter copy alone.
QString u(const char* s) { return QString::fromUtf8(s); }

using Row = DescriptionDlg::Row;
using Control = DescriptionDlg::Control;

// The defaults give a row of text alone, as the outputs need; an input names its kind of control
// and that control's id.
Row row(const char* text, Control control = Control::None, int id = 0)
{
    Row r;
    r.lines << u(text);
    r.control = control;
    r.id = id;
    return r;
}

// Gives four real edits and four lists, or five of each with SPT and AR for the optimised station.
// EditInputValues exchanges the initial values as whole vectors, with no pin names to match them
// by, so adding or moving an input row changes which value belongs to which pin.
std::vector<Row> stationRows(bool optimised)
{
    std::vector<Row> rows = {row("X:M/A站输入", Control::RealEdit, 1400), row("FF:前馈输入", Control::RealEdit, 1403),
                             row("TR:跟踪输入", Control::RealEdit, 1334), row("YP:位置反馈", Control::RealEdit, 1402)};
    if (optimised)
        rows.push_back(row("SPT:给定跟踪", Control::RealEdit, 1335));
    rows.push_back(row("TS:跟踪切换", Control::DigitalList, 1404));
    rows.push_back(row("BI:闭锁增", Control::DigitalList, 1406));
    rows.push_back(row("BD:闭锁减", Control::DigitalList, 1405));
    rows.push_back(row("MRE:强制手动", Control::DigitalList, 1407));
    if (optimised)
        rows.push_back(row("AR:自动请求", Control::DigitalList, 1408));
    for (const char* out : {"Y:M/A站输出", "SP:设定值输出", "S:手操器状态,0-AUTO,1-MAN", "INC:输出增信号",
                            "DEC:输出减信号"})
        rows.push_back(row(out));
    return rows;
}

} // namespace

CAnmsIoDlg::CAnmsIoDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CAnmsIoDlg", u("模拟手动站输入输出变量说明及输入初值设置"), u("输入输出变量说明"),
                     stationRows(false), log, {}, 2, parent)
{
}

CAnmsExIoDlg::CAnmsExIoDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CAnmsExIoDlg", u("M/A站优化功能块输入输出变量说明及输入初值设置"), u("输入输出变量说明"),
                     stationRows(true), log, {}, 2, parent)
{
}

CAnmsDebugDlg::CAnmsDebugDlg(int typeCode, DebugKind kind, int sequence, const BlockDialogContext& context,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CAnmsDebugDlg");
    setWindowTitle(u("模拟手动站调试操作"));
    auto* grid = new QGridLayout;
    // The frame functions run after this constructor has returned, so they capture the station,
    // kind and sequence by value.
    const int station = context.Station();
    int r = 0;
    // `value` is a reference because the button's handler writes the amount it reads from the edit
    // into it. The members passed below live as long as the panel, as the handler needs.
    auto addRow = [&](const char* label, int editId, double& value, const char* caption, int buttonId,
                      std::function<std::vector<Bytes>(double)> frames) {
        AmountButtonRow(grid, r++, this, u(label), editId, value, u(caption), buttonId, typeCode, context,
                        std::move(frames));
    };
    // A mode needs no amount, so only column 2 is filled, in line with the buttons that
    // AmountButtonRow places there. Both helpers advance the same row counter `r`, which keeps the
    // rows in the order of the calls below.
    auto mode = [&](const char* caption, int id, std::int32_t value) {
        grid->addWidget(OperatorButton(this, u(caption), id, typeCode, context, station,
                                       [=] { return std::vector<Bytes>{MdsFrame(station, kind, sequence, value)}; }),
                        r, 2);
        ++r;
    };
    mode("自动", 1413, 1);
    mode("手动", 1414, 0);
    addRow("增加幅值：", 1070, m_spIncrease, "SP增", 1415,
           [=](double v) { return MspFrames(station, kind, sequence, v); });
    // The edit holds the size of the step and the sign is added here: 2.5 on screen reaches
    // MspFrames as -2.5. Increase and decrease thus share one command, and the manual output pair
    // below works the same way through MaoFrames.
    addRow("减小幅值：", 1071, m_spDecrease, "SP减", 1416,
           [=](double v) { return MspFrames(station, kind, sequence, -1.0 * v); });
    addRow("直接输出值：", 1072, m_spDirect, "SP直接输出", 1419,
           [=](double v) { return std::vector<Bytes>{FspFrame(station, kind, sequence, v)}; });
    addRow("手动增幅值：", 1073, m_manualIncrease, "手动增", 1417,
           [=](double v) { return MaoFrames(station, kind, sequence, v); });
    addRow("手动减幅值：", 1074, m_manualDecrease, "手动减", 1418,
           [=](double v) { return MaoFrames(station, kind, sequence, -1.0 * v); });
    addRow("直接输出值：", 1075, m_outputDirect, "Y直接输出", 1420,
           [=](double v) { return std::vector<Bytes>{FaoFrame(station, kind, sequence, v)}; });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddDialogButtons(*this, *buttons);
    layout->addLayout(buttons);
}

AnmsStationDlg::AnmsStationDlg(const char* className, const char* caption, const CQvRect& b,
                               const StationParams& params, DebugKind kind, const BlockDialogContext& c,
                               QWidget* parent)
    : CBlockDlg(className, u(caption), b, c, parent), m_params(params), m_typeCode(b.m_typeCode),
      m_sequence(b.rectCount), m_kind(kind)
{
    // The fields are bound to the dialog's own copy, which outlives the constructor and is what
    // the derived Apply stores in the block.
    StationParams& p = m_params;
    FieldGrid& g = Group(u("参数设置"), 3);
    RealEdit(g, u("输出增益："), 1015, p.outputGain);
    RealEdit(g, u("输出偏置："), 1084, p.outputBias);
    RealEdit(g, u("切换变化率："), 1207, p.switchRate);
    RealEdit(g, u("输出上限："), 1401, p.outputHigh);
    RealEdit(g, u("输出下限："), 1402, p.outputLow);
    RealEdit(g, u("死区："), 1411, p.deadBand);
    RealEdit(g, u("设定值上限："), 1205, p.setpointHigh);
    RealEdit(g, u("设定值下限："), 1202, p.setpointLow);
    // Starts the drop-down lists on a row of their own instead of letting them follow the last
    // edit.
    g.NextRow();
    ChoiceList(g, u("输出反向："), 1407, kAnmsOutputReverseItems, p.outputReverse);
    ChoiceList(g, u("初始化方式："), 1405, kAnmsInitModeItems, p.initMode);
    ChoiceList(g, u("手动禁止："), 1408, kAnmsManualInhibitItems, p.manualInhibit);
    FieldGrid& e = Group(u("ELECTRIC方式"), 3);
    ChoiceList(e, u("工作方式："), 1271, kAnmsWorkModeItems, p.workMode);
    ChoiceList(e, u("ELECTRIC输出方式："), 1409, kAnmsElectricModeItems, p.electricMode);
    e.NextRow();
    RealEdit(e, u("高电平宽度："), 1209, p.highWidth);
    RealEdit(e, u("低电平宽度："), 1208, p.lowWidth);

    auto* links = new QHBoxLayout;
    // MakeIoDialog is called on the click, not in this constructor, where the derived part does
    // not exist yet and the function is still pure virtual.
    links->addWidget(LinkButton(this, u("输入输出变量说明及输入缺省值设置..."), 1414, [this] {
        std::unique_ptr<DescriptionDlg> io = MakeIoDialog();
        EditInputValues(*io, m_aiValues, m_diValues, m_inputEnabled);
    }));
    links->addStretch();
    // A new panel is made for each click, so its amounts start again from 1.0 and 0.0. It uses the
    // type code and sequence copied from the block at construction, as the dialog keeps no
    // reference to `b` here.
    links->addWidget(LinkButton(this, u("调试操作..."), 1410, [this] {
        CAnmsDebugDlg panel(m_typeCode, m_kind, m_sequence, Context(), this);
        panel.exec();
    }));
    Body()->addLayout(links);
}

CControlAnmsDlg::CControlAnmsDlg(const CControlAnms& b, const BlockDialogContext& c, QWidget* parent)
    : AnmsStationDlg("CControlAnmsDlg", "模拟手动站功能块", b, b.m_params, DebugKind::Anms, c, parent)
{
}

// The dialog has this one as its Qt parent but is owned by the unique_ptr, which deletes it when
// the click handler ends; a deleted child removes itself from its parent, so it is not deleted
// twice.
std::unique_ptr<DescriptionDlg> CControlAnmsDlg::MakeIoDialog() { return std::make_unique<CAnmsIoDlg>(Context().log, this); }

// The cast is unchecked and relies on the registration, which pairs this dialog with CControlAnms.
// The base class writes back its own part first.
void CControlAnmsDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    static_cast<CControlAnms&>(block).m_params = m_params;
}

CControlAnmsExDlg::CControlAnmsExDlg(const CControlAnmsEx& b, const BlockDialogContext& c, QWidget* parent)
    : AnmsStationDlg("CControlAnmsExDlg", "模拟手动站优化功能模块", b, b.m_params, DebugKind::AnmsEx, c, parent)
{
}

std::unique_ptr<DescriptionDlg> CControlAnmsExDlg::MakeIoDialog()
{
    return std::make_unique<CAnmsExIoDlg>(Context().log, this);
}

void CControlAnmsExDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    static_cast<CControlAnmsEx&>(block).m_params = m_params;
}

} // namespace dcs::diagram
