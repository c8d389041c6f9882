// Dialog 165 "动态数据点属性:".
#include "graphics/ui/data_prop_dlg.h"

#include "graphics/model/data_object.h"
#include "graphics/ui/analog_colour_band_dlg.h"
#include "graphics/ui/browse_row.h"
#include "graphics/ui/dialog_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Edits a data object's point, number format, font and colour bands. The constructor fills the
// controls from the caller's data, and accept copies format, flags and font back together once
// CheckDataDialog has passed the format. The two band boxes instead run their own dialogs on the
// band settings inside m_data, outside that final copy.
CDataPropDlg::CDataPropDlg(DataDialogData& data, const DialogServices& services, const PointDatabase& db,
                           QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services), m_db(db)
{
    setWindowTitle("动态数据点属性:");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(new BrowseRow("连接数据点:", data.pointName, data.browse, db, this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("数据格式：", this), 0, 0);
    m_format = new QLineEdit(QString::fromStdString(data.formatText), this);
    m_format->setObjectName("format");
    m_format->setFixedWidth(80);
    grid->addWidget(m_format, 0, 1);
    m_showUnit = new QCheckBox("显示单位", this);
    m_showUnit->setObjectName("showUnit");
    // Exactly 1 counts as on, here and for the other flags. accept writes back 1 or 0, so a stored
    // 2 shows unchecked and becomes 0 on OK.
    m_showUnit->setChecked(data.showUnit == 1);
    grid->addWidget(m_showUnit, 0, 2);
    m_textBands = new QCheckBox("修改显示文字颜色", this);
    m_textBands->setObjectName("textBands");
    m_textBands->setChecked(data.textBandsOn == 1);
    grid->addWidget(m_textBands, 1, 0, 1, 2);
    m_backgroundBands = new QCheckBox("修改显示背景颜色", this);
    m_backgroundBands->setObjectName("backgroundBands");
    m_backgroundBands->setChecked(data.backgroundBandsOn == 1);
    grid->addWidget(m_backgroundBands, 1, 2);
    m_transparent = new QCheckBox("文字透明", this);
    m_transparent->setObjectName("transparent");
    m_transparent->setChecked(data.transparent == 1);
    grid->addWidget(m_transparent, 2, 0, 1, 2);
    m_font = new FontPicker(data.font, data.faceName, data.fontChosen, m_services, this);
    grid->addLayout(m_font, 3, 0, 1, 3);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancel(this));

    // Checking a band box opens its dialog at once.
    connect(m_textBands, &QCheckBox::clicked, this, [this](bool on) {
        // Unchecking opens nothing and keeps the band settings; only the flag is cleared, and only
        // on OK.
        if (!on)
            return;
        // The owner type goes in before the dialog is built, because the dialog receives it as
        // part of the bands.
        m_data.textBands.ownerType = kDataObjectOwnerType;
        CAnalogForeColorDlg dialog(m_data.textBands, m_services, m_db, this);
        // The result is not looked at, so the box stays checked even when the band dialog is
        // cancelled.
        dialog.exec();
    });
    connect(m_backgroundBands, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        m_data.backgroundBands.ownerType = kDataObjectOwnerType;
        CAnalogFillColorDlg dialog(m_data.backgroundBands, m_services, m_db, this);
        dialog.exec();
    });
}

void CDataPropDlg::accept()
{
    // The copy is taken at OK time, so it carries the bands as they stand now, and a refused
    // format leaves m_data as it was.
    DataDialogData d = m_data;
    d.formatText = m_format->text().toStdString();
    // An empty string means the format is accepted, anything else is the message for the user. Of
    // the controls, only the format has been read into d at this point.
    if (const std::string refused = CheckDataDialog(d); !refused.empty()) {
        if (m_services.refuse)
            m_services.refuse(this, refused);
        // The refused text is selected so that typing replaces it; returning before
        // QDialog::accept keeps the dialog open.
        m_format->setFocus();
        m_format->selectAll();
        return;
    }
    d.showUnit = m_showUnit->isChecked() ? 1 : 0;
    d.textBandsOn = m_textBands->isChecked() ? 1 : 0;
    d.backgroundBandsOn = m_backgroundBands->isChecked() ? 1 : 0;
    d.transparent = m_transparent->isChecked() ? 1 : 0;
    d.font = m_font->font();
    d.faceName = m_font->faceName();
    d.fontChosen = m_font->picked();
    m_data = d;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
