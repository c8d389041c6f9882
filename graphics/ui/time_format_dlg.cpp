// Dialog 166 "时间格式:".
#include "graphics/ui/time_format_dlg.h"

#include "graphics/model/display_formats.h"
#include "graphics/ui/dialog_buttons.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

CTimeFormatDlg::CTimeFormatDlg(TimeFormatData& data, const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services), m_font(data.font), m_faceName(data.faceName),
      m_fontChanged(data.fontChanged)
{
    setWindowTitle("时间格式:");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("选择时间格式:", this), 0, 0);
    m_format = new QComboBox(this);
    m_format->setObjectName("format");
    for (const char* label : kTimeFormatLabels)
        m_format->addItem(label);
    m_format->setCurrentIndex(data.formatIndex >= 0 && data.formatIndex < kTimeFormatCount ? data.formatIndex : -1);
    grid->addWidget(m_format, 0, 1);
    auto* font = new QPushButton("修改字体...", this);
    font->setObjectName("chooseFont");
    font->setEnabled(static_cast<bool>(m_services.chooseFont));
    connect(font, &QPushButton::clicked, this, [this] { chooseFont(); });
    m_fontName = new QLabel(this);
    m_fontName->setObjectName("fontName");
    grid->addWidget(font, 1, 0);
    grid->addWidget(m_fontName, 1, 1);
    m_transparent = new QCheckBox("字体透明", this);
    m_transparent->setObjectName("transparent");
    m_transparent->setChecked(data.transparent == 1);
    grid->addWidget(m_transparent, 2, 0);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancel(this));
    showFont();
}

void CTimeFormatDlg::chooseFont()
{
    const auto chosen = m_services.chooseFont(m_font, this);
    if (!chosen)
        return;
    m_font = *chosen;
    m_faceName = chosen->faceName;
    m_fontChanged = 1;
    showFont();
}

void CTimeFormatDlg::showFont()
{
    const int height = m_font.height < 0 ? -m_font.height : m_font.height;
    const std::string face = m_faceName.empty() ? m_font.faceName : m_faceName;
    m_fontName->setText(QString("%1 %2").arg(QString::fromStdString(face)).arg(height));
}

void CTimeFormatDlg::accept()
{
    m_data.formatIndex = m_format->currentIndex();
    m_data.font = m_font;
    m_data.faceName = m_faceName;
    m_data.fontChanged = m_fontChanged;
    m_data.transparent = m_transparent->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
