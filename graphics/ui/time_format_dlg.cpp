// Dialog 166 "时间格式:".
#include "graphics/ui/time_format_dlg.h"

#include "graphics/model/display_formats.h"
#include "graphics/ui/dialog_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Shows the clock's format, font and transparency for editing. The constructor fills the controls
// from the caller's TimeFormatData, and accept() copies all of them back before it closes the
// dialog, without a check that could refuse.
CTimeFormatDlg::CTimeFormatDlg(TimeFormatData& data, const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("时间格式:");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("选择时间格式:", this), 0, 0);
    m_format = new QComboBox(this);
    m_format->setObjectName("format");
    for (const char* label : kTimeFormatLabels)
        m_format->addItem(label);
    // An index outside 0 to kTimeFormatCount - 1 selects nothing; accept() then stores -1, not the
    // old index.
    m_format->setCurrentIndex(data.formatIndex >= 0 && data.formatIndex < kTimeFormatCount ? data.formatIndex : -1);
    grid->addWidget(m_format, 0, 1);
    m_font = new FontPicker(data.font, data.faceName, data.fontChanged, m_services, this);
    grid->addLayout(m_font, 1, 0, 1, 2);
    m_transparent = new QCheckBox("字体透明", this);
    m_transparent->setObjectName("transparent");
    // Only 1 ticks the box: a stored 2 shows unticked, and OK turns it into 0.
    m_transparent->setChecked(data.transparent == 1);
    grid->addWidget(m_transparent, 2, 0);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancel(this));
}

void CTimeFormatDlg::accept()
{
    m_data.formatIndex = m_format->currentIndex();
    m_data.font = m_font->font();
    m_data.faceName = m_font->faceName();
    m_data.fontChanged = m_font->picked();
    m_data.transparent = m_transparent->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
