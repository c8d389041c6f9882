// The about box and the program's icon.
#include "graphic_editor/ui/about_dlg.h"

#include "graphic_editor/doc/graphic_texts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics {

// Paints the program's icon with drawing calls instead of loading an image, and builds the about
// box that shows it beside the name and title texts. The icon function stands alone, so picture
// windows use it too.
QIcon GraphicIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 30, 60), 1.5));
    p.setBrush(QColor(250, 250, 245));
    // The frame spans 2.5 to 29.5 across and 4.5 to 27.5 down, so its 1.5 wide outline stays
    // inside the 32 pixel square.
    p.drawRoundedRect(QRectF(2.5, 4.5, 27, 23), 2, 2);
    p.setBrush(QColor(30, 110, 200));
    p.drawRect(QRectF(6, 15, 9, 9));
    p.setBrush(QColor(240, 160, 20));
    p.drawEllipse(QRectF(15, 8, 11, 11));
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(QPointF(6, 10), QPointF(14, 10));
    return QIcon(pm);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("aboutDialog");
    setWindowTitle("关于 Graphic");
    auto* icon = new QLabel(this);
    icon->setPixmap(GraphicIcon().pixmap(32, 32));
    auto* name = new QLabel("Graphic 1.0 版", this);
    auto* title = new QLabel(QString::fromUtf8(kTitle), this);
    auto* ok = new QPushButton("确定", this);
    // As the default button it also answers Enter, which closes the box through accept().
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(title);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addLayout(texts, 1);
    row->addSpacing(12);
    row->addWidget(ok, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
}

} // namespace dcs::graphics
