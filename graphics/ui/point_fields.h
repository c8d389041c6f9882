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

// Children: `name`+"Name" (edit), `name`+"Browse" ("点名..."), `name`+"Details" (station, kind,
// number).
class PointField : public QWidget {
public:
    // `label` stands before the name edit.
    PointField(const QString& name, const DialogServices& services, QWidget* parent = nullptr,
               const QString& label = "点名");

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
};

// Children: `name`+"Station" (list 1000), `name`+"Block" (edit 1473), `name`+"Type" (list 1002),
// `name`+"Bit" (list 1003). The station list holds the database's stations and the packed point's.
class PackedField : public QWidget {
public:
    PackedField(const QString& name, const DialogServices& services, QWidget* parent = nullptr);

    void setPacked(const PackedChoice& packed, const PointDatabase& db);
    // Nothing when the block number is refused (told through the services).
    std::optional<PackedChoice> packed() const;

private:
    DialogServices m_services;
    QComboBox* m_station;
    QLineEdit* m_block;
    QComboBox* m_type;
    QComboBox* m_bit;
    PackedChoice m_shown;
    const PointDatabase* m_db = nullptr;
};

} // namespace dcs::graphics::ui
