// The about box.
#include "combustion/ui/about_dlg.h"

#include "combustion/core/kalq_texts.h"
#include "combustion/core/machine_info.h"
#include "combustion/ui/kalq_icons.h"
#include "combustion/ui/ui_text.h"

#include <QGridLayout>
#include <QPushButton>

#include <filesystem>

namespace dcs::combustion {

// Builds the about box in its constructor: labels, the two machine figures and an OK button, laid
// out in one grid. The figures are read once here, so an open box does not follow later changes.
// Each widget gets the dialog as parent, which deletes it; the members only point to the two
// figure labels.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CAboutDlg");
    setWindowTitle(QText(kAboutCaption));
    auto* icon = new QLabel(this);
    icon->setObjectName("iconLabel");
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* version = new QLabel(QText(kAboutVersion), this);
    version->setObjectName("versionLabel");
    auto* memoryLabel = new QLabel(QText(kAboutMemoryLabel), this);
    auto* diskLabel = new QLabel(QText(kAboutDiskLabel), this);
    std::error_code ec;
    // With the error code this call does not throw, for instance when the current folder has been
    // removed.
    const std::filesystem::path here = std::filesystem::current_path(ec);
    m_memory = new QLabel(QString::fromStdString(PhysicalMemoryText()), this);
    m_memory->setObjectName("text1002");
    // Without a current folder an empty figure is passed, which gives the text "Unavailable".
    m_disk = new QLabel(QString::fromStdString(ec ? FreeSpaceText(std::nullopt, {}) : FreeSpaceText(here)), this);
    m_disk->setObjectName("text1003");
    auto* ok = new QPushButton(QText(kOk), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(version, 0, 1, 1, 2);
    grid->addWidget(memoryLabel, 1, 1);
    grid->addWidget(m_memory, 1, 2);
    grid->addWidget(diskLabel, 2, 1);
    grid->addWidget(m_disk, 2, 2);
    grid->addWidget(ok, 0, 3, Qt::AlignTop);
    grid->setColumnStretch(2, 1);
}

} // namespace dcs::combustion
