// The about box and the icon.
#include "reports/help_viewers/app/help_about_dlg.h"

#include "reports/help_viewers/app/ui_text.h"
#include "reports/help_viewers/core/help_viewer_texts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace dcs::help_viewers {

QIcon HelpViewerIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(5, 3, 22, 26));
    p.setBrush(QColor(0, 90, 170));
    p.drawRect(QRectF(5, 3, 4, 26));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(QColor(0, 90, 170));
    p.drawText(QRectF(9, 3, 18, 26), Qt::AlignCenter, "?");
    return QIcon(pixmap);
}

CHelpAboutDlg::CHelpAboutDlg(const QString& caption, const QString& version, QWidget* parent) : QDialog(parent)
{
    setObjectName("CAboutDlg");
    setWindowTitle(caption);
    auto* icon = new QLabel(this);
    icon->setObjectName("iconLabel");
    icon->setPixmap(HelpViewerIcon().pixmap(32, 32));
    auto* versionLabel = new QLabel(version, this);
    versionLabel->setObjectName("versionLabel");
    auto* ok = new QPushButton(QText(kOk), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(versionLabel, 0, 1);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
}

} // namespace dcs::help_viewers
