// The transmitter integration blocks' dialogs.
#include "diagram/ui/blocks/analog/senint_dialogs.h"

#include "diagram/blocks/analog/dialog_rules.h"

namespace dcs::diagram {

namespace {
// Builds one dialog for the blocks that combine two or three transmitter signals, with the
// transmitter count choosing the controls. The settings are edited in the copy m_settings and
// assigned back as a whole in Apply; the two derived classes only supply caption, count and block.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

CSenintDlg::CSenintDlg(const char* className, const char* caption, int transmitters, const CQvRect& block,
                       const SenintSettings& settings, const BlockDialogContext& context, QWidget* parent)
    : CBlockDlg(className, u(caption), block, context, parent), m_settings(settings)
{
    FieldGrid& pins = Group(u("输入输出变量说明"), 1);
    AnalogInputEdit(pins, u("PV1:变送器1信号"), 1201, 0);
    AnalogInputEdit(pins, u("PV2:变送器2信号"), 1200, 1);
    if (transmitters == 3)
        AnalogInputEdit(pins, u("PV3:变送器3信号"), 1205, 2);
    pins.AddText(u("AO:模拟量输出"));
    pins.AddText(u("ALM:变送器报警信号"));
    pins.AddText(u("MRE:变送器故障切手动信号"));
    FieldGrid& modes = Area(1);
    // Each block type has its own mode lists, but the choice goes into the same two members. A
    // count other than 3 gets the lists for two transmitters.
    if (transmitters == 3) {
        ChoiceList(modes, u("工作方式："), 1321, kSenint3WorkModes, m_settings.m_workMode);
        ChoiceList(modes, u("自动时输出方式："), 1271, kSenint3AutoOutputModes, m_settings.m_autoOutputMode);
    } else {
        ChoiceList(modes, u("工作方式："), 1321, kSenint2WorkModes, m_settings.m_workMode);
        ChoiceList(modes, u("自动时输出方式："), 1271, kSenint2AutoOutputModes, m_settings.m_autoOutputMode);
    }
    RealEdit(modes, u("报警偏差："), 1202, m_settings.m_alarmDeviation);
    RealEdit(modes, u("偏差报警死区："), 1203, m_settings.m_alarmDeadband);
    RealEdit(modes, u("输出安全值："), 1204, m_settings.m_safeOutput);
}

void CSenintDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // The settings are a base of the concrete block, reached by a runtime cast; a block without
    // them makes it throw std::bad_cast.
    dynamic_cast<SenintSettings&>(block) = m_settings;
}

// The block is passed twice, once as the CQvRect and once as its settings.
CControl2SenintDlg::CControl2SenintDlg(const CControl2Senint& b, const BlockDialogContext& c, QWidget* parent)
    : CSenintDlg("CControl2SenintDlg", "两个变送器整合功能块", 2, b, b, c, parent)
{
}

CControl3SenintDlg::CControl3SenintDlg(const CControl3Senint& b, const BlockDialogContext& c, QWidget* parent)
    : CSenintDlg("CControl3SenintDlg", "三个变送器整合功能块", 3, b, b, c, parent)
{
}

} // namespace dcs::diagram
