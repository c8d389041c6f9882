// Dialog 196 "数据库浏览：" (CDatabaseBrowseDlg): the one dialog that binds a database point. The
// engineer picks a station ("变量站号：", station 50 shown as "外部数据"), a kind ("变量类型") and
// one of that station's points of the kind ("可选变量："); its description shows below. The caller
// presets the state (station, number, kind, tag, the kind filter and the outputs-only flag); OK
// leaves the browsed point in it, Cancel leaves it as preset.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/point_browse.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/dialog_services.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include <vector>

namespace dcs::graphics::ui {

// OK without a point chosen in the list.
inline constexpr const char* kNoPointChosen = "请先在\"可选变量：\"中选择一个变量！";

class CDatabaseBrowseDlg : public QDialog {
public:
    // `db` and `stations` (the station numbers offered, in order) are kept by reference.
    CDatabaseBrowseDlg(BrowseState& state, const PointDatabase& db, const std::vector<int>& stations,
                       QWidget* parent = nullptr);
    void accept() override;

    QListWidget* stationList() const { return m_stations; }
    QListWidget* pointList() const { return m_points; }
    ChoiceRow* kinds() const { return m_kinds; }

private:
    void listPoints(bool selectTag);
    void stationChosen(int row);
    void pointChosen(int row);

    BrowseState& m_state;
    BrowseState m_work;
    const PointDatabase& m_db;
    std::vector<BrowsePoint> m_shown;
    QListWidget* m_stations;
    QListWidget* m_points;
    ChoiceRow* m_kinds;
    QLineEdit* m_description;
};

// The point browser of the "点名..." and "?" buttons: runs dialog 196 over `parent` from `state`
// and answers the chosen point; nothing on Cancel.
std::optional<PointChoice> RunPointBrowser(BrowseState& state, const PointDatabase& db, QWidget* parent);

// The services with the point browser on `db` for the "点名..." buttons (kept by reference).
DialogServices WithPointBrowser(DialogServices services, const PointDatabase& db);

} // namespace dcs::graphics::ui
