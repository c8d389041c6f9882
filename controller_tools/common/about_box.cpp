// The about box of the tools.
#include "controller_tools/common/about_box.h"

#include "controller_tools/common/dialog_units.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::controller_tools {

// The caller owns the box even when it has a parent, so it must let go of it before the parent is
// destroyed, or both would delete it.
std::unique_ptr<QDialog> makeAboutBox(const QString& program, const QIcon& icon, QWidget* parent)
{
    auto box = std::make_unique<QDialog>(parent);
    box->setWindowTitle(QString::fromUtf8("关于 ") + program);
    box->setFont(QFont(QString::fromUtf8("宋体"), 9));
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(32, 32));
    auto* text = new QLabel(program + QString::fromUtf8(" 1.0 版"));
    auto* ok = new QPushButton(QString::fromUtf8("确定"));
    ok->setDefault(true);
    ok->setFixedSize(dlu(50), dlu(14));
    QObject::connect(ok, &QPushButton::clicked, box.get(), &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addSpacing(dlu(8));
    row->addWidget(text, 1);
    row->addWidget(ok, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(box.get());
    // The labels and the button were made without a parent; adding the row to the box's layout
    // makes the box their owner.
    layout->addLayout(row);
    // In pixels 326 by 83: (217 * 3 + 1) / 2 and (55 * 3 + 1) / 2.
    box->setFixedSize(dlu(217), dlu(55));
    return box;
}

std::unique_ptr<QMenu> makeAboutMenu(const QString& program, const QIcon& icon, QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    // The parent is also the connection's context, so it must not be null, or Qt makes no
    // connection.
    QObject::connect(menu->addAction(QString::fromUtf8("关于 ") + program + QString::fromUtf8("(&A)...")),
                     &QAction::triggered, parent, [program, icon, parent] {
                         makeAboutBox(program, icon, parent)->exec();
                     });
    return menu;
}

} // namespace dcs::controller_tools
