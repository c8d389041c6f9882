// The analog colour-band dialogs 160 and 161.
#include "graphics/ui/analog_colour_band_dlg.h"

#include "graphics/ui/browse_row.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Builds one five-row band dialog for both kinds, with texts that depend on the kind and the
// owner, and reads it back in accept. There all five values are read into a local array before the
// bands are touched, so a refused value leaves the earlier rows unchanged as well. The band data
// is held by reference and must outlive the dialog.
AnalogColourBandDlg::AnalogColourBandDlg(Kind kind, BandDialogData& data, const DialogServices& services,
                                         const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    const bool fore = kind == Kind::Fore;
    setWindowTitle(fore ? "模拟量前景颜色：" : "模拟量填充色:");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("变量值", this), 0, 0);
    QString colourTitle = fore ? "对应边框色" : "对应填充色:";
    // A data object has its own column titles for either kind, which replace those chosen above.
    if (data.ownerType == kDataObjectOwnerType)
        colourTitle = fore ? "文字颜色" : "文字背景色";
    m_colourColumn = new QLabel(colourTitle, this);
    m_colourColumn->setObjectName("colourColumn");
    grid->addWidget(m_colourColumn, 0, 1);
    for (int row = 0; row < 5; ++row) {
        const auto k = static_cast<std::size_t>(row);
        m_values[k] = MakeEdit(QString("value%1").arg(row), this, 90);
        ShowNumber(m_values[k], data.values[k]);
        m_combos[k] = new CColorComboBox(data.indices[k], this);
        m_combos[k]->setObjectName(QString("colour%1").arg(row));
        grid->addWidget(m_values[k], row + 1, 0);
        grid->addWidget(m_combos[k], row + 1, 1);
    }
    layout->addLayout(grid);
    // The row works with data.browse, which belongs to the caller. The filter set on it next is
    // written during construction, so it remains after a cancel.
    auto* point = new BrowseRow(fore ? "对应变量点名：" : "连接变量:", data.pointTag, data.browse, db, this);
    // The point button browses analog kinds only.
    data.browse.kindFilter = kind_filter::Analog;
    m_pointTag = point->edit();
    layout->addLayout(point);
    layout->addWidget(MakeOkCancel(this));
}

void AnalogColourBandDlg::accept()
{
    std::array<double, 5> values{};
    for (std::size_t k = 0; k < 5; ++k) {
        const auto v = ReadNumber(m_values[k], m_services);
        // Returning without the base accept keeps the dialog open at the first value that cannot
        // be read.
        if (!v)
            return;
        values[k] = *v;
    }
    for (std::size_t k = 0; k < 5; ++k) {
        m_data.colours[k] = m_combos[k]->GetSelectedColor();
        m_data.indices[k] = m_combos[k]->GetSelectedIndex();
    }
    m_data.values = values;
    m_data.pointTag = m_pointTag->text().toStdString();
    QDialog::accept();
}

} // namespace dcs::graphics::ui
