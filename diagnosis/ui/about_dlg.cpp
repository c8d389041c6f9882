// The about box and the program's icon.
#include "diagnosis/ui/about_dlg.h"

#include "diagnosis/ui/probex_texts.h"

#include <QPainter>
#include <QPixmap>

namespace dcs::diagnosis {

// Draws the program's icon in code on a transparent 32 by 32 pixmap, and hands it with the caption
// and version texts to the shared about box. Qt needs its GUI application object before a QPixmap
// is made.
QIcon ProbexIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(2, 3, 27, 20);
    p.fillRect(5, 6, 22, 15, QColor(0, 0, 128));
    p.fillRect(7, 9, 5, 9, QColor(0, 128, 0));
    p.fillRect(14, 9, 5, 9, QColor(255, 0, 0));
    p.fillRect(21, 9, 4, 9, QColor(0, 0, 255));
    // The stand fills rows 24 to 26, between the case's lower edge at row 23 and the foot's upper
    // edge at row 27.
    p.fillRect(13, 24, 6, 3, QColor(128, 128, 128));
    p.drawRect(8, 27, 15, 2);
    return QIcon(pixmap);
}

CAboutDlg::CAboutDlg(QWidget* parent) : ui::AboutBox(ProbexIcon(), QText(kAboutCaption), QText(kAboutVersion), parent)
{
}

} // namespace dcs::diagnosis
