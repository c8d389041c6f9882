// The step output description dialog.
#include "diagram/ui/step_output_desc_dlg.h"

#include "diagram/ui/dialog_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {
// Shows a fixed explanation of the output variables, one label per string and in the order of this
// array, beside the dialog buttons. The constructor loops over the array, so a string added here
// appears without further changes.
const char* const kLines[] = {
    "Step:当前步，输出正在进行的步号",
    "Trun:步序进行时间，输出正在执行的步序已进行的时间",
    "Trst:步序剩余时间，输出正在进行的步序还剩余的时间",
    "Run:步序进行，步序逻辑正在进行输出为1",
    "Fail:步序故障，当任一步超时时，该信号为1",
    "End:步序完成，当步序成功完成设定的最大步序，输出为1",
    "Step1-Step8:第n步指令，第n步指令有效时为1",
};
} // namespace

CStepOutputDescDlg::CStepOutputDescDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CStepOutputDescDlg");
    setWindowTitle(QString::fromUtf8("输出变量说明"));
    auto* group = new QGroupBox(this);
    auto* lines = new QVBoxLayout(group);
    int n = 0;
    for (const char* line : kLines) {
        auto* label = new QLabel(QString::fromUtf8(line), group);
        // The counter is raised before use, so the names run from line1 to line7; moving a string
        // in the array changes which name it gets.
        label->setObjectName(QString("line%1").arg(++n));
        lines->addWidget(label);
    }
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
}

} // namespace dcs::diagram
