// Dialog 211 "打包点连接" (CPackedPointLinkDlg): a packed point, one bit of the state word of an
// operator-facing control block: station "站号：" (station 50 included), block kind "类型：",
// block number "模块号：" and connection bit "连接位：", the bits named after the kind's pins. The
// owner presets the data and takes it back after OK.
#pragma once

#include "graphics/model/packed_points.h"
#include "graphics/ui/dialog_services.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <vector>

namespace dcs::graphics::ui {

class CPackedPointLinkDlg : public QDialog {
public:
    // `stations`: the process stations of the point database in list order.
    CPackedPointLinkDlg(PackedPointLinkData& data, std::vector<int> stations, const DialogServices& services,
                        QWidget* parent = nullptr);
    void accept() override;

    QComboBox* stationList() const { return m_station; }
    QComboBox* kindList() const { return m_kind; }
    QComboBox* pinList() const { return m_pin; }
    QLineEdit* moduleEdit() const { return m_module; }

private:
    void fillPins(bool longNames, int selection);

    PackedPointLinkData& m_data;
    std::vector<int> m_stations;
    DialogServices m_services;
    QComboBox* m_station;
    QComboBox* m_kind;
    QComboBox* m_pin;
    QLineEdit* m_module;
};

} // namespace dcs::graphics::ui
