// Dialog 211 "打包点连接".
#include "graphics/ui/packed_point_link_dlg.h"

#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dcs::graphics::ui {

namespace {

// Lets the user pick station, block kind, block number and bit of a packed point, and writes the
// four values back on OK. The constructor fills the station and kind lists before selecting in
// them, then has fillPins build the bit list from the selected kind. List positions carry the
// meaning: a station row indexes m_stations, and the kind and bit are stored as row numbers, so
// the order of the entries must not change.
QComboBox* MakeList(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // A drop-down with an edit: only list selections count.
    box->setEditable(true);
    // Without this policy, pressing Enter on typed text could append it as a new row with no
    // matching station, kind or pin.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    return box;
}

} // namespace

CPackedPointLinkDlg::CPackedPointLinkDlg(PackedPointLinkData& data, std::vector<int> stations,
                                         const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_data(data), m_stations(std::move(stations)), m_services(services)
{
    setWindowTitle("打包点连接");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_station = MakeList("c1404", this);
    m_kind = MakeList("c1412", this);
    m_pin = MakeList("c1440", this);
    m_module = MakeEdit("c1438", this);
    grid->addWidget(new QLabel("站号：", this), 0, 0);
    grid->addWidget(m_station, 0, 1);
    grid->addWidget(new QLabel("类型：", this), 1, 0);
    grid->addWidget(m_kind, 1, 1);
    grid->addWidget(new QLabel("模块号：", this), 2, 0);
    grid->addWidget(m_module, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("连接位：", this), 3, 0);
    grid->addWidget(m_pin, 3, 1);
    layout->addLayout(grid);
    QDialogButtonBox* buttons = MakeOkCancel(this);
    // The lookup depends on MakeOkCancel naming its button "ok"; findChild returns null when no
    // child has that name.
    buttons->findChild<QPushButton*>("ok")->setText("确认");
    layout->addWidget(buttons);

    ShowInteger(m_module, data.module);
    for (int s : m_stations)
        m_station->addItem(QString::number(s));
    const auto at = std::find(m_stations.begin(), m_stations.end(), data.station);
    // A station missing from the list selects no row, so the mismatch is visible instead of
    // showing a wrong station.
    m_station->setCurrentIndex(at == m_stations.end() ? -1 : static_cast<int>(at - m_stations.begin()));

    for (const PackedKind& k : PackedKinds())
        m_kind->addItem(k.text);
    const int kinds = static_cast<int>(PackedKinds().size());
    m_kind->setCurrentIndex(data.kind >= 0 && data.kind < kinds ? data.kind : -1);
    fillPins(false, data.bit);

    // The activated signal comes from user choices, not from setCurrentIndex, so the initial
    // selection above keeps the stored bit. A user's choice rebuilds the list with long names and
    // selects the first pin.
    connect(m_kind, &QComboBox::activated, this, [this](int) { fillPins(true, 0); });
}

void CPackedPointLinkDlg::fillPins(bool longNames, int selection)
{
    m_pin->clear();
    for (const std::string& pin : PackedPins(m_kind->currentIndex(), longNames))
        m_pin->addItem(QString::fromStdString(pin));
    m_pin->setCurrentIndex(selection >= 0 && selection < m_pin->count() ? selection : -1);
}

void CPackedPointLinkDlg::accept()
{
    const auto module = ReadInteger(m_module, m_services);
    if (!module)
        return;
    const int s = m_station->currentIndex();
    // Translates the row back to a station number: with stations 3, 7 and 50, row 1 gives 7. No
    // selection gives 0.
    m_data.station = s >= 0 && s < static_cast<int>(m_stations.size()) ? m_stations[static_cast<std::size_t>(s)] : 0;
    m_data.kind = m_kind->currentIndex();
    m_data.bit = m_pin->currentIndex();
    m_data.module = *module;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
