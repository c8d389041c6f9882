// The about box: the tools' standard one.
#include "gateways/qv_xdb/ui/about_dlg.h"

#include "controller_tools/common/about_box.h"

#include <QApplication>
#include <QStyle>

namespace dcs::qvxdb {

// Takes the box from the tools' shared helper under this program's name; its icon is a standard
// style icon, which the frame uses too.
QIcon ProgramIcon() { return QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon); }

std::unique_ptr<QDialog> makeAboutDlg(QWidget* parent)
{
    auto box = controller_tools::makeAboutBox("qv_xdb", ProgramIcon(), parent);
    box->setObjectName("CAboutDlg");
    return box;
}

} // namespace dcs::qvxdb
