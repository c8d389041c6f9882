// The about box.
#include "gateways/gateway/ui/about_dlg.h"

#include "gateways/gateway/ui/ui_text.h"

#include <QApplication>
#include <QStyle>

namespace dcs::gateway {

// Both functions rely on Qt's application-wide style and on fixed texts, so a QApplication has to
// exist before they run.
QIcon ProgramIcon() { return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon); }

CAboutDlg::CAboutDlg(QWidget* parent)
    : ui::AboutBox(ProgramIcon(), QText(kAboutCaption), QText(kAboutVersion), parent)
{
}

} // namespace dcs::gateway
