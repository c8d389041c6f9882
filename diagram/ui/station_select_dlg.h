// CStationSelectDlg, "请选择站号": the list of the project's stations to choose from. The caller
// presets m_station; a selection (or a double click, which also closes the dialog as "确定")
// makes the selected station the chosen one. An empty list leaves the preset.
#pragma once

#include <QDialog>
#include <QListWidget>

#include <vector>

namespace dcs::diagram {

class CStationSelectDlg : public QDialog {
    Q_OBJECT
public:
    CStationSelectDlg(const std::vector<int>& stations, QWidget* parent = nullptr);

    int m_station = 0; // preset before showing; the chosen station after "确定"

    QListWidget* stationList() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnSelChange();

    QListWidget* m_list;
};

} // namespace dcs::diagram
