// The point and packed-point choices of the link pages.
#include "graphics/ui/point_fields.h"

#include "graphics/model/page_rules.h"
#include "graphics/model/point_browse.h"
#include "graphics/ui/packed_point_link_dlg.h"
#include "graphics/ui/number_edits.h"

#include <QHBoxLayout>

namespace dcs::graphics::ui {

PointField::PointField(const QString& name, const DialogServices& services, QWidget* parent, const QString& label)
    : QWidget(parent), m_services(services)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label, this));
    m_name = MakeEdit(name + "Name", this, 110);
    row->addWidget(m_name);
    m_browse = new QPushButton("点名...", this);
    m_browse->setObjectName(name + "Browse");
    m_browse->setEnabled(static_cast<bool>(m_services.browsePoint));
    row->addWidget(m_browse);
    m_details = new QLabel(this);
    m_details->setObjectName(name + "Details");
    m_details->setMinimumWidth(150);
    row->addWidget(m_details);
    row->addStretch();
    connect(m_browse, &QPushButton::clicked, this, [this] {
        if (const auto chosen = m_services.browsePoint(window()))
            setPoint(*chosen);
    });
}

void PointField::setPoint(const PointChoice& point)
{
    m_point = point;
    m_name->setText(QString::fromStdString(point.name));
    showDetails();
}

PointChoice PointField::point() const
{
    PointChoice p = m_point;
    p.name = m_name->text().toStdString();
    return p;
}

void PointField::showDetails()
{
    const std::string kind = PointKindName(m_point.kind);
    m_details->setText(QString("站号 %1  类型 %2  点号 %3")
                           .arg(m_point.station)
                           .arg(kind.empty() ? QString::number(m_point.kind) : QString::fromStdString(kind))
                           .arg(m_point.number));
}

PackedField::PackedField(const QString& name, const DialogServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("站号", this));
    m_station = new QComboBox(this);
    m_station->setObjectName(name + "Station");
    row->addWidget(m_station);
    row->addWidget(new QLabel("块号", this));
    m_block = MakeEdit(name + "Block", this, 60);
    row->addWidget(m_block);
    row->addWidget(new QLabel("类型", this));
    m_type = new QComboBox(this);
    m_type->setObjectName(name + "Type");
    for (const char* type : kPackedTypeNames)
        m_type->addItem(type);
    row->addWidget(m_type);
    row->addWidget(new QLabel("位", this));
    m_bit = new QComboBox(this);
    m_bit->setObjectName(name + "Bit");
    for (int bit = 0; bit < kPackedBits; ++bit)
        m_bit->addItem(QString::number(bit));
    row->addWidget(m_bit);
    // Dialog 211 chooses the four values with the kinds' pin names.
    auto* link = new QPushButton("打包点连接", this);
    link->setObjectName(name + "Link");
    connect(link, &QPushButton::clicked, this, [this] {
        const auto current = packed();
        if (!current || !m_db)
            return;
        PackedPointLinkData data = PackedDialogOf(*current);
        CPackedPointLinkDlg dialog(data, StationNumbersOf(*m_db), m_services, this);
        if (dialog.exec() == QDialog::Accepted)
            setPacked(PackedChoiceOf(data), *m_db);
    });
    row->addWidget(link);
    row->addStretch();
}

void PackedField::setPacked(const PackedChoice& packed, const PointDatabase& db)
{
    m_shown = packed;
    m_db = &db;
    m_station->clear();
    for (int s : StationChoices(db, packed.station))
        m_station->addItem(QString::number(s), s);
    m_station->setCurrentIndex(m_station->findData(packed.station));
    ShowInteger(m_block, packed.block);
    // A type or bit beyond the lists shows none and is kept unless the user picks one.
    m_type->setCurrentIndex(packed.type >= 0 && packed.type < m_type->count() ? packed.type : -1);
    m_bit->setCurrentIndex(packed.bit >= 0 && packed.bit < m_bit->count() ? packed.bit : -1);
}

std::optional<PackedChoice> PackedField::packed() const
{
    const auto block = ReadInteger(m_block, m_services);
    if (!block)
        return std::nullopt;
    PackedChoice p = m_shown;
    if (m_station->currentIndex() >= 0)
        p.station = m_station->currentData().toInt();
    p.block = *block;
    if (m_type->currentIndex() >= 0)
        p.type = m_type->currentIndex();
    if (m_bit->currentIndex() >= 0)
        p.bit = m_bit->currentIndex();
    return p;
}

} // namespace dcs::graphics::ui
