// The point choices of the link pages: a database point (name edit, the "点名..." button of the
// point browser and its station, kind and number) and a packed point (station list, block number,
// block type list and bit list).
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace dcs::graphics::ui {

// Children: `name`+"Browse" (the browse button), `name`+"Name" (edit) and under it `name`+"Details"
// (station, kind, number).
class PointField : public QWidget {
public:
    PointField(const QString& name, const DialogServices& services, QWidget* parent = nullptr,
               const QString& button = "点名...");

    // The kinds the browser offers: kind_filter::Analog (the default) or Digital.
    void setKindFilter(int kindFilter) { m_kindFilter = kindFilter; }
    void setPoint(const PointChoice& point);
    // The typed name with the station, kind and number last shown or browsed.
    PointChoice point() const;
    QLineEdit* nameEdit() const { return m_name; }

private:
    void showDetails();

    DialogServices m_services;
    QLineEdit* m_name;
    QPushButton* m_browse;
    QLabel* m_details;
    PointChoice m_point;
    int m_kindFilter = kind_filter::Analog;
};

// Children: `name`+"Station" (list 1000), `name`+"Block" (edit, a number not below 0), `name`+"Type"
// (list 1002), `name`+"Bit" (list 1003, the pin names of the type) and `name`+"Link" (dialog 211).
// The lists stay empty until `fillLists`, which the pages call while the packed kind is chosen; the
// station list then holds the database's stations and the packed point's.
class PackedField : public QWidget {
public:
    PackedField(const QString& name, const DialogServices& services, QWidget* parent = nullptr);

    void setPacked(const PackedChoice& packed, const PointDatabase& db);
    // Empties and fills the lists, each entry once, selecting the packed point's entries.
    void fillLists();
    // Nothing when the block number is refused (told through the services).
    std::optional<PackedChoice> packed() const;
    // The packed point as shown, a refused block number keeping the last one.
    PackedChoice current() const;

private:
    void fillBits(bool longNames, int selection);

    DialogServices m_services;
    QComboBox* m_station;
    QLineEdit* m_block;
    QComboBox* m_type;
    QComboBox* m_bit;
    PackedChoice m_value;
    const PointDatabase* m_db = nullptr;
};

} // namespace dcs::graphics::ui
