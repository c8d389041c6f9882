// The about box.
#include "gateways/qv_xdb/ui/about_dlg.h"

#include "gateways/qv_xdb/ui/ui_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace dcs::qvxdb {

QIcon ProgramIcon() { return QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon); }

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CAboutDlg");
    setWindowTitle(QText(kAboutCaption));
    auto* icon = new QLabel(this);
    icon->setObjectName("iconLabel");
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* version = new QLabel(QText(kAboutVersion), this);
    version->setObjectName("versionLabel");
    auto* ok = new QPushButton(QText(kOk), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(version, 0, 1);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
}

} // namespace dcs::qvxdb
