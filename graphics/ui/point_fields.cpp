// The point and packed-point choices of the link pages.
#include "graphics/ui/point_fields.h"

#include "graphics/model/packed_points.h"
#include "graphics/model/page_rules.h"
#include "graphics/model/point_browse.h"
#include "graphics/model/value_checks.h"
#include "graphics/ui/packed_point_link_dlg.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>

namespace dcs::graphics::ui {

// Provides two form fields for choosing what a picture element is linked to: a database point or
// one bit of a packed block. Both keep the last chosen value in a member and overlay the text of
// their edit when asked for the result, so typed text needs no change handler. PointField replaces
// its value through the browser callback. PackedField must be given a value and database with
// setPacked before fillLists can show stations, and its link dialog feeds the result back through
// the same two calls.
PointField::PointField(const QString& name, const DialogServices& services, QWidget* parent, const QString& button)
    : QWidget(parent), m_services(services)
{
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    m_browse = new QPushButton(button, this);
    m_browse->setObjectName(name + "Browse");
    // Either browser callback is enough. The click handler calls browsePoint without testing it
    // when browsePointAs is absent, so this condition is what keeps an empty function from being
    // called.
    m_browse->setEnabled(m_services.browsePoint || m_services.browsePointAs);
    grid->addWidget(m_browse, 0, 0);
    m_name = MakeEdit(name + "Name", this, 130);
    grid->addWidget(m_name, 0, 1);
    m_details = new QLabel(this);
    m_details->setObjectName(name + "Details");
    grid->addWidget(m_details, 1, 1);
    grid->setColumnStretch(2, 1);
    // The browser opens on the point shown; a cancelled browse leaves it as it was.
    connect(m_browse, &QPushButton::clicked, this, [this] {
        // The variant that takes the current point and the kind filter is preferred; the plain one
        // receives only the parent window.
        const auto chosen = m_services.browsePointAs ? m_services.browsePointAs(point(), m_kindFilter, window())
                                                     : m_services.browsePoint(window());
        if (chosen)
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
    // Only the name comes from the edit. After typing over a browsed name, the station, kind and
    // number are still those of the last setPoint.
    PointChoice p = m_point;
    p.name = m_name->text().toStdString();
    return p;
}

void PointField::showDetails()
{
    const std::string kind = PointKindName(m_point.kind);
    // A kind without a name is shown as its number, so the details line never has a blank there.
    m_details->setText(QString("站号 %1  类型 %2  点号 %3")
                           .arg(m_point.station)
                           .arg(kind.empty() ? QString::number(m_point.kind) : QString::fromStdString(kind))
                           .arg(m_point.number));
}

PackedField::PackedField(const QString& name, const DialogServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("站号", this), 0, 0);
    m_station = new QComboBox(this);
    m_station->setObjectName(name + "Station");
    m_station->setMinimumWidth(70);
    grid->addWidget(m_station, 0, 1);
    grid->addWidget(new QLabel("块号", this), 0, 2);
    m_block = MakeEdit(name + "Block", this, 60);
    grid->addWidget(m_block, 0, 3);
    grid->addWidget(new QLabel("类型", this), 1, 0);
    m_type = new QComboBox(this);
    m_type->setObjectName(name + "Type");
    m_type->setMinimumWidth(110);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(new QLabel("连接位", this), 1, 2);
    m_bit = new QComboBox(this);
    m_bit->setObjectName(name + "Bit");
    m_bit->setMinimumWidth(130);
    grid->addWidget(m_bit, 1, 3);
    // Dialog 211 chooses the four values with the kinds' pin names.
    auto* link = new QPushButton("打包点连接", this);
    link->setObjectName(name + "Link");
    grid->addWidget(link, 0, 4);
    grid->setColumnStretch(5, 1);
    connect(link, &QPushButton::clicked, this, [this] {
        // The dialog starts from the block number as typed, not the one last stored. A refused
        // number has already been reported by packed, so the click simply ends.
        const auto current = packed();
        if (!current || !m_db)
            return;
        PackedPointLinkData data = PackedDialogOf(*current);
        CPackedPointLinkDlg dialog(data, StationNumbersOf(*m_db), m_services, this);
        if (dialog.exec() == QDialog::Accepted) {
            // The dialog works on the local copy, so cancelling leaves the field alone. After OK
            // the value must be set before fillLists, which selects its entries from m_value.
            setPacked(PackedChoiceOf(data), *m_db);
            fillLists();
        }
    });
    connect(m_station, &QComboBox::activated, this, [this](int) { m_value.station = m_station->currentText().toInt(); });
    connect(m_type, &QComboBox::activated, this, [this](int type) {
        // A new type lists its long pin names from the first; the bit stays until one is chosen.
        m_value.type = type;
        fillBits(true, 0);
    });
    connect(m_bit, &QComboBox::activated, this, [this](int bit) { m_value.bit = bit; });
}

void PackedField::setPacked(const PackedChoice& packed, const PointDatabase& db)
{
    // Only the block edit is refreshed here; the lists keep their old content until fillLists
    // runs. The database is kept by address, so it must outlive the field's use of it.
    m_value = packed;
    m_db = &db;
    ShowInteger(m_block, packed.block);
}

void PackedField::fillLists()
{
    m_station->clear();
    if (m_db)
        for (int s : StationChoices(*m_db, m_value.station))
            m_station->addItem(QString::number(s), s);
    // Selects by the number stored as item data rather than by row, since the list order does not
    // equal the station number. A number not found gives -1, which shows no selection.
    m_station->setCurrentIndex(m_station->findData(m_value.station));
    ShowInteger(m_block, m_value.block);
    m_type->clear();
    for (const char* type : kPackedTypeNames)
        m_type->addItem(type);
    // A type or bit beyond the lists shows none and is kept unless the user picks one.
    m_type->setCurrentIndex(m_value.type >= 0 && m_value.type < m_type->count() ? m_value.type : -1);
    // The type has to be selected first, because fillBits takes the pin names from the type list's
    // current row.
    fillBits(false, m_value.bit);
}

void PackedField::fillBits(bool longNames, int selection)
{
    m_bit->clear();
    for (const std::string& pin : PackedPins(m_type->currentIndex(), longNames))
        m_bit->addItem(QString::fromStdString(pin));
    // The range is tested against the list just filled: with 8 pins, selection 7 is shown and
    // selection 8 shows none. The stored bit is not changed here.
    m_bit->setCurrentIndex(selection >= 0 && selection < m_bit->count() ? selection : -1);
}

std::optional<PackedChoice> PackedField::packed() const
{
    const auto block = ReadUnsigned(m_block, m_services);
    if (!block)
        return std::nullopt;
    // The list choices are already in m_value through the activated handlers; only the block
    // number is still to be taken from its edit.
    PackedChoice p = m_value;
    p.block = *block;
    return p;
}

PackedChoice PackedField::current() const
{
    PackedChoice p = m_value;
    // Uses the check directly instead of ReadUnsigned, so a half-typed number raises no message
    // and moves no focus.
    if (const auto block = CheckUnsigned(m_block->text().toStdString()).value)
        p.block = *block;
    return p;
}

} // namespace dcs::graphics::ui
