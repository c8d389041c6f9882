// The about box and the icon.
#include "reports/help_viewers/app/help_about_dlg.h"

#include <QPainter>
#include <QPixmap>

namespace dcs::help_viewers {

// Paints the viewers' icon in memory, with no image file needed, and hands it to the about box
// together with the caption and version.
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
    // The spine covers the left 4 pixels of the cover, from x 5 to 9.
    p.drawRect(QRectF(5, 3, 4, 26));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(QColor(0, 90, 170));
    // The text box runs from the spine at x 9 to the cover's right edge at 9 + 18 = 27.
    p.drawText(QRectF(9, 3, 18, 26), Qt::AlignCenter, "?");
    return QIcon(pixmap);
}

CHelpAboutDlg::CHelpAboutDlg(const QString& caption, const QString& version, QWidget* parent)
    : ui::AboutBox(HelpViewerIcon(), caption, version, parent)
{
}

} // namespace dcs::help_viewers
