// Dialog 182 "开关量输出".
#include "graphics/ui/switch_dlg.h"

#include "graphics/model/point_browse.h"
#include "graphics/model/switch_object.h"
#include "graphics/ui/browse_row.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/packed_point_link_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// The switch output dialog edits how a two-state point is shown: its link, the text and colours
// for 0 and 1, the font and the transparency. The constructor fills the widgets from the caller's
// data, and accept() copies them back. Choosing the packed link opens a second dialog, whose
// result waits in m_packed until this dialog is accepted. Cancel here therefore also drops a
// packed link already confirmed there.
CSwitchDlg::CSwitchDlg(SwitchDialogData& data, const DialogServices& services, const PointDatabase& db,
                       QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services), m_db(db), m_packed(data.packed)
{
    setWindowTitle("开关量输出");
    auto* layout = new QVBoxLayout(this);
    auto* kindBox = new QGroupBox("连接类型", this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    m_kind = new ChoiceRow("connection", {"数据点连接", "打包点连接"}, Qt::Horizontal, kindBox);
    m_kind->setValue(data.connectionKind);
    // Set after setValue(), so showing a stored packed link cannot open the second dialog during
    // construction.
    m_kind->onChosen = [this](int kind) {
        if (kind == switch_link::PackedPoint)
            openPackedDialog();
    };
    kindLayout->addWidget(m_kind);
    layout->addWidget(kindBox);
    auto* browse = new BrowseRow("连接点名：", data.pointName, data.browse, db, this);
    layout->addLayout(browse);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("文字颜色", this), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel("背景颜色", this), 0, 3, Qt::AlignCenter);
    grid->addWidget(new QLabel("0值输出字符串：", this), 1, 0);
    m_text0 = new QLineEdit(QString::fromStdString(data.text0), this);
    m_text0->setObjectName("text0");
    grid->addWidget(m_text0, 1, 1);
    grid->addWidget(new QLabel("1值输出字符串：", this), 2, 0);
    m_text1 = new QLineEdit(QString::fromStdString(data.text1), this);
    m_text1->setObjectName("text1");
    grid->addWidget(m_text1, 2, 1);
    // colour of text 0, of text 1, background of text 0, of text 1
    static const char* const kNames[] = {"text0Colour", "text1Colour", "background0", "background1"};
    for (std::size_t k = 0; k < m_colours.size(); ++k) {
        m_colours[k] = new ColourSwatch(kNames[k], m_services, this);
        m_colours[k]->setColour(data.colours[k]);
        // k % 2 selects the text's row and k / 2 the colour's column: k = 1, the colour of text 1,
        // goes to row 2, column 2, and k = 2, the background of text 0, to row 1, column 3.
        grid->addWidget(m_colours[k], 1 + static_cast<int>(k % 2), 2 + static_cast<int>(k / 2), Qt::AlignCenter);
    }
    layout->addLayout(grid);
    m_font = new FontPicker(data.font, data.faceName, 0, m_services, this);
    layout->addLayout(m_font);
    m_transparent = new QCheckBox("文字透明", this);
    m_transparent->setObjectName("transparent");
    // Only 1 counts as transparent; another value shows the box clear and is stored as 0 on OK.
    m_transparent->setChecked(data.transparent == 1);
    layout->addWidget(m_transparent);
    layout->addWidget(MakeOkCancel(this));
}

// Lets the second dialog work on a copy and keeps it only on OK. A second opening starts from the
// link confirmed last.
void CSwitchDlg::openPackedDialog()
{
    PackedPointLinkData copy = m_packed;
    CPackedPointLinkDlg dialog(copy, StationNumbersOf(m_db), m_services, this);
    if (dialog.exec() == QDialog::Accepted)
        m_packed = copy;
}

void CSwitchDlg::accept()
{
    // The stored kind is the fallback when no button is chosen.
    m_data.connectionKind = m_kind->valueOr(m_data.connectionKind);
    m_data.text0 = m_text0->text().toStdString();
    m_data.text1 = m_text1->text().toStdString();
    m_data.transparent = m_transparent->isChecked() ? 1 : 0;
    for (std::size_t k = 0; k < m_colours.size(); ++k)
        m_data.colours[k] = m_colours[k]->colour();
    // The flag is written on every OK, so a 1 left from an earlier use does not survive. Font and
    // face name are replaced only when a font was picked, and otherwise keep their stored values.
    m_data.fontChanged = m_font->picked();
    if (m_data.fontChanged == 1) {
        m_data.font = m_font->font();
        m_data.faceName = m_font->faceName();
    }
    // Stored whichever link kind is chosen, so the packed link's settings remain when the user
    // switches to a data point.
    m_data.packed = m_packed;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
