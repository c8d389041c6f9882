// The about box.
#include "platform/ui/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace dcs::ui {

// Builds the whole dialog in its constructor: the picture, the version text and the button stand
// side by side in one grid row, belong to the dialog, and the button ends it through accept().
AboutBox::AboutBox(const QIcon& icon, const QString& caption, const QString& version, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CAboutDlg");
    setWindowTitle(caption);
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName("iconLabel");
    iconLabel->setPixmap(icon.pixmap(32, 32));
    auto* versionLabel = new QLabel(version, this);
    versionLabel->setObjectName("versionLabel");
    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(versionLabel, 0, 1);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
    // Only the middle column stretches, so extra width goes to the version text.
    grid->setColumnStretch(1, 1);
}

} // namespace dcs::ui
