// The station database browse dialog (196 "数据库浏览"): stations (1192), point kinds (radio
// buttons 1193 ... 1202, 1309 "时间量" always disabled), the points of the station and kind (1203)
// and the chosen point's description (1204). The rules live in PointBrowseModel.
#pragma once

#include "history/editor/point_browse_model.h"
#include "history/editor/ui/parvek_dialog.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QRadioButton>

#include <array>

namespace dcs::history {

class CPointBrowseDlg : public ParvekDialog {
public:
    // The object names of the kind radio buttons, by kind code.
    static constexpr std::array<const char*, kHistoryPointKindCount> kKindIds = {
        "1193", "1303", "1302", "1194", "1196", "1197", "1201", "1202"};

    CPointBrowseDlg(CParvekDoc& doc, BrowseMode mode, std::int32_t presetStation = 0,
                    const std::string& presetName = {}, QWidget* parent = nullptr);

    const PointBrowseModel& Model() const { return m_model; }
    std::int32_t Station() const { return m_model.Station(); }
    int Kind() const { return m_model.Kind(); }
    std::string Name() const { return m_model.Name(); }
    std::string Description() const { return m_model.Description(); }
    std::int32_t Number() const { return m_model.Number(); }

    QListWidget* StationList() const { return m_stations; }
    QListWidget* PointList() const { return m_points; }
    QRadioButton* KindButton(int kind) const { return m_kinds[static_cast<std::size_t>(kind)]; }

    void accept() override;

private:
    void ShowModel();

    PointBrowseModel m_model;
    QListWidget* m_stations = nullptr;
    QListWidget* m_points = nullptr;
    QLineEdit* m_desc = nullptr;
    std::array<QRadioButton*, kHistoryPointKindCount> m_kinds{};
    QRadioButton* m_time = nullptr;
    bool m_filling = false;
};

} // namespace dcs::history
