// The page and return-point connectors' dialogs.
#include "diagram/ui/blocks/io/connector_dialogs.h"

#include "diagram/blocks/io/io_dialog_rules.h"
#include "diagram/model/dovo_doc.h"

namespace dcs::diagram {

namespace {
// Builds the dialogs of the page connectors and the return-point connectors. The input sides share
// one base that edits their partner as a pair, page and number in the page; the pair goes from the
// block into the dialog's members, is checked there against the document's objects, and is written
// back by the derived class that knows the block's type. The output sides have no partner to edit
// and add at most an initial value to the common block dialog.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The block is only read here: the pair is copied into members for the edits, and m_before keeps a
// second copy for Restore.
CPartnerDlg::CPartnerDlg(const char* className, const char* caption, const char* group, bool returnPoint,
                         ConnectorRef partner, const CQvRect& block, const BlockDialogContext& context, QWidget* parent)
    : CBlockDlg(className, u(caption), block, context, parent), m_partnerPage(partner.page),
      m_partnerBlock(partner.block), m_typeCode(block.m_typeCode), m_before(partner)
{
    FieldGrid& grid = Group(u(group), 2);
    // The flag chooses labels and control ids only; both branches edit the same two members.
    if (returnPoint) {
        IntegerEdit(grid, u("页号："), 1072, m_partnerPage);
        IntegerEdit(grid, u("在页内的序号："), 1071, m_partnerBlock);
    } else {
        IntegerEdit(grid, u("所在的页号为："), 1192, m_partnerPage);
        IntegerEdit(grid, u("块号为："), 1193, m_partnerBlock);
    }
}

void CPartnerDlg::accept()
{
    // Taken before the base class's accept, so a later Restore goes back to the pair as it stood
    // at this point, which need not be the pair the dialog opened with.
    m_before = {m_partnerPage, m_partnerBlock};
    CBlockDlg::accept();
}

CheckResult CPartnerDlg::Check()
{
    if (auto r = CommonCheck())
        return r;
    return CheckConnectorPartner(m_typeCode, Context().document.Objects(), m_partnerPage, m_partnerBlock);
}

void CPartnerDlg::Restore(RestoreField field)
{
    CBlockDlg::Restore(field);
    // Page and number go back together: with m_before {3, 7} and members {4, 9}, both return to 3
    // and 7. A restore of another field leaves the pair alone.
    if (field == RestoreField::PartnerPair) {
        m_partnerPage = m_before.page;
        m_partnerBlock = m_before.block;
    }
    ShowValues();
}

CIoInputDlg::CIoInputDlg(const CIoInput& b, const BlockDialogContext& c, QWidget* parent)
    : CPartnerDlg("CIoInputDlg", "页与页之间切换用模拟量输入端功能块", "请选择该输入信号来自的模拟量输出端", false,
                  {b.PartnerPage(), b.PartnerBlock()}, b, c, parent)
{
}

void CIoInputDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // The cast is not checked at run time, so this dialog must be given a CIoInput, as its
    // registration pairs them.
    static_cast<CIoInput&>(block).SetPartner(m_partnerPage, m_partnerBlock);
}

CIoPageDiDlg::CIoPageDiDlg(const CIoPageDi& b, const BlockDialogContext& c, QWidget* parent)
    : CPartnerDlg("CIoPageDiDlg", "页与页之间切换用数字量输入端功能块", "请选择该输入信号来自的数字量输出端", false,
                  {b.PartnerPage(), b.PartnerBlock()}, b, c, parent)
{
}

void CIoPageDiDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    static_cast<CIoPageDi&>(block).SetPartner(m_partnerPage, m_partnerBlock);
}

namespace {
template <class End>
void ApplyReturnPartner(End& end, int page, int number, const CDovoDoc& doc)
{
    end.m_partner.page = page;
    end.m_partner.block = number;
    // The old sequence is an argument of the lookup that replaces it, so it must not be cleared
    // beforehand.
    end.m_partner.sequence = ReturnPartnerSequence(doc.Objects(), page, number, end.m_partner.sequence);
}
} // namespace

// Only page and number enter the dialog; the stored sequence stays in the block until Apply renews
// it.
CIoReturnAIDlg::CIoReturnAIDlg(const CIoReturnAI& b, const BlockDialogContext& c, QWidget* parent)
    : CPartnerDlg("CIoReturnAIDlg", "模拟量返回点输入端", "请输入该模块输入来自的模块的参数：", true,
                  {b.m_partner.page, b.m_partner.block}, b, c, parent)
{
}

void CIoReturnAIDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    ApplyReturnPartner(static_cast<CIoReturnAI&>(block), m_partnerPage, m_partnerBlock, Context().document);
}

CIoReturnInputDlg::CIoReturnInputDlg(const CIoReturnInput& b, const BlockDialogContext& c, QWidget* parent)
    : CPartnerDlg("CIoReturnInputDlg", "数字量返回点输入端", "请输入该模块输入来自的模块的参数：", true,
                  {b.m_partner.page, b.m_partner.block}, b, c, parent)
{
}

void CIoReturnInputDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    ApplyReturnPartner(static_cast<CIoReturnInput&>(block), m_partnerPage, m_partnerBlock, Context().document);
}

CIoOutputDlg::CIoOutputDlg(const CIoOutput& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CIoOutputDlg", u("页与页之间切换用模拟量输出端功能块"), b, c, parent)
{
}

CIoPageDoDlg::CIoPageDoDlg(const CIoPageDo& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CIoPageDoDlg", u("页与页之间切换用数字量输出端功能块"), b, c, parent)
{
}

CIoReturnAODlg::CIoReturnAODlg(const CIoReturnAO& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CIoReturnAODlg", u("模拟量返回点输出端"), b, c, parent)
{
    AnalogInputEdit(Group(u("输入初值："), 1), u("模拟量输入："), 1070, 0);
}

CIoReturnOutputDlg::CIoReturnOutputDlg(const CIoReturnOutput& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CIoReturnOutputDlg", u("数字量返回点输出端"), b, c, parent)
{
    DigitalInputList(Group(u("输入初值："), 1), u("数字量输入："), 1251, 0);
}

} // namespace dcs::diagram
