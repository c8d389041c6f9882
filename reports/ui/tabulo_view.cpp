// The report program's view and its picture.
#include "reports/ui/tabulo_view.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace dcs::reports {

// Paints the program's picture by code, so no image file is needed, and shows it stretched over
// the middle of a white view. The view paints it once when it is constructed and afterwards only
// scales the stored copy. The icon is cut from the same picture, so moving the sheet means moving
// the icon's rectangle too.
QImage TabuloPicture()
{
    QImage image(347, 135, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 135);
    sky.setColorAt(0, QColor(0, 64, 128));
    sky.setColorAt(1, QColor(0, 128, 192));
    p.fillRect(image.rect(), sky);
    // A sheet with a grid and a column chart.
    const QRect sheet(18, 16, 104, 104);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setPen(QPen(QColor(170, 190, 210), 1));
    // The sheet spans y 16 to 119, so lines fall at 29, 42 and on to 107, and 120 ends the loop.
    for (int y = sheet.top() + 13; y < sheet.bottom(); y += 13)
        p.drawLine(sheet.left() + 1, y, sheet.right() - 1, y);
    for (int x = sheet.left() + 26; x < sheet.right(); x += 26)
        p.drawLine(x, sheet.top() + 1, x, sheet.bottom() - 1);
    p.fillRect(QRect(sheet.left() + 1, sheet.top() + 1, sheet.width() - 1, 12), QColor(255, 220, 120));
    const int heights[] = {30, 52, 40, 66};
    // The columns stand on y 113, six above the sheet's bottom edge; the tallest, 66, starts at y
    // 47.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(sheet.left() + 8 + i * 24, sheet.bottom() - 6 - heights[i], 14, heights[i]),
                   i % 2 ? QColor(200, 60, 40) : QColor(40, 130, 60));
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(132, 20, 210, 50), Qt::AlignCenter, QString::fromUtf8("报表管理系统"));
    QFont small = p.font();
    small.setPixelSize(15);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(132, 76, 210, 36), Qt::AlignCenter, QStringLiteral("Tabulo  KR7700 DCS"));
    p.end();
    return image;
}

// The cut starts at 14, 12 and leaves four pixels around the sheet at 18, 16.
QIcon TabuloIcon() { return QIcon(QPixmap::fromImage(TabuloPicture().copy(QRect(14, 12, 112, 112)))); }

CTabuloView::CTabuloView(QWidget* parent) : QWidget(parent), m_picture(TabuloPicture())
{
    setObjectName("CTabuloView");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

QRect CTabuloView::PictureRect(const QSize& view)
{
    // A view of 800 x 600 puts the picture at 200, 150 with 400 x 300; its proportions follow the
    // view, not the image.
    return QRect(view.width() / 4, view.height() / 4, view.width() / 2, view.height() / 2);
}

void CTabuloView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(PictureRect(size()), m_picture);
}

} // namespace dcs::reports
