// The constant block's dialog.
#include "diagram/ui/blocks/analog/const_dlg.h"

#include "diagram/ui/blocks/code_picture.h"

#include <QHBoxLayout>

namespace dcs::diagram {

namespace {
// Edits a constant block's input value and its factor K. The dialog works on a copy of K taken
// when it opens, and Apply writes it back after the base class has stored the common values.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

CConstDlg::CConstDlg(const CConst& block, const BlockDialogContext& context, QWidget* parent)
    : CBlockDlg("CConstDlg", u("常系数功能块"), block, context, parent), m_k(block.m_k)
{
    QHBoxLayout* row = BodyRow();
    auto& pins = Group(u("输入输出变量说明及输入初值："), 1, row);
    AnalogInputEdit(pins, u("AI:模拟量输入"), 1070, 0);
    // The letter is drawn by code each time the picture is painted, so no image resource is
    // needed.
    pins.AddText(u("AO:模拟量输出"));
    // The picture beside the pins: a black italic letter k.
    row->addWidget(new CodePicture(QSize(49, 72), [](QPainter& p) {
        QFont f("Times New Roman");
        f.setItalic(true);
        f.setPixelSize(52);
        p.setFont(f);
        p.drawText(QRect(0, 0, 49, 72), Qt::AlignCenter, "k");
    }));
    RealEdit(Area(1), u("常数值K："), 1002, m_k);
}

void CConstDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    static_cast<CConst&>(block).m_k = m_k;
}

} // namespace dcs::diagram
