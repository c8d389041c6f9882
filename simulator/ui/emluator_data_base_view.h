// CEmluatorDataBaseView, the simulator point list pane: the simulator host's defined points in
// three columns, coloured by their link marks. A double-click picks a point for the relation list
// and then takes the points the host has added; a right click shows the point's relation, or
// opens the links dialog when it feeds several DCS inputs.
#pragma once

#include "simulator/ui/list_models.h"
#include "simulator/ui/point_list_view.h"

namespace dcs::simulator {

class CEmluatorDataBaseView : public PointListView {
public:
    CEmluatorDataBaseView(NexloViews& views, QWidget* parent = nullptr);
    ~CEmluatorDataBaseView() override;

    void OnInitialUpdate();
    void OnUpdate();
    void ListAnalogPoints();
    void ListDigitalPoints();
    void ListAllPoints();

    bool SelectSimulatorPoint(std::int32_t index, char type, const std::string& name);
    bool SetSimulatorRowMark(std::int32_t index, char type, bool set, bool written);
    bool AppendNewSimulatorPoints();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void pick(std::optional<int> row) override;
    std::optional<PointLinksRequest> pointLinks(int row) override;

private:
    SimulatorPointModel* m_model = nullptr;
};

} // namespace dcs::simulator
