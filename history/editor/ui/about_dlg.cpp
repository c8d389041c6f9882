// Parvek's about box and icon.
#include "history/editor/ui/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::history {

// Paints the program icon in code, so no image file is needed, and builds the fixed-size about box
// that shows it beside the version text. The main window takes its icon from the same function.
QIcon ParvekIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 20, 26);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    // Gives three lines, at y = 8, 13 and 18; the next step, 23, is past the limit.
    for (int y = 8; y <= 22; y += 5)
        p.drawLine(7, y, 19, y);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(23, 22), 8, 8);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(23, 22), QPointF(23, 16));
    p.drawLine(QPointF(23, 22), QPointF(27, 24));
    // Painting has to be finished before the icon takes its copy of the pixmap.
    p.end();
    return QIcon(pixmap);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("100");
    setWindowTitle(QString::fromUtf8("关于 Parvek"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ParvekIcon().pixmap(32, 32));
    auto* text = new QLabel(QString::fromUtf8("KR7700历史数据库组态 1.0 版"), this);
    text->setObjectName("aboutText");
    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(text, 1);
    row->addSpacing(12);
    row->addWidget(ok, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->setContentsMargins(16, 16, 16, 16);
    // The size hint counts everything in the layout, so this comes last. A hint 260 wide is raised
    // to 300, while a longer text still widens the box.
    setFixedSize(sizeHint().expandedTo(QSize(300, 80)));
}

} // namespace dcs::history
